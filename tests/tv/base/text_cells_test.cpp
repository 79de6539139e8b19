#include "tv/base/text_cells.h"

#include <gtest/gtest.h>

#include <string>

// Cuts by display character: plain bytes, a valid sequence, a stray byte
// shown as its glyph, wide characters, a C1 control taken byte by byte.
TEST(TextCells, FitAndSkipCutBetweenCharacters) {
    struct Case {
        std::string Text;
        int Cells;
        std::string Fit;      // FitCells: at most `cells` cells
        std::string Skipped;  // SkipCells: what is left after `cells` cells
    } cases[] = {
        {"Fireball", 4, "Fire", "ball"},
        {"Fireball", 20, "Fireball", ""},
        {"Caf\xC3\xA9 noir", 4, "Caf\xC3\xA9", " noir"},
        {"Caf\xE9 noir", 4, "Caf\xE9", " noir"},
        {"\xE6\x9C\xA8\xE6\x9C\xA8", 3, "\xE6\x9C\xA8", ""},
        {"a\xE6\x9C\xA8z", 2, "a", "z"},
        {"\xC2\x85x", 1, "\xC2", "\x85x"},
        {"", 3, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FitCells(c.Text, c.Cells), c.Fit) << c.Text << " in " << c.Cells;
        EXPECT_EQ(SkipCells(c.Text, c.Cells), c.Skipped) << c.Text << " past " << c.Cells;
    }
}
