/*
 * Limits --seed to what 32 bits hold, so the cast after the check loses nothing, and starts the
 * random source.
 */
#include "cli/seed_option.h"

#include <limits>

#include "spells/random.h"

std::optional<std::uint32_t> ReadSeedOption(const TArguments& arguments) {
    const auto seed =
        arguments.Number(kSeedOption.Name, 0, std::numeric_limits<std::uint32_t>::max());
    if (!seed) return std::nullopt;
    return static_cast<std::uint32_t>(*seed);
}

void StartRandom(std::optional<std::uint32_t> seed, std::ostream& err) {
    std::uint32_t used = 0;
    if (seed) {
        used = *seed;
        SeedRandom(used);
    } else {
        used = SeedRandomFromClock();
    }
    // Shown for a clock seed too, so that it can be given to --seed later.
    err << "seed: " << used << '\n';
}
