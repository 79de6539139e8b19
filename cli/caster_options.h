// The wizard a subcommand works for: --level, --intelligence, --specialty.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "cli/arguments.h"

inline constexpr TOptionSpec kLevelOption{"--level", true, false, TValueKind::Number};
inline constexpr TOptionSpec kIntelligenceOption{"--intelligence", true, false, TValueKind::Number};
inline constexpr TOptionSpec kSpecialtyOption{"--specialty", true, false, TValueKind::Specialty};

// Each value as given, checked against the rules tables' ranges.
struct TCasterOptions {
    std::optional<std::int16_t> Level;
    std::optional<std::int16_t> Intelligence;
    std::optional<std::int16_t> Specialty;  // a TSpecialty value, as books keep it
};

// Throws TArgumentError for a value out of range or an unknown specialty.
TCasterOptions ReadCasterOptions(const TArguments& arguments);

// The TSpecialty value of the specialty named Name without regard to case.
std::int16_t SpecialtyFromName(std::string_view name);
