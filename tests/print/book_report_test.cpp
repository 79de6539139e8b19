/*
 * Checks the printed spell book character by character: each test builds a small list with
 * MakeList, formats it and compares the whole report with text written out by hand. That fixes the
 * padding, the blank lines and the level headings all at once, so a change to any of them shows up
 * here. A cell is 45 characters wide without page references and 50 with them.
 */
#include "print/book_report.h"

#include <gtest/gtest.h>

#include "tests/print/report_lines.h"
#include "tests/rules/spell_lists.h"

namespace {

// Five level-1 spells A1..A5 in list order, pages 1..5 from book P.
std::unique_ptr<TSpellList> FiveSpellBook() {
    // The numbers after the entries are the caster's level, the intelligence and the specialty.
    // The first two appear in FiveHeader, so change them together.
    return MakeList({{1, "A1", "", ' ', 'P', 1},
                     {1, "A2", "", ' ', 'P', 2},
                     {1, "A3", "", ' ', 'P', 3},
                     {1, "A4", "", ' ', 'P', 4},
                     {1, "A5", "", ' ', 'P', 5}},
                    1, 9, 0);
}

const std::string FiveHeader = "       Wizard's Spell Book   level: 1   intelligence: 9";
const std::string LevelOne = "   level: 1     number per day: 1";

struct TLayoutCase {
    int Columns;
    bool References;
    std::string Expected;
};

// Cells fill downwards, so the row count is the spell count divided by the columns, rounded up.
// Five spells in two columns make three rows, A1 to A3 and then A4 and A5; in three columns they
// make two rows, with A5 alone in the third. The last column gets no padding: A5 ends bare with
// three columns but is padded with four, where it stands in the third.
TEST(BookReport, FillsTheColumnsTopToBottom) {
    const std::string A1 = "A1 [P 1]", A2 = "A2 [P 2]", A3 = "A3 [P 3]", A4 = "A4 [P 4]",
                      A5 = "A5 [P 5]";
    const TLayoutCase Cases[] = {
        {1, false, Lines({FiveHeader, "", LevelOne, "A1", "A2", "A3", "A4", "A5", ""})},
        {1, true, Lines({FiveHeader, "", LevelOne, A1, A2, A3, A4, A5, ""})},
        {2, false,
         Lines({FiveHeader, "", LevelOne, Padded("A1", 45) + "A4", Padded("A2", 45) + "A5",
                Padded("A3", 45), ""})},
        {2, true,
         Lines({FiveHeader, "", LevelOne, Padded(A1, 50) + A4, Padded(A2, 50) + A5, Padded(A3, 50),
                ""})},
        {3, false,
         Lines({FiveHeader, "", LevelOne, Padded("A1", 45) + Padded("A3", 45) + "A5",
                Padded("A2", 45) + Padded("A4", 45), ""})},
        // Rows end at the first empty cell; the spaces after the cell before
        // it are written all the same.
        {4, false,
         Lines({FiveHeader, "", LevelOne, Padded("A1", 45) + Padded("A3", 45) + Padded("A5", 45),
                Padded("A2", 45) + Padded("A4", 45), ""})},
        {4, true,
         Lines({FiveHeader, "", LevelOne, Padded(A1, 50) + Padded(A3, 50) + Padded(A5, 50),
                Padded(A2, 50) + Padded(A4, 50), ""})},
        {0, false,
         Lines(
             {FiveHeader, "", LevelOne, "A1", "A2", "A3", "A4", "A5", ""})},  // taken as one column
    };
    const auto Book = FiveSpellBook();
    for (const TLayoutCase& Case : Cases)
        EXPECT_EQ(FormatBookReport(*Book, Case.Columns, Case.References), Case.Expected)
            << Case.Columns << " columns, references " << Case.References;
}

TEST(BookReport, EmptyBookIsTheHeaderAndOneEmptyLine) {
    // Two columns and references are asked for, yet with no spells there is no level heading
    // either. The expected text spells out its line ends, so CR LF is checked here directly.
    const auto Book = MakeList({}, 12, 17, 3);
    EXPECT_EQ(FormatBookReport(*Book, 2, true),
              "       Wizard's Spell Book   level: 12   intelligence: 17\r\n\r\n");
}

TEST(BookReport, ReferencesAndWideCells) {
    // The lengths sit around the cell width. With references, 45 letters plus " [R 3]" make 51 and
    // overrun the cell of 50 by one, while 43 plus " [S 10]" and 41 plus " [T 1234]" make exactly
    // 50. In none of the three is there a space before the next name.
    const std::string Name45(45, 'N');
    const std::string Name43(43, 'M');
    const std::string Name41(41, 'K');
    const auto Book = MakeList({{1, "Blank Code", "", ' ', ' ', 7},
                                {1, "Minus", "", ' ', 'Q', -12},
                                {2, Name45, "", ' ', 'R', 3},
                                {2, "Onward", "", ' ', 'R', 4},
                                {3, Name43, "", ' ', 'S', 10},
                                {3, "Night", "", ' ', 'S', 1},
                                {4, Name41, "", ' ', 'T', 1234},
                                {4, "Tail", "", ' ', 'T', 2}},
                               20, 18, 0);
    const std::string Header = "       Wizard's Spell Book   level: 20   intelligence: 18";
    const std::string Expected = Lines(
        {Header, "",
         // A blank book code is written as a space; a minus sign counts as a
         // character of the page number.
         "   level: 1     number per day: 5", Padded("Blank Code [  7]", 50) + "Minus [Q -12]", "",
         // A name that already fills the cell is followed directly by the next.
         "   level: 2     number per day: 5", Name45 + " [R 3]" + "Onward [R 4]", "",
         "   level: 3     number per day: 5", Name43 + " [S 10]" + "Night [S 1]", "",
         "   level: 4     number per day: 5", Name41 + " [T 1234]" + "Tail [T 2]", ""});
    EXPECT_EQ(FormatBookReport(*Book, 2, true), Expected);

    // In cells of 45 the same names differ: 45 letters leave no space, 43 leave two and 41 leave
    // four.
    const std::string Plain =
        Lines({Header, "", "   level: 1     number per day: 5", Padded("Blank Code", 45) + "Minus",
               "", "   level: 2     number per day: 5", Name45 + "Onward", "",
               "   level: 3     number per day: 5", Padded(Name43, 45) + "Night", "",
               "   level: 4     number per day: 5", Padded(Name41, 45) + "Tail", ""});
    EXPECT_EQ(FormatBookReport(*Book, 2, false), Plain);
}

TEST(BookReport, SpecialistGetsTheTableValueAndEmptyLevelsAreLeftOut) {
    // Illusionist of caster level 5: 4, 2 and 1 per day, no extra spell.
    const auto Book = MakeList(
        {{1, "Mirage", "ill", ' ', 'P', 10}, {3, "Phantasm", "ill", ' ', 'P', 30}}, 5, 13, 1);
    // Level 2 allows two spells a day but the list holds none, so its heading is missing, and
    // level 3 follows level 1 directly.
    EXPECT_EQ(FormatBookReport(*Book, 1, false),
              Lines({"       Wizard's Spell Book   level: 5   intelligence: 13", "",
                     "   level: 1     number per day: 4", "Mirage", "",
                     "   level: 3     number per day: 1", "Phantasm", ""}));
}

}  // namespace
