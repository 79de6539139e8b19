// A write that the system answers with a signal (SIGPIPE for a pipe whose
// reader went away, SIGXFSZ past ulimit -f) is a failed write with its
// reason, not the end of the program; and a pipe whose reader stops
// reading fails the write after a while instead of hanging it.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <string>

#include "spells/atomic_file.h"
#include "temp_dir.h"

namespace {

using WriteSignals = TTempDirTest;

// Runs Body in a child with the signal's default action, as a program that
// did nothing about it: Body's exit status, or 128 + the signal that ended it.
int InChildWithDefault(int sig, const std::function<int()>& body) {
    const pid_t child = fork();
    if (child == 0) {
        std::signal(sig, SIG_DFL);
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

TEST_F(WriteSignals, APipeThatStopsTakingBytesFailsTheWriteAndNoSignalEndsIt) {
    const std::string fifo = PathOf("pipe");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);

    // The reader is there but reads nothing: after the time limit, a failure.
    const int idle = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(idle, 0);
    const auto start = std::chrono::steady_clock::now();
    TDeviceFile stalled(fifo, false, std::chrono::milliseconds(300));
    ASSERT_TRUE(stalled.IsOpen());
    stalled.Write(std::string(1 << 20, 's'));  // more than a pipe holds
    const TResult result = stalled.Commit();
    EXPECT_EQ(result.Step, TStep::Write);
    EXPECT_EQ(result.Problem, TWriteProblem::ReaderNotReading);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    close(idle);

    // The reader goes away: EPIPE, and the writer's program lives on.
    const int status = InChildWithDefault(SIGPIPE, [&] {
        const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
        const TOpenedOutput opened = OpenOutputFile(fifo);
        close(reader);
        if (!opened.File) return 1;
        opened.File->Write("nobody hears this");
        const TResult gone = opened.File->Commit();
        return gone.Errno() == EPIPE ? 0 : 2;
    });
    EXPECT_EQ(status, 0) << "128 + " << SIGPIPE << " is death by SIGPIPE";
}

TEST_F(WriteSignals, AFileSizeLimitFailsEveryWayOfWritingWithEFBIG) {
    WriteFile(PathOf("linked.dat"), "old");
    ASSERT_EQ(link(PathOf("linked.dat").c_str(), PathOf("twin.dat").c_str()), 0);
    for (const char* name : {"new.dat", "linked.dat"}) {
        SCOPED_TRACE(name);
        const int status = InChildWithDefault(SIGXFSZ, [&] {
            const rlimit limit{100, 100};
            setrlimit(RLIMIT_FSIZE, &limit);
            const TOpenedOutput opened = OpenOutputFile(PathOf(name));
            if (!opened.File) return 1;
            opened.File->Write(std::string(100000, 'x'));
            return opened.File->Commit().Errno() == EFBIG ? 0 : 2;
        });
        EXPECT_EQ(status, 0) << "128 + " << SIGXFSZ << " is death by SIGXFSZ";
    }
    EXPECT_EQ(ReadFile(PathOf("twin.dat")), "old");
}

}  // namespace
