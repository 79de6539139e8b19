#pragma once

#include <cstdint>

// The program's single random source: one std::mt19937, so that one seed
// gives the same draws on every machine.
void SeedRandom(std::uint32_t seed);
// Seeds from the clock and returns the seed, so that a run can be repeated.
std::uint32_t SeedRandomFromClock();
// A whole number uniformly from 0 to Bound - 1, by rejection over the raw
// 32-bit output. A Bound of 0 gives 0 and draws nothing.
std::uint32_t RandomBelow(std::uint32_t bound);
