// The commands the application answers itself and its two services.

#include "views/commands.h"

#include <gtest/gtest.h>

#include "tests/support/app_session.h"
#include "tv/controls/history.h"
#include "tv/program/program.h"
#include "views/file_name_request.h"
#include "views/records.h"
#include "views/spell_book_window.h"

namespace {

// Ashen Mark comes sixth here but first by name within level 1, so a list left in file order shows
// up in SelectSpellService. That test also needs level 5 to stay empty, and GetMasterList counts
// these seven.
const std::vector<TSpellLine> kSpells = {
    {1, "Ember Step"},  {1, "Glimmer Veil"}, {1, "Quiet Lantern"}, {1, "Salt Circle"},
    {1, "Tin Whistle"}, {1, "Ashen Mark"},   {2, "Hollow Gate"}};

// Opens a book with the parameters dialog's defaults.
void NewDefaultBook(TAppSession& s) {
    // Needs a master list: without one F4 asks for a file first, and Enter would go to that
    // dialog.
    s.Term().Key(kbF4);
    s.Term().Key(kbEnter);
}

// Subviews that are not windows are left out, so an index counts windows only. Selecting a window
// changes the order, so each step asks again.
std::vector<TWindow*> Windows() {
    std::vector<TWindow*> windows;
    for (int i = 0; i < DeskTop->SubviewCount(); ++i) {
        if (auto* w = dynamic_cast<TWindow*>(DeskTop->SubviewAt(i))) windows.push_back(w);
    }
    return windows;  // rearmost first
}

// No master list is written here, which is why a dialog is up at the start and has to be closed
// before F4 can be tried.
TEST(NewSpellBook, WithoutAMasterListAsksForOneThenReportsNone) {
    TAppSession s;
    s.Term().Key(kbEsc);  // the start-up dialog
    s.Term().Key(kbF4);
    s.Term().Then([&] { EXPECT_TRUE(s.Term().Contains("Select Master List File")); });
    s.Term().Key(kbEsc);
    s.Term().Then([&] {
        EXPECT_TRUE(s.Term().Contains("No Master List Available"));
        EXPECT_TRUE(s.Term().Contains("Error"));
        // Neither spelling of an OK button may appear in the error box, so it is closed by Esc
        // below.
        EXPECT_FALSE(s.Term().Contains("O K"));
        EXPECT_FALSE(s.Term().Contains("OK"));
    });
    s.Term().Key(kbEsc);
    s.Term().Then([&] {
        EXPECT_FALSE(s.Term().Contains("No Master List Available"));
        // The command has to end with the error and not go on to the parameters of a book that has
        // no spells to draw on.
        EXPECT_FALSE(s.Term().Contains("Spell Book Parameters"));
    });
    s.Quit();
    EXPECT_TRUE(s.Run());
}

TEST(NewSpellBook, TheDefaultsGiveALevelOneGeneralistAtOneOne) {
    TAppSession s;
    s.WriteMasterList(kSpells);
    s.Term().Key(kbF4);
    s.Term().Then([&] { EXPECT_TRUE(s.Term().Contains("Spell Book Parameters")); });
    s.Term().Key(kbEnter);
    s.Term().Then([&] {
        auto* w = dynamic_cast<TSpellBookWindow*>(DeskTop->Current);
        // A failed ASSERT leaves only this lambda; the steps lined up after it, Quit among them,
        // still play, so the session ends.
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->Origin, TPoint(1, 1));
        EXPECT_EQ(w->Book->CasterLevel, 1);
        EXPECT_EQ(w->Book->Intelligence, 12);
        EXPECT_EQ(w->Book->Specialty, 0);
        EXPECT_TRUE(
            s.Term().Contains("Wizard Level: 1   Intelligence: 12   Specialty: Generalist"));
        EXPECT_FALSE(s.Term().Contains("Please Wait"));
    });
    s.Quit();
    EXPECT_TRUE(s.Run());
}

