// quillory scroll, run as a program: the scroll Make Scroll would draw from a
// book file for the given wizard.
#include <gtest/gtest.h>

#include <memory>

#include "print/scroll_report.h"
#include "rules/generation.h"
#include "spells/random.h"
#include "spells/spell_file.h"
#include "tests/cli/cli_fixture.h"

namespace {

// Five level-1 spells, two of level 2, three of level 3.
const char* const kBookText =
    "1,\"Amber Lantern\",\"P\",12,\"C\",\"ill\"\r\n"
    "1,\"Ember Thread\",\"W\",21,\" \",\"alt\"\r\n"
    "1,\"Fern Sight\",\"W\",22,\"C\",\"div\"\r\n"
    "1,\"Inkblot Veil\",\"T\",40,\" \",\"ill\"\r\n"
    "1,\"Juniper Knot\",\"T\",41,\"C\",\"alt\"\r\n"
    "2,\"Mirror Fog\",\"P\",50,\"C\",\"ill\"\r\n"
    "2,\"Otter Step\",\"T\",52,\"C\",\"alt\"\r\n"
    "3,\"Vesper Mask\",\"T\",60,\"C\",\"ill\"\r\n"
    "3,\"Zephyr Door\",\"P\",63,\" \",\"alt\"\r\n"
    "3,\"Briar Oracle\",\"T\",65,\" \",\"div\"\r\n";

class ScrollCommand : public TCliTest {
protected:
    void SetUp() override {
        TCliTest::SetUp();
        Write("book.dat", kBookText);
    }

    // Builds the expected report inside the test process with the functions the program is meant
    // to use, so the tests hold no fixed list of drawn spells. The generator is seeded just before
    // the draw; any random number taken in between would change the scroll.
    std::string ExpectedScroll(std::uint32_t seed, const TScrollCounts& counts,
                               bool references) const {
        const std::unique_ptr<TSpellList> book = LoadSpellFile(PathOf("book.dat"));
        SeedRandom(seed);
        // Level, intelligence and specialty repeat the values of wizard_ and must change together
        // with them.
        TSpellList scroll(7, 14, 1);
        FillScroll(scroll, *book, counts);
        return FormatScrollReport(scroll, references);
    }

    // The specialty is in lower case here, while the report heading checked below spells it with a
    // capital.
    const std::vector<std::string> wizard_ = {"--level", "7",           "--intelligence",
                                              "14",      "--specialty", "illusionist"};
};

TEST_F(ScrollCommand, DrawsTheWantedSpellsAsMakeScrollDoes) {
    std::vector<std::string> args = {
        "scroll", "--book", "book.dat", "--counts", "3,9,0,0,0,0,0,0,0", "--seed", "5"};
    args.insert(args.end(), wizard_.begin(), wizard_.end());
    const TRunResult result = Run(args);
    ASSERT_EQ(result.Status, 0) << result.Err;
    // The seed is announced on standard error, so standard output holds the report alone and can
    // be compared whole.
    EXPECT_EQ(result.Err, "seed: 5\n");
    EXPECT_EQ(result.Out, ExpectedScroll(5, {{3, 9, 0, 0, 0, 0, 0, 0, 0}}, true));
    EXPECT_TRUE(result.Out.starts_with("Wizard's Scroll   Level: 7   Specialty: Illusionist\r\n"))
        << result.Out;

    // A scroll has one column whatever is asked for.
    args.insert(args.end(), {"--columns", "4", "--no-references"});
    // The added options follow the same seed and counts, so the same spells are drawn and only the
    // references go.
    EXPECT_EQ(Run(args).Out, ExpectedScroll(5, {{3, 9, 0, 0, 0, 0, 0, 0, 0}}, false));
}

// No seed is given, so only the counts are checked, which hold for any draw: level 1 wants 3 of 5
// and gets 3, level 2 wants 9 of 2 and gets 2, level 3 wants none and gets 0. LevelCount is
// indexed by the level itself, while the first entry of --counts is level 1.
TEST_F(ScrollCommand, ExportsTheSmallerOfWantedAndHeldPerLevel) {
    const TRunResult result = Run({"scroll", "--book", "book.dat", "--counts", "3,9,0,0,0,0,0,0,0",
                                   "--export", "scroll.dat"});
    ASSERT_EQ(result.Status, 0) << result.Err;
    const std::unique_ptr<TSpellList> scroll = LoadSpellFile(PathOf("scroll.dat"));
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->LevelCount[1], 3);
    EXPECT_EQ(scroll->LevelCount[2], 2);
    EXPECT_EQ(scroll->LevelCount[3], 0);
}

}  // namespace
