/*
 * Turns cells of the in-memory terminal into text and checks them. ExpectScreen trims the expected
 * rows and the rows from ScreenRegion alike before comparing them, and reports a mismatch as a
 * non-fatal failure. UnsafeCells walks the whole screen instead, and Flowed works on text already
 * taken from it.
 */
#include "tests/support/screen_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "text/utf8.h"
#include "tv/base/text.h"

namespace {

std::string TrimRight(std::string text) {
    // For a row of spaces only, find_last_not_of gives npos; adding 1 wraps it to 0 and the whole
    // row is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// The expected text as rows: without the newline after the opening quote
// and the final line when it is blank.
std::vector<std::string> ExpectedRows(const std::string& text) {
    std::vector<std::string> rows;
    std::istringstream in(text);
    for (std::string row; std::getline(in, row);) rows.push_back(TrimRight(row));
    // At most one blank row goes at each end: "\nab\n\n" gives the single row "ab", while one more
    // newline at the end keeps a blank second row.
    if (!rows.empty() && rows.front().empty()) rows.erase(rows.begin());
    if (!rows.empty() && rows.back().empty()) rows.pop_back();
    return rows;
}

}  // namespace

std::vector<std::string> ScreenRegion(const TMemoryTerminal& term, const TRect& rect) {
    std::vector<std::string> rows;
    for (int y = rect.a.y; y < rect.b.y; ++y) {
        std::string row;
        for (int x = rect.a.x; x < rect.b.x; ++x) {
            const char32_t ch = term.CharAt(x, y);
            if (ch != 0) row += EncodeUtf8(ch);
        }
        rows.push_back(row);
    }
    return rows;
}

void ExpectScreen(const TMemoryTerminal& term, const TRect& rect, const std::string& expected,
                  const char* file, int line) {
    const std::vector<std::string> want = ExpectedRows(expected);
    std::vector<std::string> got = ScreenRegion(term, rect);
    for (std::string& row : got) row = TrimRight(row);
    if (want == got) return;

    std::ostringstream message;
    message << "screen region (" << rect.a.x << ", " << rect.a.y << ")-(" << rect.b.x << ", "
            << rect.b.y << ") differs from the expected rows\n";
    if (want.size() != got.size())
        message << "expected " << want.size() << " rows, the region has " << got.size() << "\n";
    const std::size_t rows = std::max(want.size(), got.size());
    for (std::size_t i = 0; i < rows; ++i) {
        // A null pointer marks a row that one side lacks, so it shows as (none) and not as a blank
        // row.
        const std::string* w = i < want.size() ? &want[i] : nullptr;
        const std::string* g = i < got.size() ? &got[i] : nullptr;
        if (w != nullptr && g != nullptr && *w == *g) continue;
        message << "  row " << i << " expected |" << (w ? *w : "(none)") << "|\n";
        message << "  row " << i << "   actual |" << (g ? *g : "(none)") << "|\n";
    }
    message << "the region as it is:\n";
    for (const std::string& row : got) message << "  |" << row << "|\n";
    ADD_FAILURE_AT(file, line) << message.str();
}

std::vector<std::string> UnsafeCells(const TMemoryTerminal& term) {
    std::vector<std::string> cells;
    const TPoint size = term.Size();
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x) {
            const char32_t ch = term.CharAt(x, y);
            // A 0 in column 0 has no left neighbour to be half of, so it is reported; the x > 0
            // test also keeps the lookup on the screen.
            const bool safe =
                ch == 0 ? x > 0 && CharWidth(term.CharAt(x - 1, y)) == 2 : IsSafeDisplayChar(ch);
            if (safe) continue;
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(ch));
            cells.push_back("the cell " + std::to_string(x) + "," + std::to_string(y) + " holds " +
                            code);
        }
    return cells;
}

std::string UnsafeCell(const TMemoryTerminal& term) {
    std::vector<std::string> cells = UnsafeCells(term);
    return cells.empty() ? "" : cells.front();
}

std::string Flowed(const std::string& screen) {
    std::string flowed;
    for (std::size_t at = 0; at < screen.size();) {
        // The frame character takes three bytes in UTF-8, hence the step of 3 below.
        const bool frame = screen.compare(at, 3, "\u2551") == 0;
        if (frame || screen[at] == ' ' || screen[at] == '\n') {
            // A run of frames, spaces and newlines becomes one space, so "over ║\n║ write" gives
            // "over write". A run at the start gives none.
            if (!flowed.empty() && flowed.back() != ' ') flowed += ' ';
            at += frame ? 3 : 1;
        } else {
            flowed += screen[at++];
        }
    }
    return flowed;
}
