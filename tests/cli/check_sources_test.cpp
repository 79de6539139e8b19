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

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <random>
#include <sstream>
#include <streambuf>
#include <thread>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

#include "cli/check_command.h"
#include "cli/file_review.h"
#include "tests/cli/cli_fixture.h"

namespace {

using namespace std::chrono_literals;

using CheckSources = TCliTest;

int RunCheck(std::vector<std::string> words, std::ostream& out, std::ostream& err) {
    std::vector<char*> args;
    for (std::string& word : words) args.push_back(word.data());
    return RunCheckCommand(args, out, err);
}

// What a writer thread can wait for: the text written so far.
class TWatchedBuffer : public std::streambuf {
public:
    bool WaitFor(const std::string& text, std::chrono::milliseconds limit) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, limit,
                                 [&] { return written_.find(text) != std::string::npos; });
    }
    std::string Text() {
        std::lock_guard lock(mutex_);
        return written_;
    }

protected:
    std::streamsize xsputn(const char* bytes, std::streamsize count) override {
        {
            std::lock_guard lock(mutex_);
            written_.append(bytes, static_cast<std::size_t>(count));
        }
        changed_.notify_all();
        return count;
    }
    int_type overflow(int_type byte) override {
        if (byte != traits_type::eof()) {
            const char c = traits_type::to_char_type(byte);
            xsputn(&c, 1);
        }
        return traits_type::not_eof(byte);
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::string written_;
};

std::size_t HeapInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

TEST_F(CheckSources, DevicesAreRefusedAndAPipeWithoutWriterIsEmpty) {
    for (const char* device : {"/dev/zero", "/dev/null"}) {
        if (!std::filesystem::exists(device)) continue;
        const TRunResult result = Run({"check", device});
        EXPECT_EQ(result.Status, 2) << device;
        EXPECT_NE(result.Err.find("is a device"), std::string::npos) << result.Err;
        EXPECT_EQ(result.Out, "");
    }
    ASSERT_EQ(mkfifo(PathOf("nobody.dat").c_str(), 0600), 0);
    const TRunResult result = Run({"check", "nobody.dat"});  // returns at once: no writer, no lines
    EXPECT_EQ(result.Status, 0) << result.Err;
    EXPECT_EQ(result.Out, "");
}

// As `quillory check <(...)` hands it a pipe that has a writer: read to its
// end, and the first finding is out before the writer has finished.
TEST_F(CheckSources, APipeWithAWriterIsReadToItsEndAndFindingsComeAtOnce) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    const std::string fifo = "/dev/fd/" + std::to_string(ends[0]);
    TWatchedBuffer buffer;
    std::ostream out(&buffer);
    std::ostringstream err;
    bool seenEarly = false;
    std::thread writer([&] {
        const std::string first = "x,\"Bad Level\"\r\n";
        const std::string rest = "1,\"Amber Lantern\"\r\n1,\"AMBER LANTERN\"\r\n";
        (void)!write(ends[1], first.data(), first.size());
        seenEarly = buffer.WaitFor(":1: level is not a number", 10s);
        (void)!write(ends[1], rest.data(), rest.size());
        close(ends[1]);
    });
    const int status = RunCheck({fifo}, out, err);
    writer.join();
    close(ends[0]);
    EXPECT_TRUE(seenEarly) << "the finding of line 1 waited for the end of the input";
    EXPECT_EQ(status, 1) << err.str();
    EXPECT_EQ(buffer.Text(), fifo + ":1: level is not a number: \"x\"\n" + fifo +
                                 ":3: repeats line 2: level 1 \"AMBER LANTERN\"\n");
}

// Every line is a finding here, yet nothing of them is kept: the heap in use
// after 200,000 lines is that after 2,000. Spells kept for the repeat test
// cost their names only.
TEST_F(CheckSources, MemoryFollowsTheSpellsKeptNotTheLinesRead) {
    std::string bytes;
    for (int line = 0; line < 200000; ++line)
        bytes += line % 2 == 0 ? "\r\n" : "12,\"Too High\"\r\n";
    Write("faults.dat", bytes);
    std::size_t early = 0;
    std::size_t late = 0;
    long told = 0;
    const TSpellFileSource file(PathOf("faults.dat"), TSourceKinds::RegularAndPipes);
    ASSERT_TRUE(file.IsReadableFile());
    const std::optional<TReviewSummary> summary =
        ReviewSpellFile(file, TCasterRules{}, [&](long line, std::string_view) {
            ++told;
            if (line == 2000) early = HeapInUse();
            if (line == 200000) late = HeapInUse();
            return true;
        });
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->Findings, 200000);
    EXPECT_EQ(told, 200000);
    ASSERT_NE(early, 0u);
    EXPECT_LT(late, early + 64 * 1024)
        << "the review grew by " << (late - early) << " bytes over 198,000 lines";
}

// The findings of a review, one line each as the command writes them.
std::string FindingsOf(const TSpellFileSource& file, const TCasterRules& rules) {
    std::string findings;
    ReviewSpellFile(file, rules, [&](long line, std::string_view reason) {
        findings += std::to_string(line) + ": " + std::string(reason) + "\n";
        return true;
    });
    return findings;
}