TEST(Cascade, PutsTheWindowsBackToFrontFromOneOneAndKeepsTheSelection) {
    TAppSession s;
    s.WriteMasterList(kSpells);
    s.Term().Key(kbAltW);
    s.Term().Type("c");  // Cascade with no window: nothing happens
    NewDefaultBook(s);
    NewDefaultBook(s);
    s.Term().Then([&] {
        auto w = Windows();
        ASSERT_EQ(w.size(), 2u);
        // The second opened one step down and right of the first.
        EXPECT_EQ(w[0]->Origin, TPoint(1, 1));
        EXPECT_EQ(w[1]->Origin, TPoint(2, 2));
    });
    s.Term().Key(kbAltW);
    s.Term().Type("c");
    s.Term().Then([&] {
        auto w = Windows();
        ASSERT_EQ(w.size(), 2u);
        EXPECT_EQ(w[0]->Origin, TPoint(1, 1));
        // Opening had put this window at (2, 2), and a cascade steps by two, so (3, 3) proves that
        // it ran. The rear window stands at (1, 1) either way and would prove nothing.
        EXPECT_EQ(w[1]->Origin, TPoint(3, 3));
        EXPECT_EQ(DeskTop->Current, w[1]);
    });
    s.Quit();
    EXPECT_TRUE(s.Run());
}

TEST(WindowList, NamesTheWindowsFrontFirstAndEnterSelectsTheOnePicked) {
    TAppSession s;
    s.WriteMasterList(kSpells);
    s.Term().Key(kbAlt0);  // no window: no list
    s.Term().Then([&] { EXPECT_FALSE(s.Term().Contains("Open windows")); });
    NewDefaultBook(s);
    NewDefaultBook(s);
    // Filled in when its step plays and read by later steps, so it has to outlive the lambdas that
    // share it.
    TView* front = nullptr;
    s.Term().Then([&] { front = DeskTop->Current; });
    // Esc leaves the selection alone.
    s.Term().Key(kbAlt0);
    s.Term().Then([&] {
        EXPECT_TRUE(s.Term().Contains("Open windows"));
        EXPECT_TRUE(s.Term().Contains("1  Spell Book"));
        EXPECT_TRUE(s.Term().Contains("2  Spell Book"));
        EXPECT_FALSE(s.Term().Contains("3  Spell Book"));
    });
    s.Term().Key(kbEsc);
    s.Term().Then([&] { EXPECT_EQ(DeskTop->Current, front); });
    // Down to the window behind, then Enter, from the Window menu this time.
    s.Term().Key(kbAltW);
    s.Term().Type("l");
    // The list begins with the front window, so one Down reaches the other of the two.
    s.Term().Key(kbDown);
    s.Term().Key(kbEnter);
    s.Term().Then([&] {
        EXPECT_FALSE(s.Term().Contains("Open windows"));
        auto w = Windows();
        ASSERT_EQ(w.size(), 2u);
        // Compared with the pointer kept earlier, because the pick reorders the windows: w[1] is
        // now the one that was behind.
        EXPECT_NE(DeskTop->Current, front);
        EXPECT_EQ(DeskTop->Current, w[1]);  // brought to the front
    });
    s.Quit();
    EXPECT_TRUE(s.Run());
}

TEST(GetMasterList, CancelKeepsTheOldListAndAnUnreadableFileLeavesNone) {
    TAppSession s;
    s.WriteMasterList(kSpells);
    s.Term().Key(kbAltO);
    s.Term().Type("m");
    s.Term().Then([&] { EXPECT_TRUE(s.Term().Contains("Select Master List File")); });
    s.Term().Key(kbEsc);
    s.Term().Then([&] {
        ASSERT_TRUE(s.App().MasterList);
        EXPECT_EQ(s.App().MasterList->Count, 7);
    });
    s.Term().Key(kbAltO);
    s.Term().Type("m");
    // The test writes no file of this name. Unlike Esc above, the failed load drops the old list
    // instead of falling back on it.
    s.Term().Type("missing.dat\r");
    s.Term().Then([&] { EXPECT_FALSE(s.App().MasterList); });
    s.Quit();
    EXPECT_TRUE(s.Run());
}

