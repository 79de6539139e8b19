/*
 * Turns the --seed option into a start for the random source and reports the value used, so that a
 * run seeded from the clock can be repeated too.
 */
#include "cli/seed_option.h"

#include <limits>

#include "spells/random.h"

std::optional<std::uint32_t> ReadSeedOption(const TArguments& Arguments) {
    const auto Seed =
        Arguments.Number(SeedOption.Name, 0, std::numeric_limits<std::uint32_t>::max());
    if (!Seed) return std::nullopt;
    return static_cast<std::uint32_t>(*Seed);
}

void StartRandom(std::optional<std::uint32_t> Seed, std::ostream& Err) {
    std::uint32_t Used = 0;
    if (Seed) {
        Used = *Seed;
        SeedRandom(Used);
    } else {
        Used = SeedRandomFromClock();
    }
    Err << "seed: " << Used << '\n';
}
