/*
 * Compares whole reports from FormatBookReport with expected text, so a single space or line end
 * too many fails. Each test builds a small book with MakeList, whose last three arguments are
 * caster level, intelligence and specialty, and passes it on with a column count and a flag for
 * references. The expected texts rest on cells 45 characters wide, or 50 with references, and on a
 * section only for levels that hold spells. The memorised day is an optional last argument and
 * follows the book.
 */
#include "print/book_report.h"

#include <gtest/gtest.h>

#include "tests/print/report_lines.h"
#include "tests/rules/spell_lists.h"

namespace {

// Five level-1 spells A1..A5 in list order, pages 1..5 from book P.
std::unique_ptr<TSpellList> FiveSpellBook() {
    return MakeList({{1, "A1", "", ' ', 'P', 1},
                     {1, "A2", "", ' ', 'P', 2},
                     {1, "A3", "", ' ', 'P', 3},
                     {1, "A4", "", ' ', 'P', 4},
                     {1, "A5", "", ' ', 'P', 5}},
                    1, 9, 0);
}

// Repeats the caster level 1 and intelligence 9 that FiveSpellBook hands to MakeList, so the two
// have to change together.
const std::string kFiveHeader = "       Wizard's Spell Book   level: 1   intelligence: 9";
const std::string kLevelOne = "   level: 1     number per day: 1";

struct TLayoutCase {
    // Passed on as it stands; 0 is among the cases and must give the same text as 1.
    int Columns;
    bool References;
    std::string Expected;
};

// The row count is the five spells divided by the columns, rounded up. Two columns give 3 rows, so
// A4 opens the second column; three and four columns both give 2 rows, which leaves the fourth
// column empty. A cell in the last column gets no padding: A5 stands bare in three columns but is
// padded in four.
TEST(BookReport, FillsTheColumnsTopToBottom) {
    const std::string a1 = "A1 [P 1]", a2 = "A2 [P 2]", a3 = "A3 [P 3]", a4 = "A4 [P 4]",
                      a5 = "A5 [P 5]";
    const TLayoutCase cases[] = {
        {1, false, Lines({kFiveHeader, "", kLevelOne, "A1", "A2", "A3", "A4", "A5", ""})},
        {1, true, Lines({kFiveHeader, "", kLevelOne, a1, a2, a3, a4, a5, ""})},
        {2, false,
         Lines({kFiveHeader, "", kLevelOne, Padded("A1", 45) + "A4", Padded("A2", 45) + "A5",
                Padded("A3", 45), ""})},
        {2, true,
         Lines({kFiveHeader, "", kLevelOne, Padded(a1, 50) + a4, Padded(a2, 50) + a5,
                Padded(a3, 50), ""})},
        {3, false,
         Lines({kFiveHeader, "", kLevelOne, Padded("A1", 45) + Padded("A3", 45) + "A5",
                Padded("A2", 45) + Padded("A4", 45), ""})},
        // Rows end at the first empty cell; the spaces after the cell before
        // it are written all the same.
        {4, false,
         Lines({kFiveHeader, "", kLevelOne, Padded("A1", 45) + Padded("A3", 45) + Padded("A5", 45),
                Padded("A2", 45) + Padded("A4", 45), ""})},
        {4, true,
         Lines({kFiveHeader, "", kLevelOne, Padded(a1, 50) + Padded(a3, 50) + Padded(a5, 50),
                Padded(a2, 50) + Padded(a4, 50), ""})},
        {0, false,
         Lines({kFiveHeader, "", kLevelOne, "A1", "A2", "A3", "A4", "A5",
                ""})},  // taken as one column
    };
    const auto book = FiveSpellBook();
    for (const TLayoutCase& testCase : cases)
        EXPECT_EQ(FormatBookReport(*book, testCase.Columns, testCase.References), testCase.Expected)
            << testCase.Columns << " columns, references " << testCase.References;
}

// The day follows the book, entries in the order kept, the cast marked.
TEST(BookReport, MemorisedSpellsFollowTheBook) {
    const auto book = FiveSpellBook();
    const std::string bookAlone =
        Lines({kFiveHeader, "", kLevelOne, "A1", "A2", "A3", "A4", "A5", ""});
    // A2 stands twice, cast and not cast, and must stay two lines. The level 3 entry is not in the
    // book, which shows that the day is printed from its own entries, and its %s must come out
    // literally instead of being taken as a format.
    const std::vector<TMemorisedEntry> day = {
        {1, "A2", true}, {1, "A2", false}, {3, "Odd %s", true}};
    EXPECT_EQ(FormatBookReport(*book, 1, false, &day),
              bookAlone + Lines({"   memorised spells: ([x] cast)", "      level 1  [x] A2",
                                 "      level 1  [ ] A2", "      level 3  [x] Odd %s", ""}));
    // An empty day and no day differ: the empty one writes a line saying none, the null pointer
    // adds nothing to the book.
    const std::vector<TMemorisedEntry> none;
    EXPECT_EQ(FormatBookReport(*book, 1, false, &none),
              bookAlone + Lines({"   memorised spells: none", ""}));
    EXPECT_EQ(FormatBookReport(*book, 1, false, nullptr), bookAlone);
}

TEST(BookReport, EmptyBookIsTheHeaderAndOneEmptyLine) {
    const auto book = MakeList({}, 12, 17, 3);
    EXPECT_EQ(FormatBookReport(*book, 2, true),
              "       Wizard's Spell Book   level: 12   intelligence: 17\r\n\r\n");
}

TEST(BookReport, ReferencesAndWideCells) {
    // The lengths sit on the edges of the cell. With references, 43 + 7 for " [S 10]" and 41 + 9
    // for " [T 1234]" fill 50 exactly, while 45 + 6 for " [R 3]" makes 51, so none of the three
    // gets padding and no name is cut.
    const std::string name45(45, 'N');
    const std::string name43(43, 'M');
    const std::string name41(41, 'K');
    const auto book = MakeList({{1, "Blank Code", "", ' ', ' ', 7},
                                {1, "Minus", "", ' ', 'Q', -12},
                                {2, name45, "", ' ', 'R', 3},
                                {2, "Onward", "", ' ', 'R', 4},
                                {3, name43, "", ' ', 'S', 10},
                                {3, "Night", "", ' ', 'S', 1},
                                {4, name41, "", ' ', 'T', 1234},
                                {4, "Tail", "", ' ', 'T', 2}},
                               20, 18, 0);
    const std::string header = "       Wizard's Spell Book   level: 20   intelligence: 18";
    const std::string expected = Lines(
        {header, "",
         // A blank book code is written as a space; a minus sign counts as a
         // character of the page number.
         "   level: 1     number per day: 5", Padded("Blank Code [  7]", 50) + "Minus [Q -12]", "",
         // A name that already fills the cell is followed directly by the next.
         "   level: 2     number per day: 5", name45 + " [R 3]" + "Onward [R 4]", "",
         "   level: 3     number per day: 5", name43 + " [S 10]" + "Night [S 1]", "",
         "   level: 4     number per day: 5", name41 + " [T 1234]" + "Tail [T 2]", ""});
    EXPECT_EQ(FormatBookReport(*book, 2, true), expected);

    // Without references the cell is 45 wide: the 45-letter name still touches its neighbour, the
    // other two get 2 and 4 spaces.
    const std::string plain =
        Lines({header, "", "   level: 1     number per day: 5", Padded("Blank Code", 45) + "Minus",
               "", "   level: 2     number per day: 5", name45 + "Onward", "",
               "   level: 3     number per day: 5", Padded(name43, 45) + "Night", "",
               "   level: 4     number per day: 5", Padded(name41, 45) + "Tail", ""});
    EXPECT_EQ(FormatBookReport(*book, 2, false), plain);
}

TEST(BookReport, SpecialistGetsTheTableValueAndEmptyLevelsAreLeftOut) {
    // Illusionist of caster level 5: 4, 2 and 1 per day, no extra spell.
    const auto book = MakeList(
        {{1, "Mirage", "ill", ' ', 'P', 10}, {3, "Phantasm", "ill", ' ', 'P', 30}}, 5, 13, 1);
    // Level 2 has 2 spells per day but none in the book, so neither its heading nor its number
    // appears.
    EXPECT_EQ(FormatBookReport(*book, 1, false),
              Lines({"       Wizard's Spell Book   level: 5   intelligence: 13", "",
                     "   level: 1     number per day: 4", "Mirage", "",
                     "   level: 3     number per day: 1", "Phantasm", ""}));
}

}  // namespace
