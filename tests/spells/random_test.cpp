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
    std::vector<std::uint32_t> first;
    for (int i = 0; i < 20; ++i) first.push_back(RandomBelow(1000));
    SeedRandom(99);
    for (const std::uint32_t draw : first) EXPECT_EQ(RandomBelow(1000), draw);
}

TEST(Random, RejectsTheRawValuesThatWouldBias) {
    // With a bound of 3 * 2^30, a plain remainder would give the lowest 2^30
    // results twice the share of the others: half the draws instead of a third.
    SeedRandom(5489);
    std::uint32_t draws = 0;
    for (int i = 0; i < 100000; ++i)
        if (RandomBelow(0xC0000000u) < 0x40000000u) ++draws;
    EXPECT_NEAR(draws / 100000.0, 1.0 / 3.0, 0.01);
}

TEST(Random, DrawsStayBelowTheBoundAndCoverIt) {
    SeedRandomFromClock();
    EXPECT_EQ(RandomBelow(0), 0u);
    EXPECT_EQ(RandomBelow(1), 0u);
    std::vector<int> seen(7);
    for (int i = 0; i < 7000; ++i) {
        const std::uint32_t draw = RandomBelow(7);
        ASSERT_LT(draw, 7u);
        ++seen[draw];
    }
    for (const int times : seen) EXPECT_GT(times, 800);
}

}  // namespace
