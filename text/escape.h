#pragma once
// Text for a terminal that did not write it (messages and findings on the
// command line): every byte that could steer the terminal becomes \xNN, so
// that nothing read from a file or typed can retitle the terminal or forge a
// line of output. Output to a file, pipe or printer keeps its bytes and does
// not come here.

#include <string>
#include <string_view>

// Text quoted for a message: in double quotes, with quotes and backslashes
// escaped, and as \xNN every byte that could steer the terminal that shows
// it: C0 controls and DEL, C1 controls raw and UTF-8 encoded, and bytes that
// are no valid UTF-8.
std::string Quoted(std::string_view text);

// The same escapes without the quotes (a quote stays as it is), for a name
// at the start of a line such as a finding's FILE:LINE.
std::string Escaped(std::string_view text);

// Escaped line by line, the line ends (LF or CR LF) kept: a whole report for
// a terminal.
std::string EscapedLines(std::string_view text);
