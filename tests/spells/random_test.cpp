#include "spells/random.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Known first outputs of std::mt19937 with its default seed 5489 pin the
// sequence on every machine: 3499211612, 581869302, 3890346734, 3586334585.
TEST(Random, OneSeedGivesTheSameDrawsEverywhere) {
    SeedRandom(5489);
    EXPECT_EQ(RandomBelow(0x80000000u),
              3499211612u - 0x80000000u);  // no rejection for a power of two
    // 2^32 mod 3 * 2^30 is 2^30: 581869302 lies below it and is rejected.
    EXPECT_EQ(RandomBelow(0xC0000000u), 3890346734u - 0xC0000000u);
    EXPECT_EQ(RandomBelow(0xC0000000u), 3586334585u - 0xC0000000u);

    SeedRandom(99);
    std::vector<std::uint32_t> First;
    for (int I = 0; I < 20; ++I) First.push_back(RandomBelow(1000));
    SeedRandom(99);
    for (const std::uint32_t Draw : First) EXPECT_EQ(RandomBelow(1000), Draw);
}

TEST(Random, RejectsTheRawValuesThatWouldBias) {
    // With a bound of 3 * 2^30, a plain remainder would give the lowest 2^30
    // results twice the share of the others: half the draws instead of a third.
    SeedRandom(5489);
    std::uint32_t Draws = 0;
    for (int I = 0; I < 100000; ++I)
        if (RandomBelow(0xC0000000u) < 0x40000000u) ++Draws;
    EXPECT_NEAR(Draws / 100000.0, 1.0 / 3.0, 0.01);
}

TEST(Random, DrawsStayBelowTheBoundAndCoverIt) {
    SeedRandomFromClock();
    EXPECT_EQ(RandomBelow(0), 0u);
    EXPECT_EQ(RandomBelow(1), 0u);
    std::vector<int> Seen(7);
    for (int I = 0; I < 7000; ++I) {
        const std::uint32_t Draw = RandomBelow(7);
        ASSERT_LT(Draw, 7u);
        ++Seen[Draw];
    }
    for (const int Times : Seen) EXPECT_GT(Times, 800);
}

}  // namespace
