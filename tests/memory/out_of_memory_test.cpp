// A load, an import and a book generation that run out of memory: the user
// is told, what was built is freed, and the master list, the books and the
// screen are as they were. Each case runs in a forked child whose address
// space is limited (RLIMIT_AS) right before the step that needs the memory,
// and raised again once the box shows.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/app_session.h"
#include "tv/base/keys.h"
#include "tv/program/program.h"
#include "views/spell_book_window.h"

namespace {

constexpr int kHugeCount = 1000000;  // about 45 MB of spell file

// A spell file far larger than the room left under the limit, its spells
// spread over the nine levels or all of level 1.
std::string MakeHugeFile(int levels) {
    std::string text;
    text.reserve(static_cast<std::size_t>(kHugeCount) * 48);
    char line[96];
    for (int i = 0; i < kHugeCount; ++i) {
        const int length = std::snprintf(line, sizeof line,
                                         "%d,\"Heap Spell Number %07d\",\"P\",%d,\" \",\"alt\"\r\n",
                                         i % levels + 1, i, i % 500 + 1);
        text.append(line, static_cast<std::size_t>(length));
    }
    return text;
}

const std::string& HugeFile() {
    static const std::string kBytes = MakeHugeFile(9);
    return kBytes;
}

std::size_t AddressSpaceInUse() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    statm >> pages;
    return pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// Lowers the soft limit to what is in use now plus `room`; Raise undoes it.
void LimitAddressSpace(std::size_t room) {
    rlimit limit{};
    getrlimit(RLIMIT_AS, &limit);
    limit.rlim_cur = AddressSpaceInUse() + room;
    setrlimit(RLIMIT_AS, &limit);
}

void RaiseAddressSpace() {
    rlimit limit{};
    getrlimit(RLIMIT_AS, &limit);
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_AS, &limit);
}

// Runs `body` in a child process; its failures are printed there and make
// its exit status 1.
void InChild(const std::function<void()>& body) {
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        body();
        std::fflush(stdout);
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status))
        << "the program died (signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0) << ")";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "see the child's failures above";
}

std::vector<std::string> Names(TSpellList& list) {
    std::vector<std::string> names;
    for (list.First(); list.CurrentSpell() != nullptr; list.Next())
        names.push_back(list.CurrentSpell()->Name);
    return names;
}

TSpellBookWindow* BookWindow() {
    return DeskTop != nullptr ? dynamic_cast<TSpellBookWindow*>(DeskTop->Current) : nullptr;
}

const std::vector<TSpellLine> kMaster = {
    {1, "Amber Spark"}, {1, "Blue Lantern"}, {2, "Ember Step"}, {3, "Iron Tide"}};

}  // namespace

TEST(OutOfMemory, ImportTooLargeLeavesTheBookAndSaysSo) {
    // Rooms that end the read itself (16 and 200 MB here), and the copying
    // into the book after a read that fitted (300 MB here: about two thirds
    // of the spells were in the book when it ran out, and went again).
    HugeFile();  // built once here; every child below shares the copy
    for (const std::size_t room :
         {std::size_t{16} << 20, std::size_t{200} << 20, std::size_t{300} << 20}) {
        SCOPED_TRACE("room " + std::to_string(room >> 20) + " MB");
        InChild([room] {
            TAppSession s;
            s.WriteMasterList(kMaster);
            s.WriteFile("huge.dat", HugeFile());
            TMemoryTerminal& t = s.Term();
            std::vector<std::string> before;
            int masterCount = 0;
            bool told = false;
            t.Key(kbF4);
            t.Key(kbEnter);  // a book of the defaults
            t.Then([&] {
                ASSERT_NE(BookWindow(), nullptr);
                before = Names(*BookWindow()->Book);
                masterCount = s.App().MasterList->Count;
            });
            t.Key(kbAltF);
            t.Type("i");
            t.Type(s.Path("huge.dat"));
            t.Then([&] { LimitAddressSpace(room); });
            t.Key(kbEnter);
            t.Then([&] {
                RaiseAddressSpace();
                told = t.Contains("Not enough memory to read");
                if (told) {
                    EXPECT_TRUE(t.Contains(s.Path("huge.dat"))) << t.Text();
                }
            });
            t.Key(kbEnter);
            t.Then([&] {
                ASSERT_NE(BookWindow(), nullptr) << t.Text();
                const std::vector<std::string> after = Names(*BookWindow()->Book);
                if (told) {
                    EXPECT_EQ(after, before) << "a half import stayed in the book";
                } else {
                    EXPECT_EQ(after.size(), before.size() + kHugeCount)
                        << "neither imported nor told";
                }
                EXPECT_EQ(s.App().MasterList->Count, masterCount);
                std::printf("room %zu MB: %s\n", room >> 20,
                            told ? "told, book unchanged" : "imported");
            });
            s.Quit();
            EXPECT_TRUE(s.Run());
            EXPECT_TRUE(told || room > (std::size_t{100} << 20)) << "a small room never ran out";
        });
    }
}

