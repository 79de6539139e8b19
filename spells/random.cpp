/*
 * Seeding and drawing share one engine, made on first use with the library's fixed default seed.
 */
#include "spells/random.h"

#include <chrono>
#include <random>

namespace {

std::mt19937& Generator() {
    static std::mt19937 engine;
    return engine;
}

}  // namespace

void SeedRandom(std::uint32_t seed) { Generator().seed(seed); }

std::uint32_t SeedRandomFromClock() {
    const auto ticks =
        static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    // Folds the high half in, so that slow-changing bits count too.
    const auto seed = static_cast<std::uint32_t>(ticks ^ (ticks >> 32));
    SeedRandom(seed);
    return seed;
}

std::uint32_t RandomBelow(std::uint32_t bound) {
    if (bound == 0) return 0;
    // Raw outputs below 2^32 mod Bound would favour the small results.
    const std::uint32_t threshold = (0u - bound) % bound;
    for (;;) {
        const std::uint32_t raw = static_cast<std::uint32_t>(Generator()());
        // Bound 10 gives threshold 6: raws 0 to 5 are redrawn, leaving 4294967290 values,
        // 429496729 per result.
        if (raw >= threshold) return raw % bound;
    }
}
