/*
 * Checks the rule tables against values written out here. SpellsPerDay is tested three ways: where
 * each column turns positive, that no column falls as the caster level rises, and whole sample
 * rows. Those tests index the table directly with levels inside it, while PerDay is the call that
 * gets asked about levels outside.
 */
#include "rules/tables.h"

#include <gtest/gtest.h>

namespace {

// The highest castable spell level by caster level: levels 1 to 9 first
// become castable at caster levels 1, 3, 5, 7, 9, 12, 14, 16 and 18.
TEST(SpellsPerDay, CastableLevelsFollowCasterLevel) {
    const int FirstCastableAt[] = {1, 3, 5, 7, 9, 12, 14, 16, 18};
    for (int CasterLevel = MinCasterLevel; CasterLevel <= MaxCasterLevel; ++CasterLevel) {
        for (int Level = MinSpellLevel; Level <= MaxSpellLevel; ++Level) {
            const bool Castable = SpellsPerDay[CasterLevel][Level] > 0;
            // Both directions count: for spell level 6 (index 5, value 12) the entry must not be
            // positive at caster level 11 and must be at 12.
            EXPECT_EQ(Castable, CasterLevel >= FirstCastableAt[Level - 1])
                << "caster level " << CasterLevel << ", spell level " << Level;
        }
    }
}

TEST(SpellsPerDay, ColumnsNeverDecrease) {
    // Starts one above the minimum because each row is compared with the row before it.
    for (int Level = MinSpellLevel; Level <= MaxSpellLevel; ++Level)
        for (int CasterLevel = MinCasterLevel + 1; CasterLevel <= MaxCasterLevel; ++CasterLevel)
            EXPECT_GE(SpellsPerDay[CasterLevel][Level], SpellsPerDay[CasterLevel - 1][Level])
                << "caster level " << CasterLevel << ", spell level " << Level;
}

TEST(SpellsPerDay, SampleRows) {
    struct TCase {
        int CasterLevel;
        std::array<int, 9> PerDay;
    };
    const TCase Cases[] = {
        {1, {1, 0, 0, 0, 0, 0, 0, 0, 0}},  {5, {4, 2, 1, 0, 0, 0, 0, 0, 0}},
        {13, {5, 5, 5, 4, 4, 2, 0, 0, 0}}, {20, {5, 5, 5, 5, 5, 4, 3, 3, 2}},
        {26, {6, 6, 6, 6, 5, 5, 5, 5, 5}}, {29, {7, 7, 7, 7, 6, 6, 6, 6, 6}},
    };
    // PerDay starts at index 0 for spell level 1, while the table is indexed by the level itself.
    for (const TCase& Case : Cases)
        for (int Level = 1; Level <= 9; ++Level)
            EXPECT_EQ(SpellsPerDay[Case.CasterLevel][Level], Case.PerDay[Level - 1])
                << "caster level " << Case.CasterLevel << ", spell level " << Level;
}

TEST(SpellsPerDay, OutsideTheTableNothingIsCastable) {
    // Each zero case puts one argument just outside its range and keeps the other valid, so every
    // bound is tested alone.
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

TEST(SpecialtyNames, InDialogOrder) {
    // The position is the specialty number a spell list carries, such as 1 for Illusionist and 4
    // for Conjurer.
    const std::array<std::string, 9> Expected = {"Generalist", "Illusionist", "Invoker",
                                                 "Diviner",    "Conjurer",    "Necromancer",
                                                 "Abjurer",    "Enchanter",   "Transmuter"};
    EXPECT_EQ(SpecialtyNames, Expected);
}

}  // namespace
