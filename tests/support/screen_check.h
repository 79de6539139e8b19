#pragma once
// Snapshot checks of a screen region of the in-memory terminal.
//
//   ExpectScreen(term, TRect(0, 0, 20, 3), R"(
// ╔═ Title ══════════╗
// ║ Name: ▒▒▒▒▒▒▒▒▒  ║
// ╚══════════════════╝
// )");
//
// The expected text holds one line per row of the rectangle, from its left
// column: start the rows at the beginning of the source line. The newline
// right after the opening quote and a blank last line are dropped, and
// trailing spaces do not count on either side (so an editor that trims
// lines changes nothing). The right half of a wide character is not a cell
// of its own in the text. On a mismatch the test fails at the caller's line
// with the rows that differ and the whole region as it is.

#include <string>
#include <vector>

#include "tv/base/geometry.h"
#include "tv/term/memory_terminal.h"

// The rows of the screen region as text, trailing spaces kept.
std::vector<std::string> ScreenRegion(const TMemoryTerminal& term, const TRect& rect);

void ExpectScreen(const TMemoryTerminal& term, const TRect& rect, const std::string& expected,
                  const char* file = __builtin_FILE(), int line = __builtin_LINE());

// Every cell must hold a character a terminal draws as itself, or 0 as the
// right half of a wide one. UnsafeCells describes each cell that does not
// ("the cell 3,0 holds U+001B"), from the top row down; UnsafeCell only the
// first of them, or "" when all are safe.
std::vector<std::string> UnsafeCells(const TMemoryTerminal& term);
std::string UnsafeCell(const TMemoryTerminal& term);

// The screen's words (TMemoryTerminal::Text) with the double box frames and
// the line breaks between them gone, so that a message is found however its
// box wraps it.
std::string Flowed(const std::string& screen);
