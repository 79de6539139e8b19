/*
 * Draws all numbers from one shared engine, which is built on first use and repeats the same
 * default sequence until it is seeded.
 */
#include "spells/random.h"

#include <chrono>
#include <random>

namespace {

std::mt19937& Generator() {
    static std::mt19937 Engine;
    return Engine;
}

}  // namespace

void SeedRandom(std::uint32_t Seed) { Generator().seed(Seed); }

std::uint32_t SeedRandomFromClock() {
    const auto Ticks =
        static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    const auto Seed = static_cast<std::uint32_t>(Ticks ^ (Ticks >> 32));
    SeedRandom(Seed);
    return Seed;
}

std::uint32_t RandomBelow(std::uint32_t Bound) {
    if (Bound == 0) return 0;
    // Raw outputs below 2^32 mod Bound would favour the small results.
    const std::uint32_t Threshold = (0u - Bound) % Bound;
    for (;;) {
        const std::uint32_t Raw = static_cast<std::uint32_t>(Generator()());
        // With a Bound of 10 the threshold is 6: raw values 0 to 5 are redrawn, leaving
        // 4294967290, a multiple of 10.
        if (Raw >= Threshold) return Raw % Bound;
    }
}
