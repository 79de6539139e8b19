// --seed: where the random draws of a run start, so that a run can be repeated.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>

#include "cli/arguments.h"

inline constexpr TOptionSpec kSeedOption{"--seed", true, false, TValueKind::Number};

// The seed given, checked to be 0 to 4294967295; nothing when none was.
std::optional<std::uint32_t> ReadSeedOption(const TArguments& arguments);

// Seeds the program's random source with Seed, or from the clock when there
// is none, and says "seed: N" on Err.
void StartRandom(std::optional<std::uint32_t> seed, std::ostream& err);
