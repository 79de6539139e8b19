/*
 * Holds the rule tables and the range checks that go with them. The tables' own index operators
 * subtract the lowest index and check nothing, so PerDay tests both of its indices before reading;
 * a reader of IntelligenceLimits has to check the intelligence first.
 */
#include "rules/tables.h"

// The order must follow TSpecialty's values, as the number itself is the index.
const std::array<std::string, kSpecialtyCount> SpecialtyNames = {
    "Generalist",  "Illusionist", "Invoker",   "Diviner",    "Conjurer",
    "Necromancer", "Abjurer",     "Enchanter", "Transmuter",
};

// Each row is the minimum and maximum per level; intelligence 15 reads Rows[15 - 9], which is {7,
// 11}.
const TIntelligenceTable IntelligenceLimits = {{{
    {4, 6},    // 9
    {5, 7},    // 10
    {5, 7},    // 11
    {5, 8},    // 12
    {6, 9},    // 13
    {6, 10},   // 14
    {7, 11},   // 15
    {7, 12},   // 16
    {8, 14},   // 17
    {9, 18},   // 18
    {10, 22},  // 19
    {11, 26},  // 20
    {12, 30},  // 21
}}};

// Caster level 5 and spell level 3 read Rows[4] and its entry 2, which is 1. A row left out would
// still compile and leave zeros at the end.
const TSpellsPerDayTable SpellsPerDay = {{{
    // spell level 1 to 9
    {{1, 0, 0, 0, 0, 0, 0, 0, 0}},  // caster level 1
    {{2, 0, 0, 0, 0, 0, 0, 0, 0}},  // 2
    {{2, 1, 0, 0, 0, 0, 0, 0, 0}},  // 3
    {{3, 2, 0, 0, 0, 0, 0, 0, 0}},  // 4
    {{4, 2, 1, 0, 0, 0, 0, 0, 0}},  // 5
    {{4, 2, 2, 0, 0, 0, 0, 0, 0}},  // 6
    {{4, 3, 2, 1, 0, 0, 0, 0, 0}},  // 7
    {{4, 3, 3, 2, 0, 0, 0, 0, 0}},  // 8
    {{4, 3, 3, 2, 1, 0, 0, 0, 0}},  // 9
    {{4, 4, 3, 2, 2, 0, 0, 0, 0}},  // 10
    {{4, 4, 4, 3, 3, 0, 0, 0, 0}},  // 11
    {{4, 4, 4, 4, 4, 1, 0, 0, 0}},  // 12
    {{5, 5, 5, 4, 4, 2, 0, 0, 0}},  // 13
    {{5, 5, 5, 4, 4, 2, 1, 0, 0}},  // 14
    {{5, 5, 5, 5, 5, 2, 1, 0, 0}},  // 15
    {{5, 5, 5, 5, 5, 3, 2, 1, 0}},  // 16
    {{5, 5, 5, 5, 5, 3, 3, 2, 0}},  // 17
    {{5, 5, 5, 5, 5, 3, 3, 2, 1}},  // 18
    {{5, 5, 5, 5, 5, 3, 3, 3, 1}},  // 19
    {{5, 5, 5, 5, 5, 4, 3, 3, 2}},  // 20
    {{5, 5, 5, 5, 5, 4, 4, 4, 2}},  // 21
    {{5, 5, 5, 5, 5, 5, 4, 4, 3}},  // 22
    {{5, 5, 5, 5, 5, 5, 5, 5, 3}},  // 23
    {{5, 5, 5, 5, 5, 5, 5, 5, 4}},  // 24
    {{5, 5, 5, 5, 5, 5, 5, 5, 5}},  // 25
    {{6, 6, 6, 6, 5, 5, 5, 5, 5}},  // 26
    {{6, 6, 6, 6, 6, 6, 6, 5, 5}},  // 27
    {{6, 6, 6, 6, 6, 6, 6, 6, 6}},  // 28
    {{7, 7, 7, 7, 6, 6, 6, 6, 6}},  // 29
}}};

bool IsCasterLevelInRange(int casterLevel) {
    return casterLevel >= kMinCasterLevel && casterLevel <= kMaxCasterLevel;
}

bool IsIntelligenceInRange(int intelligence) {
    return intelligence >= kMinIntelligence && intelligence <= kMaxIntelligence;
}

bool IsSpellLevelInRange(int level) { return level >= kMinSpellLevel && level <= kMaxSpellLevel; }

int PerDay(int casterLevel, int level) {
    // Must come before the lookup: level 0 would become -1 and, cast to std::size_t, a huge index.
    if (!IsCasterLevelInRange(casterLevel) || !IsSpellLevelInRange(level)) return 0;
    return SpellsPerDay[casterLevel][level];
}
