/*
 * Builds two short strings for the reports: a spell's bracketed reference, with the space that
 * parts it from the name, and the caster's level with any specialty.
 */
#include "print/report_text.h"

#include "rules/wizard_kind.h"

std::string SpellReference(const TSpell& spell) {
    std::string reference = " [";
    reference += spell.BookCode;
    reference += ' ';
    reference += std::to_string(spell.Page);
    reference += ']';
    return reference;
}

std::string CasterOfJob(const TSpellList& list) {
    std::string caster = "level " + std::to_string(list.CasterLevel);
    const std::string& specialty = SpecialtyName(static_cast<TSpecialty>(list.Specialty));
    if (!specialty.empty()) caster += " " + specialty;
    return caster;
}
