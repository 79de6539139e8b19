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

std::string CasterOfJob(const TSpellList& List) {
    std::string Caster = "level " + std::to_string(List.CasterLevel);
    if (List.Specialty >= 0 && List.Specialty < SpecialtyCount)
        Caster += " " + SpecialtyNames[static_cast<std::size_t>(List.Specialty)];
    return Caster;
}
