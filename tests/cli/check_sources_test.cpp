// quillory check on what is no ordinary spell file: devices are refused as
// the loader refuses them, a named pipe without a writer reads as empty, a
// pipe with a writer is read to its end with each finding told as it is
// found, and a long file costs memory for the spells it keeps, not for its
// lines.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <sstream>
#include <streambuf>
#include <thread>

#if defined(__SANITIZE_ADDRESS__)
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

#include "cli/check_command.h"
#include "cli/file_review.h"
#include "tests/cli/cli_fixture.h"

namespace {

using namespace std::chrono_literals;

using CheckSources = TCliTest;

int RunCheck(std::vector<std::string> Words, std::ostream& Out, std::ostream& Err) {
    std::vector<char*> Args;
    for (std::string& Word : Words) Args.push_back(Word.data());
    return RunCheckCommand(Args, Out, Err);
}

// What a writer thread can wait for: the text written so far.
class TWatchedBuffer : public std::streambuf {
public:
    bool WaitFor(const std::string& Text, std::chrono::milliseconds Limit) {
        std::unique_lock Lock(Mutex);
        return Changed.wait_for(Lock, Limit,
                                [&] { return Written.find(Text) != std::string::npos; });
    }
    std::string Text() {
        std::lock_guard Lock(Mutex);
        return Written;
    }

protected:
    std::streamsize xsputn(const char* Bytes, std::streamsize Count) override {
        {
            std::lock_guard Lock(Mutex);
            Written.append(Bytes, static_cast<std::size_t>(Count));
        }
        Changed.notify_all();
        return Count;
    }
    int_type overflow(int_type Byte) override {
        if (Byte != traits_type::eof()) {
            const char C = traits_type::to_char_type(Byte);
            xsputn(&C, 1);
        }
        return traits_type::not_eof(Byte);
    }

private:
    std::mutex Mutex;
    std::condition_variable Changed;
    std::string Written;
};

std::size_t HeapInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 Info = mallinfo2();
    return Info.uordblks + Info.hblkhd;
#endif
}

TEST_F(CheckSources, DevicesAreRefusedAndAPipeWithoutWriterIsEmpty) {
    for (const char* Device : {"/dev/zero", "/dev/null"}) {
        if (!std::filesystem::exists(Device)) continue;
        const TRunResult Result = Run({"check", Device});
        EXPECT_EQ(Result.Status, 2) << Device;
        EXPECT_NE(Result.Err.find("is a device"), std::string::npos) << Result.Err;
        EXPECT_EQ(Result.Out, "");
    }
    ASSERT_EQ(mkfifo(PathOf("nobody.dat").c_str(), 0600), 0);
    const TRunResult Result = Run({"check", "nobody.dat"});  // returns at once: no writer, no lines
    EXPECT_EQ(Result.Status, 0) << Result.Err;
    EXPECT_EQ(Result.Out, "");
}

// As `quillory check <(...)` hands it a pipe that has a writer: read to its
// end, and the first finding is out before the writer has finished.
TEST_F(CheckSources, APipeWithAWriterIsReadToItsEndAndFindingsComeAtOnce) {
    int Ends[2];
    ASSERT_EQ(pipe(Ends), 0);
    const std::string Fifo = "/dev/fd/" + std::to_string(Ends[0]);
    TWatchedBuffer Buffer;
    std::ostream Out(&Buffer);
    std::ostringstream Err;
    bool SeenEarly = false;
    std::thread Writer([&] {
        const std::string First = "x,\"Bad Level\"\r\n";
        const std::string Rest = "1,\"Amber Lantern\"\r\n1,\"AMBER LANTERN\"\r\n";
        (void)!write(Ends[1], First.data(), First.size());
        SeenEarly = Buffer.WaitFor(":1: level is not a number", 10s);
        (void)!write(Ends[1], Rest.data(), Rest.size());
        close(Ends[1]);
    });
    const int Status = RunCheck({Fifo}, Out, Err);
    Writer.join();
    close(Ends[0]);
    EXPECT_TRUE(SeenEarly) << "the finding of line 1 waited for the end of the input";
    EXPECT_EQ(Status, 1) << Err.str();
    EXPECT_EQ(Buffer.Text(), Fifo + ":1: level is not a number: \"x\"\n" + Fifo +
                                 ":3: repeats line 2: level 1 \"AMBER LANTERN\"\n");
}

// Every line is a finding here, yet nothing of them is kept: the heap in use
// after 200,000 lines is that after 2,000. Spells kept for the repeat test
// cost their names only.
TEST_F(CheckSources, MemoryFollowsTheSpellsKeptNotTheLinesRead) {
    std::string Bytes;
    for (int Line = 0; Line < 200000; ++Line)
        Bytes += Line % 2 == 0 ? "\r\n" : "12,\"Too High\"\r\n";
    Write("faults.dat", Bytes);
    std::size_t Early = 0;
    std::size_t Late = 0;
    long Told = 0;
    const TSpellFileSource File(PathOf("faults.dat"), TSourceKinds::RegularAndPipes);
    ASSERT_TRUE(File.IsReadableFile());
    const std::optional<TReviewSummary> Summary =
        ReviewSpellFile(File, TCasterRules{}, [&](long Line, std::string_view) {
            ++Told;
            if (Line == 2000) Early = HeapInUse();
            if (Line == 200000) Late = HeapInUse();
            return true;
        });
    ASSERT_TRUE(Summary);
    EXPECT_EQ(Summary->Findings, 200000);
    EXPECT_EQ(Told, 200000);
    ASSERT_NE(Early, 0u);
    EXPECT_LT(Late, Early + 64 * 1024)
        << "the review grew by " << (Late - Early) << " bytes over 198,000 lines";
}

}  // namespace
