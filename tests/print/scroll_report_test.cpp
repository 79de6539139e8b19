/*
 * Checks the text of a printed scroll byte by byte, with and without the bracketed details and for
 * a list with no spells.
 */
#include "print/scroll_report.h"

#include <gtest/gtest.h>

#include "tests/print/report_lines.h"
#include "tests/rules/spell_lists.h"

namespace {

TEST(ScrollReport, OneSpellPerLineInListOrder) {
    const auto scroll = MakeList({{3, "Fireball", "i/e", ' ', 'P', 142},
                                  {1, "Shield", "abj", ' ', ' ', 0},
                                  {1, "armor", "c/s", ' ', 'U', -5},
                                  {9, "Wish", "", ' ', 'P', 12}},
                                 18, 16, 4);
    // The list sorts by level, then by name without regard to case, so armor comes before Shield.
    // Shield's blank letter keeps its place in the brackets, hence two blanks before its 0.
    EXPECT_EQ(FormatScrollReport(*scroll, true),
              Lines({"Wizard's Scroll   Level: 18   Specialty: Conjurer", "",
                     "   level 1: armor [U -5]", "   level 1: Shield [  0]",
                     "   level 3: Fireball [P 142]", "   level 9: Wish [P 12]"}));
    EXPECT_EQ(FormatScrollReport(*scroll, false),
              Lines({"Wizard's Scroll   Level: 18   Specialty: Conjurer", "", "   level 1: armor",
                     "   level 1: Shield", "   level 3: Fireball", "   level 9: Wish"}));
}

TEST(ScrollReport, EmptyScroll) {
    // The heading and the blank line after it are printed even without spells.
    const auto scroll = MakeList({}, 1, 9, 0);
    EXPECT_EQ(FormatScrollReport(*scroll, true),
              "Wizard's Scroll   Level: 1   Specialty: Generalist\r\n\r\n");
}

}  // namespace
