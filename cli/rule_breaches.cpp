#include "cli/rule_breaches.h"

#include "cli/arguments.h"
#include "rules/schools.h"
#include "rules/specialty.h"
#include "rules/tables.h"

namespace {

std::string SpellText(const TSpell& Spell) {
    return "level " + std::to_string(Spell.Level) + " " + Quoted(Spell.Name);
}

// The opposed abbreviations the spell's school text holds, as IsOpposedSchool
// finds them.
std::string OpposedAbbreviations(const TSpell& Spell, int Specialty) {
    const TSpecialtySchool& Schools = SpecialtySchools[static_cast<std::size_t>(Specialty)];
    std::string Found;
    for (int I = 0; I < Schools.OpposedCount; ++I) {
        const TOpposedSchool& Opposed = Schools.Opposed[static_cast<std::size_t>(I)];
        if (Spell.Level >= Opposed.FromLevel && SchoolContains(Spell, Opposed.Abbreviation))
            Found += (Found.empty() ? "" : ", ") + std::string(Opposed.Abbreviation);
    }
    return Found;
}

}  // namespace

std::vector<std::string> RuleBreaches(const TSpell& Spell, const TCasterRules& Rules) {
    std::vector<std::string> Breaches;
    if (Rules.CasterLevel && PerDay(*Rules.CasterLevel, Spell.Level) == 0)
        Breaches.push_back(SpellText(Spell) + " is not castable at caster level " +
                           std::to_string(*Rules.CasterLevel));
    if (Rules.Specialty && IsOpposedSchool(Spell, *Rules.Specialty)) {
        const std::string& Name = SpecialtyName(static_cast<TSpecialty>(*Rules.Specialty));
        Breaches.push_back(SpellText(Spell) + " is of a school opposed to " + Name + ": " +
                           OpposedAbbreviations(Spell, *Rules.Specialty));
    }
    return Breaches;
}
