// The long monkey, for the build without sanitizers but with assertions:
// 100 seeds of 10,000 events each, every check after every step as in the
// short run. The seeds go to worker processes (QUILLORY_MONKEY_JOBS, 2 by
// default), each seed in a child of its own, and the run prints its figure:
// seeds x events and the time taken.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "tests/monkey/monkey_run.h"

namespace {

constexpr int kDefaultEvents = 10000;
constexpr int kDefaultSeeds = 100;
constexpr int kDefaultJobs = 2;
// Past the short run's seeds (1 to 100), whose first events it would only
// repeat.
constexpr int kDefaultSeedBase = 1000;

// One seed in a child; its failures print there. Exit 0 when all held.
pid_t StartSeed(std::uint32_t seed, int events) {
    std::fflush(stdout);
    const pid_t child = fork();
    if (child != 0) return child;
    TMonkeyRun run(seed, events);
    run.Run();
    EXPECT_EQ(run.Figures().Events, events) << "seed " << seed;
    std::fflush(stdout);
    _exit(::testing::Test::HasFailure() ? 1 : 0);
}

TEST(MonkeyLong, ManySeedsOfManyEventsKeepTheProgramSound) {
    const int events = EnvNumber("QUILLORY_MONKEY_EVENTS", kDefaultEvents);
    const int seeds = EnvNumber("QUILLORY_MONKEY_SEEDS", kDefaultSeeds);
    const int jobs = std::max(1, EnvNumber("QUILLORY_MONKEY_JOBS", kDefaultJobs));
    const auto base =
        static_cast<std::uint32_t>(EnvNumber("QUILLORY_MONKEY_SEED_BASE", kDefaultSeedBase));
    const auto start = std::chrono::steady_clock::now();
    std::map<pid_t, std::uint32_t> running;
    int next = 1;
    int failed = 0;
    while (next <= seeds || !running.empty()) {
        while (next <= seeds && static_cast<int>(running.size()) < jobs) {
            const std::uint32_t seed = base + static_cast<std::uint32_t>(next++);
            const pid_t child = StartSeed(seed, events);
            ASSERT_GT(child, 0) << "fork failed";
            running[child] = seed;
        }
        int status = 0;
        const pid_t done = wait(&status);
        ASSERT_GT(done, 0);
        const std::uint32_t seed = running[done];
        running.erase(done);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            ++failed;
            ADD_FAILURE() << "seed " << seed << " failed"
                          << (WIFSIGNALED(status)
                                  ? " with signal " + std::to_string(WTERMSIG(status))
                                  : std::string());
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf(
        "monkey: %d seeds x %d events = %lld events in %.1f s on %d worker processes; %d seeds "
        "failed\n",
        seeds, events, static_cast<long long>(seeds) * events, seconds, jobs, failed);
}

}  // namespace
