// The desktop kept between runs: quit, start again, find it as it was.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "app/desktop_keeper.h"
#include "app/desktop_state.h"
#include "spells/book_file.h"
#include "tests/support/app_session.h"
#include "views/commands.h"
#include "views/day_window.h"
#include "views/level_buttons.h"
#include "views/spell_book_window.h"

namespace {

const std::vector<TSpellLine> kSpells = {
    {1, "Ember Step"}, {1, "Glimmer Veil"}, {2, "Hollow Gate"}, {3, "Copper Rain"}};

std::vector<TSpellBookWindow*> BookWindows() {
    std::vector<TSpellBookWindow*> windows;
    for (int i = DeskTop->SubviewCount() - 1; i >= 0; --i)
        if (auto* w = dynamic_cast<TSpellBookWindow*>(DeskTop->SubviewAt(i))) windows.push_back(w);
    return windows;  // the front first
}

// Two runs of the program over one state folder.
class KeptDesktop : public ::testing::Test {
protected:
    std::filesystem::path state_ =
        std::filesystem::temp_directory_path() / ("quillory-kept-" + std::to_string(getpid()));
    void TearDown() override { std::filesystem::remove_all(state_); }
    TKeptPlaces Places(bool restore = true) const { return {state_.string(), "", restore}; }

    // A run that starts over the state folder (restoring the desktop, or
    // not), calls See on the first screen and quits: whether it ran.
    bool RunSeeing(const std::function<void()>& see, bool restore = true) const {
        TAppSession s;
        s.WriteMasterList(kSpells);
        s.Term().Then(see);
        s.Term().Key(kbAltX);
        s.Start(std::nullopt, Places(restore));
        return s.Run();
    }