// Spell lines whose names tie in the first 15 and 31 bytes and differ in
// case only, with doubled quotes, bad lines and repeats, in no order.
std::string TangledLines(std::size_t count, std::uint32_t seed) {
    std::mt19937 random(seed);
    const char* const stems[] = {"Tamsin's Patient Glimmer",
                                 "Tamsin's Patient Glimmering Lamp",
                                 "Short",
                                 "Fifteen letters",
                                 "Fifteen letterz",
                                 "A \"\"quoted\"\" ward",
                                 "Sixteen letters!"};
    std::string bytes;
    for (std::size_t at = 0; at < count; ++at) {
        const unsigned pick = random() % 100;
        if (pick < 3) {
            bytes += pick == 0 ? "\r\n" : pick == 1 ? "0,\"Level Naught\"\r\n" : "2,\" \"\r\n";
            continue;
        }
        std::string name = stems[random() % std::size(stems)];
        if (random() % 2) name += " " + std::to_string(random() % 40);
        for (char& c : name)
            if (random() % 4 == 0)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        bytes += std::to_string(1 + random() % 3) + ",\"" + name + "\",\"P\",1,\"C\",\"" +
                 (random() % 2 ? "ill" : "nec") + "\"\r\n";
    }
    return bytes;
}

// A regular file is reviewed in two passes, a pipe in one, by different
// tests for a repeat: both must tell the same findings in the same order.
// A file of 8 MiB or more has its first pass read in parts on every core.
TEST_F(CheckSources, ARegularFileAndAPipeGetTheSameFindings) {
    std::string sorted;
    for (int at = 0; at < 5000; ++at)
        sorted += "1,\"Ward " + std::to_string(100000 + at) + "\"\r\n";
    // In order over parts read apart, but for its last line.
    std::string sortedLarge;
    for (int at = 0; at < 600000; ++at)
        sortedLarge += "1,\"Ward of the Long Name " + std::to_string(100000 + at) + "\"\r\n";
    // A repeat next to its first line in the middle of a part, and a file
    // whose halves are each in order but come the wrong way round.
    const std::size_t half = sortedLarge.size() / 2;
    const std::size_t cut = sortedLarge.find('\n', half) + 1;
    const std::size_t lineBefore = sortedLarge.rfind('\n', cut - 2) + 1;
    const std::string repeatedInPart = sortedLarge.substr(0, cut) +
                                       sortedLarge.substr(lineBefore, cut - lineBefore) +
                                       sortedLarge.substr(cut);
    const std::string swappedHalves = sortedLarge.substr(cut) + sortedLarge.substr(0, cut) +
                                      "1,\"Ward of the Long Name 100000\"\r\n";
    // Spells long alike and mostly distinct, out of order, a few repeated:
    // sorted in buckets, with ties beyond the key.
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < sortedLarge.size();) {
        const std::size_t end = sortedLarge.find('\n', at) + 1;
        lines.push_back(sortedLarge.substr(at, end - at));
        at = end;
    }
    for (std::size_t at = 0; at < 500; ++at) lines.push_back(lines[at * 997]);
    std::shuffle(lines.begin(), lines.end(), std::mt19937(9));
    std::string shuffledLarge;
    for (const std::string& line : lines) shuffledLarge += line;
    const std::string cases[] = {shuffledLarge,
                                 repeatedInPart,
                                 swappedHalves,
                                 TangledLines(6000, 1),
                                 TangledLines(60, 2),
                                 sorted + "1,\"WARD 100000\"\r\n",
                                 sorted + "\r\n1,\"ward 104999\"\r\n",
                                 std::string(3000, 'x') + "\r\n" + TangledLines(200, 3),
                                 TangledLines(400000, 4),
                                 sortedLarge + "1,\"WARD of the long name 400000\"\r\n"};
    TCasterRules rules;
    rules.CasterLevel = 3;
    for (const std::string& bytes : cases) {
        Write("tangled.dat", bytes);
        for (const TCasterRules& each : {TCasterRules{}, rules}) {
            const TSpellFileSource file(PathOf("tangled.dat"), TSourceKinds::RegularAndPipes);
            ASSERT_TRUE(file.CanRewind());
            const std::string fromFile = FindingsOf(file, each);
            int ends[2];
            ASSERT_EQ(pipe(ends), 0);
            std::thread writer([&] {
                (void)!write(ends[1], bytes.data(), bytes.size());
                close(ends[1]);
            });
            const TSpellFileSource pipeSource("/dev/fd/" + std::to_string(ends[0]),
                                              TSourceKinds::RegularAndPipes);
            ASSERT_FALSE(pipeSource.CanRewind());
            const std::string fromPipe = FindingsOf(pipeSource, each);
            writer.join();
            close(ends[0]);
            // Where they part, not the whole of a large file's findings.
            const auto [inFile, inPipe] =
                std::mismatch(fromFile.begin(), fromFile.end(), fromPipe.begin(), fromPipe.end());
            EXPECT_TRUE(inFile == fromFile.end() && inPipe == fromPipe.end())
                << "file: " << std::string(inFile, fromFile.end()).substr(0, 200)
                << "\npipe: " << std::string(inPipe, fromPipe.end()).substr(0, 200);
            EXPECT_NE(fromFile.find("repeats line"), std::string::npos);
        }
    }
    // A large file in order has nothing to tell, read once in parts.
    Write("sorted.dat", sortedLarge);
    const TSpellFileSource file(PathOf("sorted.dat"), TSourceKinds::RegularAndPipes);
    EXPECT_EQ(FindingsOf(file, TCasterRules{}), "");
}

}  // namespace
