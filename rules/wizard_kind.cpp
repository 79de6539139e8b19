/*
 * Gives a specialty's name from SpecialtyNames, checking the index first.
 */
#include "rules/wizard_kind.h"

#include <cstddef>

#include "rules/tables.h"

const std::string& SpecialtyName(TSpecialty specialty) {
    // Static, because the function returns a reference to it.
    static const std::string kUnknown;
    const int index = static_cast<int>(specialty);
    if (index < 0 || index >= kSpecialtyCount) return kUnknown;
    return SpecialtyNames[static_cast<std::size_t>(index)];
}
