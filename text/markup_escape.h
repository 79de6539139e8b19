#pragma once
// Text from a spell file written into a document another program reads: an
// HTML page, a Markdown table, a JSON string. Those formats take UTF-8 only,
// so a byte that begins no well-formed sequence (as DecodeUtf8 judges it,
// the same way the screen does) becomes U+FFFD, the replacement character.
// The screen shows such a byte as its CP437 glyph; a document cannot know
// which code page the byte came from, and the replacement character says
// plainly that it was not text.

#include <string>
#include <string_view>

// U+FFFD, the replacement character, in UTF-8.
inline constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

// Text as well-formed UTF-8: every byte that is not part of a well-formed
// sequence becomes U+FFFD; everything else stays as it is.
std::string WellFormedUtf8(std::string_view text);

// Text for HTML, in an element or a quoted attribute: well-formed UTF-8 with
// &, <, >, " and ' as character references, and the control characters HTML
// forbids (C0 but tab, line feed and carriage return; DEL; C1) as U+FFFD.
std::string EscapeHtml(std::string_view text);

// Text for one cell of a Markdown table, read the same by CommonMark with
// tables and by Python-Markdown: well-formed UTF-8 with &, < and > as
// character references, every character that could end the cell or begin
// markup backslash-escaped (\ ` * _ [ ] |) or written as a reference (~),
// and the controls HTML forbids as U+FFFD. A line break, which would end
// the row, becomes a space.
std::string EscapeMarkdownCell(std::string_view text);
