#pragma once
// Turning the bytes of texts (spell names, file names, labels) into display
// characters that are safe to send to a terminal: valid UTF-8 is shown as its
// characters, every other byte (control bytes included) as its code-page-437
// glyph. No control character or escape sequence ever comes out.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The code-page-437 glyph of a byte, as a code point (0x00 -> U+0020,
// 0x01 -> U+263A, ..., 0x7F -> U+2302, 0x80 -> U+00C7, ...).
char32_t Cp437Glyph(std::uint8_t byte);

// The display characters of `text`, one per cell; a wide character is
// followed by a 0 for its second cell. C1 controls, surrogates and other
// code points that are not safe to show are taken byte by byte as glyphs.
std::vector<char32_t> DisplayChars(std::string_view text);

// Number of cells `text` takes on screen.
int DisplayWidth(std::string_view text);

// True for a code point that a terminal shows as itself in one or two
// cells: no control, combining mark, zero-width or formatting character.
bool IsSafeDisplayChar(char32_t ch);
// A safe stand-in for a code point: itself when safe, the CP437 glyph of
// a byte value below 256, else '?'.
char32_t SafeDisplayChar(char32_t ch);
// Cells a safe code point takes: 2 for wide (East Asian, emoji), else 1.
int CharWidth(char32_t ch);

// A label or menu text without its '~' marks.
std::string StripTildes(std::string_view text);
// The hot letter of a text: the character after its first '~', upper-cased;
// 0 when there is none.
char HotKey(std::string_view text);
