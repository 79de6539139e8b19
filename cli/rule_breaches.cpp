/*
 * Judges one spell by up to two rules, the caster level and the opposed schools, and gives a text
 * for each one broken. The checks are independent, so a spell can break both; the level's text
 * then comes first.
 */
#include "cli/rule_breaches.h"

#include "cli/arguments.h"
#include "rules/rule_reasons.h"
#include "rules/schools.h"
#include "rules/tables.h"
#include "rules/wizard_kind.h"

namespace {

std::string SpellText(const TSpell& spell) {
    return "level " + std::to_string(spell.Level) + " " + Quoted(spell.Name);
}

// The opposed abbreviations the spell's school text holds, listed.
std::string OpposedAbbreviations(const TSpell& spell, int specialty) {
    std::string found;
    for (const std::string_view abbreviation : OpposedSchoolsOf(spell, specialty))
        found += (found.empty() ? "" : ", ") + std::string(abbreviation);
    return found;
}

}  // namespace

std::vector<std::string> RuleBreaches(const TSpell& spell, const TCasterRules& rules) {
    std::vector<std::string> breaches;
    // The optional is tested before it is read. A PerDay of 0 means that a caster of this level
    // gets no spells of the spell's level.
    if (rules.CasterLevel && PerDay(*rules.CasterLevel, spell.Level) == 0)
        breaches.push_back(SpellText(spell) + " is not castable at caster level " +
                           std::to_string(*rules.CasterLevel));
    if (rules.Specialty && IsOpposedSchool(spell, *rules.Specialty)) {
        const std::string& name = SpecialtyName(static_cast<TSpecialty>(*rules.Specialty));
        breaches.push_back(SpellText(spell) + " is of a school opposed to " + name + ": " +
                           OpposedAbbreviations(spell, *rules.Specialty));
    }
    return breaches;
}
