#pragma once
// Walking byte strings by display character, the same way DisplayChars
// reads them: a valid, showable UTF-8 sequence is one character, any other
// byte is one character of its own. Controls use this to keep cursors and
// cuts on character boundaries and to fit texts into a number of cells.

#include <cstddef>
#include <string_view>

// Bytes of the display character starting at `pos` (1 past the end).
int CharLength(std::string_view text, std::size_t pos);
// The longest prefix, cut between characters, that takes at most `cells`.
std::string_view FitCells(std::string_view text, int cells);
// What is left after dropping whole characters worth at least `cells` cells.
std::string_view SkipCells(std::string_view text, int cells);
