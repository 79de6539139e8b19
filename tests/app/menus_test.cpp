// The menu bar, the status line and quitting.

#include "tv/menus/menus.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/support/app_session.h"
#include "tv/program/program.h"
#include "views/commands.h"
#include "views/spell_book_window.h"

namespace {

// Each test here records a whole session of the program before running it. Keys and clicks are
// queued on the session's terminal, with Then callbacks between them that look at the screen, the
// desktop and the command states. The closing Run plays the script in that order, so a callback
// sees what the input queued before it has done. Values that pass from one callback to the next
// live in locals of the test body, which outlast Run. Between them the tests cover the submenus,
// greyed items, and how the status line changes with the focused window or an open menu.
const std::vector<TSpellLine> kSpells = {
    {1, "Ember Step"}, {1, "Glimmer Veil"}, {1, "Quiet Lantern"}};

TEST(MenuBar, ShowsTheFiveSubmenusWithTheirItems) {
    struct Case {
        std::uint16_t Key;
        std::vector<std::string> Items;
    };
    // A label and its shortcut key are separate entries, so the spacing between them in the drawn
    // menu does not matter.
    const std::vector<Case> cases = {
        {kbAltF,
         {"New Spell Book", "F4", "Open Book...", "Save Book", "F2", "Save Book As...",
          "Import Spells", "Export Spells", "Change Dir...", "Dos Shell", "Exit Application",
          "Alt+X"}},
        {kbAltE, {"Undo", "Alt+Backspace", "Redo", "Ctrl+Y"}},
        {kbAltO, {"Toggle Video", "Change Colors", "Get Master List"}},
        {kbAltW,
         {"Cascade", "Next", "F6", "Previous", "F5", "Close", "F3", "List...", "Alt+0",
          "Memorised Spells", "F8"}},
        {kbAltH, {"Keys and Mouse", "F1", "About..."}},
    };
    TAppSession s;
    s.WriteMasterList(kSpells);
    for (const Case& c : cases) {
        s.Term().Key(c.Key);
        // c is captured by reference and read later, during Run. That works because it refers to
        // an element of cases, which lives to the end of the test; looping over copies would leave
        // the callback with a dead reference.
        s.Term().Then([&s, &c] {
            for (const std::string& item : c.Items) EXPECT_TRUE(s.Term().Contains(item)) << item;
        });
        // A single Esc leaves the submenu. An Alt+letter menu takes two to close altogether, as
        // the Escapes counts further down show, so the next Alt key arrives while the menu bar is
        // still active.
        s.Term().Key(kbEsc);
    }
    s.Term().Then(
        [&] { EXPECT_EQ(s.Term().Line(0).substr(0, 40).find("File") != std::string::npos, true); });
    s.Quit();
    EXPECT_TRUE(s.Run());
}

TEST(MenuBar, WindowItemsAreGreyedWhileNoWindowIsOpen) {
    TAppSession s;
    s.WriteMasterList(kSpells);
    s.Term().Key(kbAltW);
    s.Term().Then([&] {
        const TPoint cascade = s.Term().Find("Cascade");
        const TPoint close = s.Term().Find("Close");
        // A negative x means the text was not found. These checks keep AttrAt from being asked
        // about a cell off the screen; an ASSERT that fails in a lambda ends that callback, not
        // the whole test.
        ASSERT_GE(cascade.x, 0);
        ASSERT_GE(close.x, 0);
        EXPECT_NE(s.Term().AttrAt(cascade.x, cascade.y), s.Term().AttrAt(close.x, close.y));
        // The colours are a matter of drawing, so the commands behind the items are asked for
        // their state as well.
        EXPECT_FALSE(TView::CommandEnabled(cmClose));
        EXPECT_FALSE(TView::CommandEnabled(cmNext));
        EXPECT_FALSE(TView::CommandEnabled(cmPrev));
    });
    // Choosing the greyed Close does nothing; the menu stays usable.
    s.Term().Key(kbEnd);
    s.Term().Key(kbEnter);
    s.Term().Key(kbEsc);
    s.Quit();
    EXPECT_TRUE(s.Run());
}

TEST(StatusLine, ShowsTheDefinitionOfTheFocusedView) {
    TAppSession s;
    s.WriteMasterList(kSpells);
    s.Term().Then([&] {
        // Rows count from 0, so 24 is the bottom row of the 25-row screen, where the status line
        // is drawn.
        const std::string line = s.Term().Line(24);
        EXPECT_NE(line.find("F4 New"), std::string::npos) << line;
        EXPECT_NE(line.find("F3 Close"), std::string::npos);
        EXPECT_NE(line.find("alt-X Exit"), std::string::npos);
        EXPECT_EQ(line.find("Delete Spell"), std::string::npos);
    });
    s.Term().Key(kbF4);
    s.Term().Key(kbEnter);  // accept the defaults: a book window opens
    s.Term().Then([&] {
        const std::string line = s.Term().Line(24);
        EXPECT_NE(line.find("F3 Close"), std::string::npos) << line;
        EXPECT_NE(line.find("Del Delete Spell"), std::string::npos);
        EXPECT_NE(line.find("Ins Add Spell"), std::string::npos);
        EXPECT_NE(line.find("F4 New"), std::string::npos);
        // The book window's definition replaces the earlier one instead of adding to it: the Exit
        // item seen before F4 has to be gone.
        EXPECT_EQ(line.find("Exit"), std::string::npos);
    });
    // Alt+X still quits through the menu's own binding.
    s.Quit();
    EXPECT_TRUE(s.Run());
}

TEST(StatusLine, AClickOnExitQuits) {
    TAppSession s;
    s.WriteMasterList(kSpells);
    s.Term().Then([&] {
        const TPoint exit = s.Term().Find("alt-X Exit");
        ASSERT_GE(exit.x, 0);
        // The click is queued from inside the callback because the item's position is known only
        // once the screen is drawn. Two cells to the right still falls within the item's text. No
        // Quit is queued, so the click itself has to end the session.
        s.Term().Click(TPoint(exit.x + 2, exit.y));
    });
    EXPECT_TRUE(s.Run());
}

TEST(StatusLine, F3ClosesTheSelectedWindowAndF5F6SwitchWindows) {
    TAppSession s;
    s.WriteMasterList(kSpells);
    for (int i = 0; i < 2; ++i) {
        s.Term().Key(kbF4);
        s.Term().Key(kbEnter);
    }
    TView* front = nullptr;
    s.Term().Then([&] {
        // The pointer is taken while the program runs, when both windows exist, and is the
        // reference for the two switches below: F6 must move away from it, and F5 must come back
        // to it.
        front = DeskTop->Current;
        EXPECT_TRUE(TView::CommandEnabled(cmClose));
    });
    s.Term().Key(kbF6);
    s.Term().Then([&] { EXPECT_NE(DeskTop->Current, front); });
    s.Term().Key(kbF5);
    s.Term().Then([&] { EXPECT_EQ(DeskTop->Current, front); });
    // Each new book was never kept: Yes lets it go.
    s.Term().Key(kbF3);
    s.Term().Type("y");
    s.Term().Key(kbF3);
    s.Term().Type("y");
    s.Term().Then([&] {
        EXPECT_FALSE(s.Term().Contains("Spell Book"));
        EXPECT_FALSE(TView::CommandEnabled(cmClose));
        // Without a spell window Ins and Del do nothing.
    });
    s.Term().Key(kbIns);
    s.Term().Key(kbDel);
    s.Term().Then([&] { EXPECT_FALSE(s.Term().Contains("Select Spell")); });
    s.Quit();
    EXPECT_TRUE(s.Run());
}

// While a menu runs it is the modal view: the status line shows the menus'
// definition and only its keys work; the window under the menu sees none.
TEST(StatusLine, AMenuOverASpellWindowShowsAndBindsTheMenusDefinition) {
    struct Case {
        const char* How;
        // A function instead of a key code, since one of the ways to open a menu is a mouse click.
        std::function<void(TMemoryTerminal&)> Open;
        int Escapes;  // to close every level that opened
    };
    // Alt+F and the click open the File submenu below the bar, which makes two levels to close.
    // F10 activates just the bar, so one Esc is enough.
    const std::vector<Case> cases = {
        {"Alt+F", [](TMemoryTerminal& t) { t.Key(kbAltF); }, 2},
        {"F10", [](TMemoryTerminal& t) { t.Key(kbF10); }, 1},
        {"a click on File", [](TMemoryTerminal& t) { t.Click(TPoint(2, 0)); }, 2},
    };
    TAppSession s;
    s.WriteMasterList(kSpells);
    for (int i = 0; i < 2; ++i) {  // two windows, so that F5 and F6 could switch
        s.Term().Key(kbF4);
        s.Term().Key(kbEnter);
    }
    TView* front = nullptr;
    int spells = 0;
    // front is captured by reference, so this reads the window the latest callback stored and must
    // not be called before one has set it. The dynamic_cast check below confirms the type that the
    // static_cast takes for granted.
    auto book = [&front] { return static_cast<TSpellBookWindow*>(front)->Book.get(); };
    for (const Case& c : cases) {
        s.Term().Then([&] {
            front = DeskTop->Current;
            ASSERT_NE(dynamic_cast<TSpellBookWindow*>(front), nullptr);
            // Every spell in kSpells is of level 1, so this one count covers the book. It has to
            // be above zero, or a Del that got through to the window would have nothing to remove
            // and would go unnoticed.
            spells = book()->LevelCount[1];
            EXPECT_GT(spells, 0);
            EXPECT_NE(s.Term().Line(24).find("Del Delete Spell"), std::string::npos) << c.How;
        });
        c.Open(s.Term());
        s.Term().Then([&] {
            const std::string line = s.Term().Line(24);
            EXPECT_NE(line.find("F4 New"), std::string::npos) << c.How << ": " << line;
            EXPECT_NE(line.find("alt-X Exit"), std::string::npos) << c.How << ": " << line;
            EXPECT_EQ(line.find("Delete Spell"), std::string::npos) << c.How << ": " << line;
            EXPECT_EQ(line.find("Add Spell"), std::string::npos) << c.How << ": " << line;
        });
        // Each key would leave its own trace if the window received it: Del a changed level count,
        // Ins the Select Spell dialog, F5 or F6 another current window. The next callback looks
        // for all of these, and for the menu still running.
        for (std::uint16_t key : {kbDel, kbIns, kbF5, kbF6}) s.Term().Key(key);
        s.Term().Then([&] {
            EXPECT_NE(TMenuView::Running(), nullptr) << c.How;
            EXPECT_EQ(DeskTop->Current, front) << c.How;
            EXPECT_EQ(book()->LevelCount[1], spells) << c.How;
            EXPECT_FALSE(s.Term().Contains("Select Spell")) << c.How;
            EXPECT_NE(s.Term().Line(24).find("alt-X Exit"), std::string::npos) << c.How;
        });
        for (int i = 0; i < c.Escapes; ++i) s.Term().Key(kbEsc);
        s.Term().Then([&] {
            EXPECT_EQ(TMenuView::Running(), nullptr) << c.How;
            const std::string line = s.Term().Line(24);
            EXPECT_NE(line.find("Del Delete Spell"), std::string::npos) << c.How << ": " << line;
            EXPECT_NE(line.find("Ins Add Spell"), std::string::npos) << c.How << ": " << line;
            EXPECT_EQ(line.find("Exit"), std::string::npos) << c.How << ": " << line;
        });
    }
    // A key of the menus' definition does what it does there: F4 closes the
    // menu and starts a new book.
    s.Term().Key(kbAltF);
    s.Term().Key(kbF4);
    s.Term().Then([&] {
        EXPECT_EQ(TMenuView::Running(), nullptr);
        EXPECT_TRUE(s.Term().Contains("Spell Book Parameters"));
    });
    // Esc drops the parameters dialog without making a book, so the window that was in front
    // before the menu opened must be current again.
    s.Term().Key(kbEsc);
    s.Term().Then([&] { EXPECT_EQ(DeskTop->Current, front); });
    s.Quit();
    EXPECT_TRUE(s.Run());
}

}  // namespace