    // A first run: two books, the front one moved and showing level 2; quits.
    void MakeDesktop() {
        TAppSession s;
        s.WriteMasterList(kSpells);
        s.Term().Key(kbF4);
        s.Term().Key(kbEnter);
        s.Term().Key(kbF4);
        s.Term().Key(kbEnter);
        s.Term().Then([] {
            TSpellBookWindow* front = BookWindows().front();
            front->MoveTo(9, 4);
            const std::uint16_t second = 1;
            front->LevelButtons->SetData(&second);
        });
        s.Term().Key(kbAltX);
        s.Start(std::nullopt, Places());
        ASSERT_TRUE(s.Run());
    }
};

TEST_F(KeptDesktop, QuittingAndStartingAgainBringsTheWindowsBack) {
    MakeDesktop();
    EXPECT_TRUE(RunSeeing([] {
        const std::vector<TSpellBookWindow*> windows = BookWindows();
        ASSERT_EQ(windows.size(), 2u);
        EXPECT_EQ(windows[0]->Origin, TPoint(9, 4));
        EXPECT_EQ(windows[0]->LevelButtons->SelectedLevel(), 2);
        EXPECT_EQ(windows[1]->LevelButtons->SelectedLevel(), 1);
        // Never saved: closing still asks.
        EXPECT_TRUE(windows[0]->HoldsUnkeptSpells());
    }));
}

TEST_F(KeptDesktop, NoRestoreStartsEmptyAndKeepsTheDesktopForLater) {
    MakeDesktop();
    EXPECT_TRUE(RunSeeing([] { EXPECT_TRUE(BookWindows().empty()); }, false));
    EXPECT_TRUE(RunSeeing([] { EXPECT_EQ(BookWindows().size(), 2u); }));
}

TEST_F(KeptDesktop, AGoneOrDamagedBookIsNamedOnceAndTheRestComeBack) {
    MakeDesktop();
    std::vector<std::filesystem::path> books;
    for (const auto& entry : std::filesystem::directory_iterator(state_))
        if (entry.path().extension() == ".qbk") books.push_back(entry.path());
    ASSERT_EQ(books.size(), 2u);
    std::sort(books.begin(), books.end());
    std::filesystem::remove(books[0]);
    // A third window whose book is no book at all.
    std::ofstream(state_ / "book-1-9.qbk") << "not a book\n";
    std::ofstream(state_ / "desktop", std::ios::app)
        << "window = book\nunsaved = book-1-9.qbk\nplace = 500 -40 69 18\n";
    TAppSession s;
    s.WriteMasterList(kSpells);
    s.Term().Then([&] {
        EXPECT_TRUE(s.Term().Contains("Left out of the desktop"));
        EXPECT_EQ(BookWindows().size(), 1u);
    });
    s.Term().Key(kbEnter);
    s.Term().Then([&] { EXPECT_FALSE(s.Term().Contains("Left out of the desktop")); });
    s.Term().Key(kbAltX);
    s.Start(std::nullopt, Places());
    EXPECT_TRUE(s.Run());
}

// A day window comes back with its book, in its place among the windows,
// whether it stood in front of its book or behind it.
TEST_F(KeptDesktop, DayWindowsComeBackWithTheirBooks) {
    // Front first: what the desktop holds, each day window by its book's place.
    const auto layout = [] {
        std::vector<std::string> shown;
        std::vector<TSpellBookWindow*> books = BookWindows();
        for (int i = DeskTop->SubviewCount() - 1; i >= 0; --i) {
            TView* view = DeskTop->SubviewAt(i);
            if (auto* day = dynamic_cast<TDayWindow*>(view)) {
                const auto at = std::find(books.begin(), books.end(), day->BookWindow);
                shown.push_back("day of " + std::to_string(at - books.begin()) + " at " +
                                std::to_string(day->Origin.x) + "," +
                                std::to_string(day->Origin.y) + " level " +
                                std::to_string(day->Level()));
            } else if (dynamic_cast<TSpellBookWindow*>(view) != nullptr) {
                shown.push_back("book");
            }
        }
        return shown;
    };
    std::vector<std::string> before;
    {
        TAppSession s;
        s.WriteMasterList(kSpells);
        s.Term().Key(kbF4);
        s.Term().Key(kbEnter);
        s.Term().Key(kbF8);
        s.Term().Key(kbAltR);  // Memorise Random: the one level-1 place
        s.Term().Key(kbSpace);
        s.Term().Key(kbF4);
        s.Term().Key(kbEnter);
        s.Term().Key(kbF8);
        s.Term().Then([&] {
            // The second book to the front: its day stands behind it.
            BookWindows().back()->Select();
            BookWindows().front()->Select();
            before = layout();
        });
        s.Term().Key(kbAltX);

        s.Start(std::nullopt, Places());
        ASSERT_TRUE(s.Run());
    }
    // The first book in front with its day behind it, the second with its
    // day in front of it.
    ASSERT_EQ(before.size(), 4u);
    EXPECT_EQ(before[0], "book");
    EXPECT_EQ(before[3].substr(0, 8), "day of 0");
    TAppSession s;
    s.WriteMasterList(kSpells);
    s.Term().Then([&] {
        EXPECT_EQ(layout(), before);
        // The first book's day kept its cast mark.
        const TSpellBookWindow* first = BookWindows().front();
        ASSERT_EQ(first->Memorised.size(), 1u);
        EXPECT_TRUE(first->Memorised[0].Cast);
        ASSERT_NE(first->DayWindow, nullptr);
        EXPECT_EQ(first->DayWindow->CountLine(), "1 of 1 memorised, 1 cast");
    });
    s.Term().Key(kbAltX);

    s.Start(std::nullopt, Places());
    EXPECT_TRUE(s.Run());
}

TEST_F(KeptDesktop, AWindowFarOffScreenComesBackInside) {
    MakeDesktop();
    std::string text;
    {
        std::ifstream in(state_ / "desktop");
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::size_t place = text.find("place = 9 4");
    ASSERT_NE(place, std::string::npos);
    text.replace(place, 11, "place = 9000 -9000");
    std::ofstream(state_ / "desktop") << text;
    EXPECT_TRUE(RunSeeing([] {
        TSpellBookWindow* front = BookWindows().front();
        EXPECT_EQ(front->Origin.x + front->Size.x, DeskTop->Size.x);
        EXPECT_EQ(front->Origin.y, 0);
    }));
}

TEST_F(KeptDesktop, AnUnwritableFolderIsToldOnceAndTheProgramStillQuits) {
    std::ofstream(state_.string()) << "a file where the folder would be\n";
    TAppSession s;
    s.WriteMasterList(kSpells);
    s.Term().Key(kbF4);
    s.Term().Key(kbEnter);
    s.Term().Key(kbAltX);
    s.Term().Then([&] { EXPECT_TRUE(s.Term().Contains("Could not keep the desktop in")); });
    s.Term().Key(kbEnter);
    s.Start(std::nullopt, Places());
    EXPECT_TRUE(s.Run());
    std::filesystem::remove(state_);
}

TEST_F(KeptDesktop, AnEndingSignalKeepsTheDesktopFromTheEventLoop) {
    TAppSession s;
    s.WriteMasterList(kSpells);
    s.Term().Key(kbF4);
    s.Term().Key(kbEnter);
    s.Term().End(SIGTERM);
    s.Term().Then([&] {
        EXPECT_TRUE(std::filesystem::exists(state_ / "desktop"));
        EXPECT_FALSE(s.Term().Contains("Quit anyway"));
    });
    s.Term().Key(kbAltX);
    s.Start(std::nullopt, Places());
    EXPECT_TRUE(s.Run());
}

// A book exported since its last change comes back kept, asking nothing at
// close; one saved, then changed and exported, comes back with its change
// though its file lacks it.
TEST_F(KeptDesktop, AnExportedBookComesBackKeptWithItsChanges) {
    const std::string saved =
        (state_.parent_path() / (state_.filename().string() + ".qbk")).string();
    int changedCount = 0;
    {
        TAppSession s;
        s.WriteMasterList(kSpells);
        s.Term().Key(kbF4);
        s.Term().Key(kbEnter);
        s.Term().Key(kbAltF);
        s.Term().Type("e");
        s.Term().Type("first.dat\r");
        s.Term().Key(kbF4);
        s.Term().Key(kbEnter);
        s.Term().Key(kbF2);
        s.Term().Type(saved + "\r");
        s.Term().Key(kbDel);
        s.Term().Key(kbAltF);
        s.Term().Type("e");
        s.Term().Type("second.dat\r");
        s.Term().Then([&] {
            const std::vector<TSpellBookWindow*> windows = BookWindows();
            ASSERT_EQ(windows.size(), 2u);
            EXPECT_EQ(windows[0]->FileName(), saved);
            EXPECT_FALSE(windows[0]->StandsAsInFile());
            changedCount = windows[0]->Book->Count;
            EXPECT_FALSE(windows[0]->HoldsUnkeptSpells());
            EXPECT_FALSE(windows[1]->HoldsUnkeptSpells());
            EXPECT_TRUE(s.Exists("first.dat") && s.Exists("second.dat"));
        });
        s.Term().Key(kbAltX);
        s.Start(std::nullopt, Places());
        ASSERT_TRUE(s.Run());
    }
    ASSERT_GT(changedCount, 0);
    ASSERT_LT(changedCount, ReadBookFile(saved).Spells->Count) << "the change is not in the file";
    TAppSession s;
    s.WriteMasterList(kSpells);
    s.Term().Then([&] {
        const std::vector<TSpellBookWindow*> windows = BookWindows();
        ASSERT_EQ(windows.size(), 2u);
        EXPECT_EQ(windows[0]->Book->Count, changedCount);
        EXPECT_EQ(windows[0]->FileName(), saved);
        EXPECT_FALSE(windows[0]->StandsAsInFile());
        for (TSpellBookWindow* window : windows) EXPECT_FALSE(window->HoldsUnkeptSpells());
    });
    s.Term().Key(kbAltX);
    s.Start(std::nullopt, Places());
    EXPECT_TRUE(s.Run());
    std::filesystem::remove(saved);
}

// A process killed at any moment of writing the desktop leaves the old one
// or the new one, each with every book it names whole.
TEST_F(KeptDesktop, AWriterKilledAnyTimeLeavesTheOldDesktopOrTheNew) {
    constexpr int kBigBook = 2000;
    TAppSession s;
    s.WriteMasterList(kSpells);
    s.Term().Key(kbF4);
    s.Term().Key(kbEnter);
    s.Term().Key(kbF4);
    s.Term().Key(kbEnter);
    s.Term().Then([&] {
        // A large book, so that a kill often lands inside its writing.
        TSpellList& book = *BookWindows().front()->Book;
        for (int i = 0; i < kBigBook; ++i)
            book.InsertSpell(
                TSpell::Make(1 + i % 9, "Spell " + std::to_string(i), 'P', i, 'C', "alt"));
        const int bigCount = book.Count;
        const int smallCount = BookWindows().back()->Book->Count;
        BookWindows().front()->MoveTo(3, 2);  // as the writer below puts it at level 1
        ASSERT_TRUE(SaveDesktop(*Application, state_.string()));
        for (int round = 0; round < 40; ++round) {
            const pid_t child = fork();
            if (child == 0) {
                // Each writing moves the front window and shows another
                // level, so that a desktop and the books it names must match.
                for (std::uint16_t i = 0;; ++i) {
                    TSpellBookWindow* front = BookWindows().front();
                    const std::uint16_t level = i % 2;
                    front->MoveTo(level == 0 ? 3 : 7, 2);
                    front->LevelButtons->SetData(&level);
                    (void)SaveDesktop(*Application, state_.string());
                }
            }
            usleep(static_cast<useconds_t>(2000 + round % 20 * 3100));
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
            SCOPED_TRACE("round " + std::to_string(round));
            std::ifstream in(state_ / "desktop");
            const std::string text{std::istreambuf_iterator<char>(in), {}};
            const TDesktopStateRead read = ParseDesktopState(text);
            EXPECT_TRUE(read.BadLines.empty());
            ASSERT_EQ(read.State.Windows.size(), 2u);
            const TWindowState& front = read.State.Windows[0];
            EXPECT_EQ(front.Place.X, front.ShownLevel == 1 ? 3 : 7);
            for (std::size_t i = 0; i < 2; ++i) {
                const TWindowState& window = read.State.Windows[i];
                const TBookFileLoad load = ReadBookFile((state_ / window.Unsaved).string());
                ASSERT_TRUE(load.IsBook());
                EXPECT_EQ(load.Spells->Count, i == 0 ? bigCount : smallCount);
                EXPECT_EQ(load.Header.ShownLevel, window.ShownLevel);
            }
        }
    });
    s.Term().Key(kbAltX);
    s.Start(std::nullopt, Places());
    EXPECT_TRUE(s.Run());
}

TEST(CloseAll, ClosesEveryWindowAskingForChangedOnes) {
    TAppSession s;
    s.WriteMasterList(kSpells);
    for (int i = 0; i < 3; ++i) {
        s.Term().Key(kbF4);
        s.Term().Key(kbEnter);
    }
    s.Term().Key(kbAltW);
    s.Term().Type("a");
    // Each book holds unkept spells: keep the first one asked about, let two go.
    s.Term().Then([&] { EXPECT_TRUE(s.Term().Contains("anyway?")); });
    s.Term().Type("n");
    s.Term().Type("y");
    s.Term().Type("y");
    s.Term().Then([] { EXPECT_EQ(BookWindows().size(), 1u); });
    s.Quit();
    EXPECT_TRUE(s.Run());
}

// Close All takes a book's day window along with the book, even when the day
// stood behind a window whose question came after.
TEST(CloseAll, ABooksDayWindowGoesWithIt) {
    TAppSession s;
    s.WriteMasterList(kSpells);
    s.Term().Key(kbF4);
    s.Term().Key(kbEnter);
    s.Term().Key(kbF8);
    s.Term().Key(kbF4);
    s.Term().Key(kbEnter);
    // Front first: the first book, the second, the first's day.
    s.Term().Then([] { BookWindows().back()->Select(); });
    s.Term().Key(kbAltW);
    s.Term().Type("a");
    s.Term().Type("y");
    s.Term().Type("y");
    s.Term().Then([] { EXPECT_EQ(DeskTop->Current, nullptr); });
    s.Quit();
    EXPECT_TRUE(s.Run());
}

}  // namespace
