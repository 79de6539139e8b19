#include "print/report_text.h"

#include "rules/specialty.h"

std::string SpellReference(const TSpell& spell) {
    std::string reference = " [";
    reference += spell.BookCode;
    reference += ' ';
    reference += std::to_string(spell.Page);
    reference += ']';
    return reference;
}

std::string CasterOfJob(const TSpellList& List) {
    std::string Caster = "level " + std::to_string(List.CasterLevel);
    const std::string& specialty = SpecialtyName(static_cast<TSpecialty>(List.Specialty));
    if (!specialty.empty()) Caster += " " + specialty;
    return Caster;
}