TEST(OutOfMemory, MasterListTooLargeKeepsTheOldOne) {
    HugeFile();  // built here, so the child only writes it out
    InChild([] {
        TAppSession s;
        s.WriteMasterList(kMaster);
        s.WriteFile("huge.dat", HugeFile());
        TMemoryTerminal& t = s.Term();
        const TSpellList* old = nullptr;
        t.Key(kbAltO);
        t.Type("m");
        t.Type(s.Path("huge.dat"));
        t.Then([&] {
            old = s.App().MasterList.get();
            LimitAddressSpace(std::size_t{16} << 20);
        });
        t.Key(kbEnter);
        t.Then([&] {
            RaiseAddressSpace();
            EXPECT_TRUE(t.Contains("Not enough memory to read")) << t.Text();
            EXPECT_TRUE(t.Contains(s.Path("huge.dat"))) << t.Text();
        });
        t.Key(kbEnter);
        t.Then([&] {
            EXPECT_FALSE(DeskTop->Current != nullptr && DeskTop->Current->GetState(sfModal))
                << t.Text();
            ASSERT_EQ(s.App().MasterList.get(), old);
            EXPECT_EQ(Names(*s.App().MasterList),
                      (std::vector<std::string>{"Amber Spark", "Blue Lantern", "Ember Step",
                                                "Iron Tide"}));
        });
        // With the memory back the same file reads.
        t.Key(kbAltO);
        t.Type("m");
        t.Type(s.Path("huge.dat"));
        t.Key(kbEnter);
        t.Then([&] { EXPECT_EQ(s.App().MasterList->Count, kHugeCount); });
        s.Quit();
        EXPECT_TRUE(s.Run());
    });
}

TEST(OutOfMemory, BookGenerationTooLargeMakesNoWindowAndSaysSo) {
    // A specialist's candidates from a master list of a million level-1
    // spells (the level of the default book) need far more than the room.
    // The list is read on one thread: the heaps of the threads that read
    // it in parts keep address space reserved that the limit, taken from
    // what is in use, would leave to the candidates.
    InChild([] {
        setenv("QUILLORY_THREADS", "1", 1);
        TAppSession s;
        s.WriteFile("SPELLS.DAT", MakeHugeFile(1));
        TMemoryTerminal& t = s.Term();
        t.Key(kbF4);
        t.Key(kbTab);
        t.Key(kbTab);
        t.Key(kbDown);  // an Illusionist
        t.Then([&] {
            ASSERT_EQ(s.App().MasterList->Count, kHugeCount);
            LimitAddressSpace(std::size_t{4} << 20);
        });
        t.Key(kbEnter);
        t.Then([&] {
            RaiseAddressSpace();
            EXPECT_TRUE(t.Contains("Not enough memory to")) << t.Text();
            EXPECT_TRUE(t.Contains("make the spell book")) << t.Text();
        });
        t.Key(kbEnter);
        t.Then([&] {
            EXPECT_EQ(BookWindow(), nullptr) << t.Text();
            EXPECT_EQ(s.App().MasterList->Count, kHugeCount);
        });
        t.Key(kbF4);
        t.Key(kbEnter);
        t.Then([&] { EXPECT_NE(BookWindow(), nullptr) << "no book with the memory back"; });
        s.Quit();
        EXPECT_TRUE(s.Run());
    });
}
