/*
 * Builds the short texts that reports and job titles share; CasterOfJob takes an empty answer from
 * SpecialtyText as the sign to leave the specialty out.
 */
#include "print/report_text.h"

#include "rules/tables.h"

std::string CurrentReference(const TSpellList& List) {
    std::string Reference = " [";
    Reference += List.CurrentBookCode();
    Reference += ' ';
    Reference += std::to_string(List.CurrentPage());
    Reference += ']';
    return Reference;
}

std::string SpecialtyText(int Specialty) {
    // Checked before the cast, which would turn a negative value into a huge index.
    if (Specialty < 0 || Specialty >= SpecialtyCount) return std::string();
    return SpecialtyNames[static_cast<std::size_t>(Specialty)];
}

std::string CasterOfJob(const TSpellList& List) {
    std::string Caster = "level " + std::to_string(List.CasterLevel);
    const std::string Specialty = SpecialtyText(List.Specialty);
    if (!Specialty.empty()) Caster += " " + Specialty;
    return Caster;
}
