// The monkey: the whole program on the in-memory terminal under a seeded
// random stream of keys, mouse actions and resizes. After every step: no
// crash or sanitizer report, a sound view tree, sound spell lists, and every
// so often Esc must bring any dialog or menu back to the desktop.
//
// Under the sanitizers an event costs about 2 ms, so the default of 1,000
// events per seed keeps the 100 seeds near 90 s on two cores. For a longer
// run set QUILLORY_MONKEY_EVENTS (10000 takes about 18 minutes on two cores)
// and QUILLORY_MONKEY_SEED_BASE to draw other seeds.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/monkey/monkey_run.h"

namespace {

constexpr int kDefaultEvents = 1000;
constexpr std::uint32_t kSeeds = 100;

class Monkey : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(Monkey, RandomUseKeepsTheProgramSound) {
    const auto seed =
        GetParam() + static_cast<std::uint32_t>(EnvNumber("QUILLORY_MONKEY_SEED_BASE", 0));
    const int events = EnvNumber("QUILLORY_MONKEY_EVENTS", kDefaultEvents);
    TMonkeyRun run(seed, events);
    run.Run();
    const TMonkeyFigures& f = run.Figures();
    EXPECT_EQ(f.Events, events);
    std::printf(
        "seed %u: %d events, %d starts, %d Esc checks (at most %d presses), %d shell requests, "
        "%d returns into the tree, at most %d windows\n",
        seed, f.Events, f.Starts, f.EscapeRuns, f.MostEscapes, f.ShellRequests, f.LeftTheTree,
        f.Windows);
    std::string dialogs;
    for (const std::string& title : f.Dialogs) dialogs += " [" + title + "]";
    std::printf("seed %u reached:%s\n", seed, dialogs.c_str());
}

INSTANTIATE_TEST_SUITE_P(Seeds, Monkey, ::testing::Range(std::uint32_t{1}, kSeeds + 1));

// Seeds kept for what they once found, whatever the seed base says.
// 104: a press on a book's list lost its release, and the list held the
// keyboard (F3, Enter, Esc all dropped) until the Esc check gave up.
TEST(MonkeyKeptSeeds, LostReleaseOnAList) {
    TMonkeyRun run(104, kDefaultEvents);
    run.Run();
    EXPECT_EQ(run.Figures().Events, kDefaultEvents);
}

}  // namespace
