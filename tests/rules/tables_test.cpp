/*
 * Pins the fixed rule tables: spells per day, the Intelligence limits and the specialty names.
 * SpellsPerDay is checked both by rules that hold across the whole table and by sample rows, so a
 * wrong entry can show up even where no exact number is listed. Most tests index the tables
 * directly and must stay in range, while PerDay is the lookup that also accepts values outside.
 */
#include "rules/tables.h"

#include <gtest/gtest.h>

namespace {

// The highest castable spell level by caster level: levels 1 to 9 first
// become castable at caster levels 1, 3, 5, 7, 9, 12, 14, 16 and 18.
TEST(SpellsPerDay, CastableLevelsFollowCasterLevel) {
    const int firstCastableAt[] = {1, 3, 5, 7, 9, 12, 14, 16, 18};
    for (int casterLevel = kMinCasterLevel; casterLevel <= kMaxCasterLevel; ++casterLevel) {
        for (int level = kMinSpellLevel; level <= kMaxSpellLevel; ++level) {
            const bool castable = SpellsPerDay[casterLevel][level] > 0;
            // At caster level 8, spell level 4 must be castable (8 >= 7) and level 5 must not (8 <
            // 9).
            EXPECT_EQ(castable, casterLevel >= firstCastableAt[level - 1])
                << "caster level " << casterLevel << ", spell level " << level;
        }
    }
}

TEST(SpellsPerDay, ColumnsNeverDecrease) {
    for (int level = kMinSpellLevel; level <= kMaxSpellLevel; ++level)
        for (int casterLevel = kMinCasterLevel + 1; casterLevel <= kMaxCasterLevel; ++casterLevel)
            EXPECT_GE(SpellsPerDay[casterLevel][level], SpellsPerDay[casterLevel - 1][level])
                << "caster level " << casterLevel << ", spell level " << level;
}

TEST(SpellsPerDay, SampleRows) {
    struct TCase {
        int CasterLevel;
        std::array<int, 9> PerDay;
    };
    // PerDay starts at spell level 1, hence the level - 1 below: for caster level 13, PerDay[5] =
    // 2 is level 6.
    const TCase cases[] = {
        {1, {1, 0, 0, 0, 0, 0, 0, 0, 0}},  {5, {4, 2, 1, 0, 0, 0, 0, 0, 0}},
        {13, {5, 5, 5, 4, 4, 2, 0, 0, 0}}, {20, {5, 5, 5, 5, 5, 4, 3, 3, 2}},
        {26, {6, 6, 6, 6, 5, 5, 5, 5, 5}}, {29, {7, 7, 7, 7, 6, 6, 6, 6, 6}},
    };
    for (const TCase& testCase : cases)
        for (int level = 1; level <= 9; ++level)
            EXPECT_EQ(SpellsPerDay[testCase.CasterLevel][level], testCase.PerDay[level - 1])
                << "caster level " << testCase.CasterLevel << ", spell level " << level;
}

TEST(SpellsPerDay, OutsideTheTableNothingIsCastable) {
    // Each of the first four calls steps just past one edge of the table; the last reads its final
    // corner, where a check one too strict would give 0.
    EXPECT_EQ(PerDay(0, 1), 0);
    EXPECT_EQ(PerDay(30, 1), 0);
    EXPECT_EQ(PerDay(29, 0), 0);
    EXPECT_EQ(PerDay(29, 10), 0);
    EXPECT_EQ(PerDay(29, 9), 6);
}

TEST(IntelligenceLimits, Bounds) {
    EXPECT_EQ(IntelligenceLimits[9].MinPerLevel, 4);
    EXPECT_EQ(IntelligenceLimits[9].MaxPerLevel, 6);
    EXPECT_EQ(IntelligenceLimits[12].MinPerLevel, 5);
    EXPECT_EQ(IntelligenceLimits[12].MaxPerLevel, 8);
    EXPECT_EQ(IntelligenceLimits[18].MaxPerLevel, 18);
    EXPECT_EQ(IntelligenceLimits[21].MinPerLevel, 12);
    EXPECT_EQ(IntelligenceLimits[21].MaxPerLevel, 30);
}

// A name's position is the specialty number used elsewhere, so reordering would rename wizards: 4
// must stay Conjurer.
TEST(SpecialtyNames, InDialogOrder) {
    const std::array<std::string, 9> expected = {"Generalist", "Illusionist", "Invoker",
                                                 "Diviner",    "Conjurer",    "Necromancer",
                                                 "Abjurer",    "Enchanter",   "Transmuter"};
    EXPECT_EQ(SpecialtyNames, expected);
}

}  // namespace