TEST(ImportExport, WithoutASpellWindowTellTheUser) {
    const std::vector<std::pair<char, std::string>> cases = {
        {'i', "No spell book available to import into"},
        {'e', "No spell book available to export"},
        {'s', "No spell book available to save"},
        {'a', "No spell book available to save"}};
    // No structured binding: the lambdas capture text, and clang 14 (the
    // one clang-tidy parses with) cannot capture a binding.
    for (const auto& entry : cases) {
        const char letter = entry.first;
        const std::string& text = entry.second;
        // Each case gets a fresh session, so a box left open by one cannot swallow the keys of the
        // next.
        TAppSession s;
        s.WriteMasterList(kSpells);
        s.Term().Key(kbAltF);
        s.Term().Type(std::string(1, letter));
        // The references hold because Run plays this step before the loop body ends.
        s.Term().Then([&s, &text] {
            EXPECT_TRUE(s.Term().Contains(text)) << text;
            EXPECT_TRUE(s.Term().Contains("Information"));
        });
        s.Term().Key(kbEnter);
        s.Term().Then([&s, &text] { EXPECT_FALSE(s.Term().Contains(text)); });
        s.Quit();
        EXPECT_TRUE(s.Run());
    }
}

TEST(ToggleVideo, TwiceReturnsToTheFirstModeAndCascadesEachTime) {
    TAppSession s(TPoint(80, 50));
    s.WriteMasterList(kSpells);
    NewDefaultBook(s);
    std::uint16_t first = 0;
    s.Term().Then([&] {
        first = s.App().ScreenMode;
        EXPECT_TRUE(first & smFont8x8);
        // Moved off (1, 1) first, or the check after the switch would pass without any cascade.
        Windows()[0]->MoveTo(10, 10);
    });
    s.Term().Key(kbAltO);
    s.Term().Type("t");
    s.Term().Then([&] {
        // The exclusive or flips the font bit alone, so this also checks that the other mode bits
        // are unchanged.
        EXPECT_EQ(s.App().ScreenMode, first ^ smFont8x8);
        // Lines count from 0: the bottom row is 24 on a 25-line screen and 49 on a 50-line one,
        // and the status line must follow it.
        EXPECT_NE(s.Term().Line(24).find("F4 New"), std::string::npos);
        EXPECT_EQ(Windows()[0]->Origin, TPoint(1, 1));
        Windows()[0]->MoveTo(10, 10);
    });
    s.Term().Key(kbAltO);
    s.Term().Type("t");
    s.Term().Then([&] {
        EXPECT_EQ(s.App().ScreenMode, first);
        EXPECT_NE(s.Term().Line(49).find("F4 New"), std::string::npos);
        EXPECT_EQ(Windows()[0]->Origin, TPoint(1, 1));
    });
    s.Quit();
    EXPECT_TRUE(s.Run());
}

TEST(ChangeColors, CancelKeepsThePaletteAndStillCascades) {
    TAppSession s;
    s.WriteMasterList(kSpells);
    NewDefaultBook(s);
    std::string before;
    s.Term().Then([&] {
        // A copy, so that a change to the application's palette cannot change what it is compared
        // with.
        before = s.App().GetPalette().Entries();
        Windows()[0]->MoveTo(7, 4);
    });
    s.Term().Key(kbAltO);
    s.Term().Type("c");
    s.Term().Then([&] { EXPECT_TRUE(s.Term().Contains("Desktop")); });
    s.Term().Key(kbEsc);
    s.Term().Then([&] {
        EXPECT_EQ(s.App().GetPalette().Entries(), before);
        // The window was moved to (7, 4), so being back here shows that the cascade runs even when
        // the dialog is cancelled.
        EXPECT_EQ(Windows()[0]->Origin, TPoint(1, 1));
    });
    s.Quit();
    EXPECT_TRUE(s.Run());
}

