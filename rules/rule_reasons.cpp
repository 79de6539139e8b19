/*
 * Searches the rule tables for what lies behind a verdict: the opposed schools a spell matches, or
 * the caster level that opens a spell level.
 */
#include "rules/rule_reasons.h"

#include "rules/schools.h"
#include "rules/tables.h"

std::vector<std::string_view> OpposedSchoolsOf(const TSpell& spell, int specialty) {
    std::vector<std::string_view> found;
    if (!IsSpecialist(specialty)) return found;
    const TSpecialtySchool& schools = SpecialtySchools[static_cast<std::size_t>(specialty)];
    for (int i = 0; i < schools.OpposedCount; ++i) {
        const TOpposedSchool& opposed = schools.Opposed[static_cast<std::size_t>(i)];
        // For a Conjurer "div" counts only from level 5, so a level 4 "div" spell is not listed.
        if (spell.Level >= opposed.FromLevel && SchoolContains(spell, opposed.Abbreviation))
            found.push_back(opposed.Abbreviation);
    }
    return found;
}

std::optional<int> FirstCasterLevelFor(int level) {
    // Level 6 gives 12.
    for (int casterLevel = kMinCasterLevel; casterLevel <= kMaxCasterLevel; ++casterLevel)
        if (PerDay(casterLevel, level) != 0) return casterLevel;
    return std::nullopt;
}
