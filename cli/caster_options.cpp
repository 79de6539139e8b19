/*
 * Reads the three wizard options into optionals, so that each subcommand can tell an option left
 * out from one given and choose its own default.
 */
#include "cli/caster_options.h"

#include <strings.h>

#include <string>

#include "rules/tables.h"
#include "rules/wizard_kind.h"

std::int16_t SpecialtyFromName(std::string_view name) {
    std::string choices;
    for (int value = 0; value < kSpecialtyCount; ++value) {
        const std::string& known = SpecialtyName(static_cast<TSpecialty>(value));
        // The lengths are compared first: strncasecmp alone would take "Invoke" for "Invoker", and
        // name is a view that need not end in a null character.
        if (known.size() == name.size() &&
            strncasecmp(known.c_str(), name.data(), name.size()) == 0)
            return static_cast<std::int16_t>(value);
        // Gathers the names passed over, so the error after the loop can list every choice.
        choices += (value == 0 ? "" : ", ") + known;
    }
    throw TArgumentError("--specialty: unknown specialty " + Quoted(name) + " (one of " + choices +
                         ")");
}

TCasterOptions ReadCasterOptions(const TArguments& arguments) {
    TCasterOptions caster;
    if (const auto level = arguments.Number(kLevelOption.Name, kMinCasterLevel, kMaxCasterLevel))
        caster.Level = static_cast<std::int16_t>(*level);
    if (const auto intelligence =
            arguments.Number(kIntelligenceOption.Name, kMinIntelligence, kMaxIntelligence))
        caster.Intelligence = static_cast<std::int16_t>(*intelligence);
    if (const auto name = arguments.Value(kSpecialtyOption.Name))
        caster.Specialty = SpecialtyFromName(*name);
    return caster;
}
