// The menu bar, the status line and quitting.

#include <gtest/gtest.h>

#include "views/commands.h"
#include "tests/support/app_session.h"
#include "tv/program/program.h"

namespace {

const std::vector<TSpellLine> kSpells = {{1, "Ember Step"}, {1, "Glimmer Veil"}, {1, "Quiet Lantern"}};

TEST(MenuBar, ShowsTheFourSubmenusWithTheirItems) {
    struct Case {
        std::uint16_t key;
        std::vector<std::string> items;
    };
    const std::vector<Case> cases = {
        {kbAltF, {"New Spell Book", "F4", "Import Spells", "Export Spells", "Change Dir...", "Dos Shell",
                  "Exit Application", "Alt+X"}},
        {kbAltO, {"Toggle Video", "Change Colors", "Get Master List"}},
        {kbAltW, {"Cascade", "Next", "F6", "Previous", "F5", "Close", "F3"}},
        {kbAltH, {"Keys and Mouse", "F1", "About..."}},
    };
    TAppSession s;
    s.WriteMasterList(kSpells);
    for (const Case& c : cases) {
        s.Term().Key(c.key);
        s.Term().Then([&s, &c] {
            for (const std::string& item : c.items) EXPECT_TRUE(s.Term().Contains(item)) << item;
        });
        s.Term().Key(kbEsc);
    }
    s.Term().Then([&] { EXPECT_EQ(s.Term().Line(0).substr(0, 40).find("File") != std::string::npos, true); });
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
        ASSERT_GE(cascade.x, 0);
        ASSERT_GE(close.x, 0);
        EXPECT_NE(s.Term().AttrAt(cascade.x, cascade.y), s.Term().AttrAt(close.x, close.y));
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
        const std::string line = s.Term().Line(24);
        EXPECT_NE(line.find("F4 New"), std::string::npos) << line;
        EXPECT_NE(line.find("F3 Close"), std::string::npos);
        EXPECT_NE(line.find("alt-X Exit"), std::string::npos);
        EXPECT_EQ(line.find("Delete Spell"), std::string::npos);
    });
    s.Term().Key(kbF4);
    s.Term().Key(kbEnter);   // accept the defaults: a book window opens
    s.Term().Then([&] {
        const std::string line = s.Term().Line(24);
        EXPECT_NE(line.find("F3 Close"), std::string::npos) << line;
        EXPECT_NE(line.find("Del Delete Spell"), std::string::npos);
        EXPECT_NE(line.find("Ins Add Spell"), std::string::npos);
        EXPECT_NE(line.find("F4 New"), std::string::npos);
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

}  // namespace
