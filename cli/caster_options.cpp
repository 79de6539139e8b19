#include "cli/caster_options.h"

#include <strings.h>

#include <string>

#include "rules/specialty.h"
#include "rules/tables.h"

std::int16_t SpecialtyFromName(std::string_view Name) {
    std::string Choices;
    for (int value = 0; value < SpecialtyCount; ++value) {
        const std::string& known = SpecialtyName(static_cast<TSpecialty>(value));
        if (known.size() == Name.size() &&
            strncasecmp(known.c_str(), Name.data(), Name.size()) == 0)
            return static_cast<std::int16_t>(value);
        Choices += (value == 0 ? "" : ", ") + known;
    }
    throw TArgumentError("--specialty: unknown specialty " + Quoted(Name) + " (one of " + Choices +
                         ")");
}

TCasterOptions ReadCasterOptions(const TArguments& Arguments) {
    TCasterOptions Caster;
    if (const auto Level = Arguments.Number(LevelOption.Name, MinCasterLevel, MaxCasterLevel))
        Caster.Level = static_cast<std::int16_t>(*Level);
    if (const auto Intelligence =
            Arguments.Number(IntelligenceOption.Name, MinIntelligence, MaxIntelligence))
        Caster.Intelligence = static_cast<std::int16_t>(*Intelligence);
    if (const auto Name = Arguments.Value(SpecialtyOption.Name))
        Caster.Specialty = SpecialtyFromName(*Name);
    return Caster;
}
