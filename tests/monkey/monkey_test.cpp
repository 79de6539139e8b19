// The monkey: the whole program on the in-memory terminal under a seeded
// random stream of keys, mouse actions and resizes. After every step: no
// crash or sanitizer report, a sound view tree, sound spell lists, and every
// so often Esc must bring any dialog or menu back to the desktop.
//
// QUILLORY_MONKEY_EVENTS sets the events per seed (default below) and
// QUILLORY_MONKEY_SEED_BASE shifts the seeds, for longer runs by hand.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/monkey/monkey_run.h"

namespace {

constexpr int DefaultEvents = 2000;
constexpr std::uint32_t Seeds = 100;

int EnvNumber(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::atoi(text) : fallback;
}

class Monkey : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(Monkey, RandomUseKeepsTheProgramSound) {
    const auto seed = GetParam() + static_cast<std::uint32_t>(EnvNumber("QUILLORY_MONKEY_SEED_BASE", 0));
    const int events = EnvNumber("QUILLORY_MONKEY_EVENTS", DefaultEvents);
    TMonkeyRun run(seed, events);
    run.Run();
    const TMonkeyFigures& f = run.Figures();
    EXPECT_EQ(f.Events, events);
    std::printf("seed %u: %d events, %d starts, %d Esc checks (at most %d presses), %d shell requests, "
                "%d returns into the tree, at most %d windows\n",
                seed, f.Events, f.Starts, f.EscapeRuns, f.MostEscapes, f.ShellRequests, f.LeftTheTree, f.Windows);
    std::string dialogs;
    for (const std::string& title : f.Dialogs) dialogs += " [" + title + "]";
    std::printf("seed %u reached:%s\n", seed, dialogs.c_str());
}

INSTANTIATE_TEST_SUITE_P(Seeds, Monkey, ::testing::Range(std::uint32_t{1}, Seeds + 1));

}  // namespace