TEST(About, ShowsTheProgramAndItsDate) {
    TAppSession s;
    s.WriteMasterList(kSpells);
    s.Term().Key(kbAltH);
    s.Term().Type("a");
    s.Term().Then([&] {
        EXPECT_TRUE(s.Term().Contains("Quillory v1.0"));
        EXPECT_TRUE(s.Term().Contains("Created June 1993")) << s.Term().Text();
    });
    s.Term().Key(kbEnter);
    s.Term().Then([&] { EXPECT_FALSE(s.Term().Contains("Quillory v1.0")); });
    s.Quit();
    EXPECT_TRUE(s.Run());
}

TEST(SelectSpellService, AnEmptyLevelOrNoMasterListGivesNil) {
    TAppSession s;
    s.WriteMasterList(kSpells);
    // From here the test calls the service itself. The dialog runs inside Message, which returns
    // once it is closed, so the keys and checks for it are lined up before each call.
    s.Start();
    TSpellQuery query{4, nullptr, 5, 0};  // level 5: no spells
    s.Term().Then([&] { EXPECT_TRUE(s.Term().Contains("Select Spell")); });
    s.Term().Key(kbEnter);
    EXPECT_EQ(Message(&s.App(), evBroadcast, cmSelectSpell, &query), nullptr);
    // EXPECT_EQ takes its arguments by reference, which cannot bind to a packed field. List is
    // filled in even though no spell was chosen.
    TSpellList* const answeredList = query.List;  // a packed field: copy before comparing
    EXPECT_EQ(answeredList, s.App().MasterList.get());

    TSpellQuery level1{0, nullptr, 1, 0};
    s.Term().Key(kbEnter);
    auto* spell = static_cast<TSpell*>(Message(&s.App(), evBroadcast, cmSelectSpell, &level1));
    ASSERT_NE(spell, nullptr);
    // Enter takes the first spell of the level in list order, not in the order of kSpells.
    EXPECT_EQ(spell->Name, "Ashen Mark");

    // No key is lined up this time: with the list gone, the call has to answer without opening a
    // dialog.
    s.App().MasterList.reset();
    TSpellQuery none{0, nullptr, 1, 0};
    EXPECT_EQ(Message(&s.App(), evBroadcast, cmSelectSpell, &none), nullptr);
}

TEST(FileNameService, StartsWithAllFilesAndSharesHistoryOne) {
    // The history outlives a session, so entries from earlier tests would otherwise be counted
    // here.
    ClearHistory();
    TAppSession s;
    s.WriteMasterList(kSpells);
    s.Start();
    TFileNameRequest request{"Export To . . ."};
    s.Term().Then([&] {
        EXPECT_TRUE(s.Term().Contains("Export To . . ."));
        EXPECT_TRUE(s.Term().Contains("*.*"));
    });
    s.Term().Type("first.dat\r");
    auto* name = static_cast<std::string*>(Message(&s.App(), evCommand, cmGetFileName, &request));
    ASSERT_NE(name, nullptr);
    // Only the bare name was typed; the service answers with the full path in the session's
    // directory.
    EXPECT_EQ(*name, s.Path("first.dat"));
    ASSERT_GE(HistoryCount(1), 1);
    EXPECT_NE(HistoryStr(1, 0).find("first.dat"), std::string::npos);

    s.Term().Key(kbEsc);
    EXPECT_EQ(Message(&s.App(), evCommand, cmGetFileName, &request), nullptr);

    // The directory dialog keeps its own list.
    const int filesBefore = HistoryCount(1);
    s.Term().Key(kbAltF);
    s.Term().Type("c");
    s.Term().Then([&] { EXPECT_TRUE(s.Term().Contains("Directory")); });
    s.Term().Type(s.Dir() + "\r");
    s.Quit();
    s.Run();
    // Checked after Run, since the directory dialog's keys play only there. The directory typed
    // must go to list 2 and leave the count of list 1 alone.
    EXPECT_EQ(HistoryCount(1), filesBefore);
    ASSERT_GE(HistoryCount(2), 1);
    EXPECT_EQ(HistoryStr(2, 0), s.Dir());
}

}  // namespace
