// The reader on sources that are no ordinary spell file: a device that never
// ends and a named pipe nobody writes to must give an answer at once.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>

#include "spells/spell_file.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Runs LoadSpellFile on another thread and waits a bounded time, so that a
// hang fails the test instead of stalling the suite.
std::unique_ptr<TSpellList> LoadWithin(const std::string& path, bool& finished) {
    auto pending = std::async(std::launch::async, [path] { return LoadSpellFile(path); });
    finished = pending.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    if (!finished) {
        pending.wait();  // detaching is impossible; the test has failed either way
        return nullptr;
    }
    return pending.get();
}

class ReaderSources : public ::testing::Test {
protected:
    TTempDir temp_{"quillory-reader"};
    std::string dir_ = temp_.Str();
};

}  // namespace

TEST_F(ReaderSources, EndlessDevicesAreNoSpellFiles) {
    for (const char* device : {"/dev/zero", "/dev/urandom", "/dev/null"}) {
        if (!fs::exists(device)) continue;
        bool finished = false;
        EXPECT_EQ(LoadWithin(device, finished), nullptr) << device;
        EXPECT_TRUE(finished) << device << " was read without end";
    }
}

TEST_F(ReaderSources, ANamedPipeWithoutWriterReadsAsEmpty) {
    const std::string pipe = dir_ + "/pipe.dat";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    bool finished = false;
    std::unique_ptr<TSpellList> list = LoadWithin(pipe, finished);
    ASSERT_TRUE(finished) << "opening a pipe without a writer blocked";
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Count, 0);
}

TEST_F(ReaderSources, APipeIsReadToItsEnd) {
    // As a shell hands one over in place of a file name: /dev/fd/N.
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    const std::string bytes = "1,\"Amber Spark\"\r\n2,\"Ember Step\"\r\n";
    ASSERT_EQ(write(ends[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    close(ends[1]);
    bool finished = false;
    std::unique_ptr<TSpellList> list = LoadWithin("/dev/fd/" + std::to_string(ends[0]), finished);
    close(ends[0]);
    ASSERT_TRUE(finished);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Count, 2);
}

TEST_F(ReaderSources, SmallAndLargeFilesReadAlike) {
    // The read block follows the file size; lines across block edges stay whole.
    std::string bytes;
    for (int i = 0; i < 4000; ++i)
        bytes += std::to_string(1 + i % 9) + ",\"Spell " + std::to_string(i) + "\",\"P\",1\r\n";
    for (std::size_t size :
         {std::size_t{0}, std::size_t{30}, std::size_t{4095}, std::size_t{4097}, bytes.size()}) {
        const std::string path = dir_ + "/list.dat";
        const std::string cut = bytes.substr(0, size);
        WriteFile(path, cut);
        std::unique_ptr<TSpellList> list = LoadSpellFile(path);
        ASSERT_NE(list, nullptr);
        // Every complete line (and a cut last line that still names a spell) is a spell.
        int lines = 0;
        for (std::size_t at = cut.find("\r\n"); at != std::string::npos;
             at = cut.find("\r\n", at + 1))
            ++lines;
        const std::size_t tail = cut.rfind("\r\n");
        const std::string last = tail == std::string::npos ? cut : cut.substr(tail + 2);
        const bool lastNamesSpell = last.find(",\"S") != std::string::npos;
        EXPECT_EQ(list->Count, lines + (lastNamesSpell ? 1 : 0)) << size;
    }
}
