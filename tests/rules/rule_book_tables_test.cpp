// The rules tables in full, written out from the rule book's own tables and
// not from the program: a single changed entry anywhere fails here.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "rules/schools.h"
#include "rules/tables.h"
#include "spells/spell.h"

namespace {

// One school a specialty may not use, with the lowest spell level at which that holds.
struct TOpposed {
    const char* Abbreviation;
    int FromLevel;  // 1: at every spell level
};

// The order of Opposed counts, because the test compares it with the program's list position by
// position.
struct TSchools {
    std::vector<TOpposed> Opposed;
    const char* Own;
};

// The expected values, kept apart from the program's tables. Rows and columns here count from 0,
// while the program's SpellsPerDay is indexed by the levels themselves, so the test subtracts 1
// from both.
struct TRuleBook {
    // Caster level 13 and spell level 6 are found at [12][5], which holds 2.
    int SpellsPerDay[29][9];        // caster level 1 to 29, spell level 1 to 9
    // The first column is the intelligence itself, which the test uses as the index into the
    // program's table.
    int IntelligenceLimits[13][3];  // intelligence, least, most per spell level
    const char* SpecialtyNames[9];
    // Indexed by specialty from 0 to 8, in the same order as SpecialtyNames.
    TSchools SpecialtySchools[9];  // the Generalist's row is empty
};

const TRuleBook kRuleBook = {
    {
        /*  1 */ {1, 0, 0, 0, 0, 0, 0, 0, 0},
        /*  2 */ {2, 0, 0, 0, 0, 0, 0, 0, 0},
        /*  3 */ {2, 1, 0, 0, 0, 0, 0, 0, 0},
        /*  4 */ {3, 2, 0, 0, 0, 0, 0, 0, 0},
        /*  5 */ {4, 2, 1, 0, 0, 0, 0, 0, 0},
        /*  6 */ {4, 2, 2, 0, 0, 0, 0, 0, 0},
        /*  7 */ {4, 3, 2, 1, 0, 0, 0, 0, 0},
        /*  8 */ {4, 3, 3, 2, 0, 0, 0, 0, 0},
        /*  9 */ {4, 3, 3, 2, 1, 0, 0, 0, 0},
        /* 10 */ {4, 4, 3, 2, 2, 0, 0, 0, 0},
        /* 11 */ {4, 4, 4, 3, 3, 0, 0, 0, 0},
        /* 12 */ {4, 4, 4, 4, 4, 1, 0, 0, 0},
        /* 13 */ {5, 5, 5, 4, 4, 2, 0, 0, 0},
        /* 14 */ {5, 5, 5, 4, 4, 2, 1, 0, 0},
        /* 15 */ {5, 5, 5, 5, 5, 2, 1, 0, 0},
        /* 16 */ {5, 5, 5, 5, 5, 3, 2, 1, 0},
        /* 17 */ {5, 5, 5, 5, 5, 3, 3, 2, 0},
        /* 18 */ {5, 5, 5, 5, 5, 3, 3, 2, 1},
        /* 19 */ {5, 5, 5, 5, 5, 3, 3, 3, 1},
        /* 20 */ {5, 5, 5, 5, 5, 4, 3, 3, 2},
        /* 21 */ {5, 5, 5, 5, 5, 4, 4, 4, 2},
        /* 22 */ {5, 5, 5, 5, 5, 5, 4, 4, 3},
        /* 23 */ {5, 5, 5, 5, 5, 5, 5, 5, 3},
        /* 24 */ {5, 5, 5, 5, 5, 5, 5, 5, 4},
        /* 25 */ {5, 5, 5, 5, 5, 5, 5, 5, 5},
        /* 26 */ {6, 6, 6, 6, 5, 5, 5, 5, 5},
        /* 27 */ {6, 6, 6, 6, 6, 6, 6, 5, 5},
        /* 28 */ {6, 6, 6, 6, 6, 6, 6, 6, 6},
        /* 29 */ {7, 7, 7, 7, 6, 6, 6, 6, 6},
    },
    {
        {9, 4, 6},
        {10, 5, 7},
        {11, 5, 7},
        {12, 5, 8},
        {13, 6, 9},
        {14, 6, 10},
        {15, 7, 11},
        {16, 7, 12},
        {17, 8, 14},
        {18, 9, 18},
        {19, 10, 22},
        {20, 11, 26},
        {21, 12, 30},
    },
    {"Generalist", "Illusionist", "Invoker", "Diviner", "Conjurer", "Necromancer", "Abjurer",
     "Enchanter", "Transmuter"},
    {
        {{}, ""},                                       // Generalist
        {{{"nec", 1}, {"i/e", 1}, {"abj", 1}}, "ill"},  // Illusionist
        {{{"e/c", 1}, {"c/s", 1}}, "i/e"},              // Invoker
        {{{"c/s", 1}}, "div"},                          // Diviner
        {{{"div", 5}, {"i/e", 1}}, "c/s"},              // Conjurer
        {{{"ill", 1}, {"e/c", 1}}, "nec"},              // Necromancer
        {{{"alt", 1}, {"ill", 1}}, "abj"},              // Abjurer
        {{{"nec", 1}, {"i/e", 1}}, "e/c"},              // Enchanter
        {{{"nec", 1}, {"abj", 1}}, "alt"},              // Transmuter
    },
};

// Builds a spell in which only the level and the school vary. The caller owns it; used as a
// temporary, it lives until the end of the full expression, long enough for the check it is passed
// to.
std::unique_ptr<TSpell> SpellOf(int level, const char* school) {
    return TSpell::Make(static_cast<std::int16_t>(level), "Test Spell", 'P', 1, ' ', school);
}

TEST(RuleBook, TheProgramCarriesEveryTableInFull) {
    // The loops cover all 29 * 9 = 261 entries. EXPECT lets the test go on after a mismatch, so
    // one run lists every wrong entry.
    for (int casterLevel = 1; casterLevel <= 29; ++casterLevel)
        for (int level = 1; level <= 9; ++level)
            EXPECT_EQ(static_cast<int>(SpellsPerDay[casterLevel][level]),
                      kRuleBook.SpellsPerDay[casterLevel - 1][level - 1])
                << "SpellsPerDay, caster level " << casterLevel << ", spell level " << level;

    // Covers intelligence 9 to 21. For the row {9, 4, 6} the program's element 9 must hold 4 as
    // the least and 6 as the most.
    for (const auto& row : kRuleBook.IntelligenceLimits) {
        EXPECT_EQ(static_cast<int>(IntelligenceLimits[row[0]].MinPerLevel), row[1])
            << "least, intelligence " << row[0];
        EXPECT_EQ(static_cast<int>(IntelligenceLimits[row[0]].MaxPerLevel), row[2])
            << "most, intelligence " << row[0];
    }

    for (int specialty = 0; specialty < 9; ++specialty) {
        const std::size_t index = static_cast<std::size_t>(specialty);
        EXPECT_EQ(SpecialtyNames[index], kRuleBook.SpecialtyNames[index])
            << "specialty " << specialty;

        const TSchools& expected = kRuleBook.SpecialtySchools[index];
        const TSpecialtySchool& carried = SpecialtySchools[index];
        // Making a string of the program's value compares the characters, not the addresses of two
        // literals.
        EXPECT_EQ(std::string(carried.Own), expected.Own) << "own school, specialty " << specialty;
        // The counts must agree before the loop below reads the program's list by the expected
        // size, so a mismatch ends the test here. For the Generalist both are 0 and the loop is
        // skipped.
        ASSERT_EQ(carried.OpposedCount, static_cast<int>(expected.Opposed.size()))
            << "specialty " << specialty;
        // Each opposed school is checked twice, by its abbreviation and by what IsOpposedSchool
        // makes of it. For the Conjurer's {"div", 5} the rule must say false at levels 1 to 4 and
        // true from 5 to 9; a start level of 1 must give true throughout.
        for (std::size_t i = 0; i < expected.Opposed.size(); ++i) {
            const TOpposed& opposed = expected.Opposed[i];
            EXPECT_EQ(std::string(carried.Opposed[i].Abbreviation), opposed.Abbreviation)
                << "specialty " << specialty << ", opposed " << i;
            // Where the opposition starts, read through the rule itself.
            for (int level = 1; level <= 9; ++level)
                EXPECT_EQ(IsOpposedSchool(*SpellOf(level, opposed.Abbreviation), specialty),
                          level >= opposed.FromLevel)
                    << "specialty " << specialty << ", " << opposed.Abbreviation << " at level "
                    << level;
        }
    }
}

}  // namespace
