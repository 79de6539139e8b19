// The menu bar and its boxes, driven by keys and the mouse.
//
// Layout of the test menus: the bar holds " File " at columns 1-6, " Edit "
// at 7-12 and " Help " at 13-18. The File box spans columns 1-17, rows 1-7:
// Open (row 2), Save (3), a line (4), Greyed (5), Exit (6); the text of an
// item starts in column 4 (BoxItemAttr looks at its third letter, never a
// hot letter in these menus). The Edit box starts at column 7: Copy (row 2),
// Paste (3).

#include <gtest/gtest.h>

#include "tests/tv/menus/menu_app.h"
#include "tv/menus/menus.h"

namespace {

using Commands = std::vector<std::uint16_t>;

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override { app_ = MakeTestApp(); }
    TMemoryTerminal& Term() { return app_->Term(); }
    std::uint8_t Selected() { return app_->PaletteAttr(apMenuSelected); }
    std::uint8_t Normal() { return app_->PaletteAttr(apMenuNormal); }
    // The attribute of a letter of an item's text that is not its hot letter.
    std::uint8_t BoxItemAttr(int row) { return Term().AttrAt(6, row); }
    std::uint8_t BarItemAttr(int column) { return Term().AttrAt(column + 1, 0); }

    std::unique_ptr<TTestApp> app_;
};

TEST_F(MenuTest, F10OpensTheBarArrowsWalkAndEnterChooses) {
    Term().Key(kbF10);
    Term().Then([&] {
        EXPECT_EQ(BarItemAttr(2), Selected());
        EXPECT_FALSE(Term().Contains("Open"));  // the bar is active, no box yet
    });
    Term().Key(kbDown);
    Term().Then([&] {
        EXPECT_TRUE(Term().Contains("Open"));
        EXPECT_EQ(BoxItemAttr(2), Selected());
    });
    Term().Key(kbDown);
    Term().Then([&] {
        EXPECT_EQ(BoxItemAttr(2), Normal());
        EXPECT_EQ(BoxItemAttr(3), Selected());
    });
    Term().Key(kbEnter);
    Term().Then([&] {
        EXPECT_FALSE(Term().Contains("Open"));
        EXPECT_EQ(BarItemAttr(2), Normal());
    });
    app_->RunScript();
    EXPECT_TRUE(Term().ScriptDone());
    EXPECT_EQ(app_->Commands, Commands{cmSave});
}

TEST_F(MenuTest, ArrowsWrapSkipLinesAndEscClosesOneLevel) {
    Term().Key(kbF10);
    Term().Key(kbDown);
    Term().Key(kbUp);  // from Open round to Exit
    Term().Then([&] { EXPECT_EQ(BoxItemAttr(6), Selected()); });
    Term().Key(kbUp);
    Term().Key(kbUp);  // Greyed, then over the line to Save
    Term().Then([&] { EXPECT_EQ(BoxItemAttr(3), Selected()); });
    Term().Key(kbRight);
    Term().Then([&] {
        EXPECT_TRUE(Term().Contains("Copy"));
        EXPECT_FALSE(Term().Contains("Open"));
        EXPECT_EQ(BarItemAttr(8), Selected());
    });
    Term().Key(kbRight);
    Term().Key(kbRight);  // past Help round to File
    Term().Then([&] { EXPECT_TRUE(Term().Contains("Open")); });
    Term().Key(kbLeft);  // and back round to Help
    Term().Then([&] { EXPECT_TRUE(Term().Contains("About")); });
    Term().Key(kbEsc);
    Term().Then([&] {
        EXPECT_FALSE(Term().Contains("About"));
        EXPECT_EQ(BarItemAttr(14), Selected());  // the bar stays active
    });
    Term().Key(kbEsc);
    Term().Then([&] { EXPECT_EQ(BarItemAttr(14), Normal()); });
    Term().Key(kbF10);
    Term().Key(kbDown);
    Term().Key(kbF10);  // closes every level at once
    Term().Then([&] {
        EXPECT_FALSE(Term().Contains("Open"));
        EXPECT_EQ(BarItemAttr(2), Normal());
    });
    Term().Type("p");  // with the menu closed a letter is not a menu key
    app_->RunScript();
    EXPECT_TRUE(Term().ScriptDone());
    EXPECT_TRUE(app_->Commands.empty());
}

TEST_F(MenuTest, AltLetterAndHotLetters) {
    Term().Key(kbAltE);
    Term().Then([&] { EXPECT_TRUE(Term().Contains("Paste")); });
    Term().Type("p");
    Term().Key(kbF10);
    Term().Type("h");  // plain letters on the active bar
    Term().Then([&] { EXPECT_TRUE(Term().Contains("About")); });
    Term().Key(kbAltF);  // Alt with a bar letter from inside a box
    Term().Then([&] {
        EXPECT_TRUE(Term().Contains("Open"));
        EXPECT_FALSE(Term().Contains("About"));
    });
    Term().Key(kbAltO);  // Alt with a letter of the open box
    app_->RunScript();
    EXPECT_TRUE(Term().ScriptDone());
    EXPECT_EQ(app_->Commands, (Commands{cmPaste, cmOpen}));
}

TEST_F(MenuTest, MouseClicksDragsAndReleasesOutside) {
    Term().Click(TPoint(8, 0));  // a click on Edit opens its box and leaves it open
    Term().Then([&] {
        EXPECT_TRUE(Term().Contains("Paste"));
        EXPECT_EQ(BarItemAttr(8), Selected());
    });
    Term().Click(TPoint(9, 3));  // Paste
    // Press on File, drag down to Save, release there.
    Term().Press(TPoint(2, 0));
    Term().MoveMouse(TPoint(4, 2));
    Term().MoveMouse(TPoint(4, 3));
    Term().Then([&] { EXPECT_EQ(BoxItemAttr(3), Selected()); });
    Term().Release(TPoint(4, 3));
    // Drag from File over to Edit: its box replaces File's; release on Copy.
    Term().Press(TPoint(2, 0));
    Term().MoveMouse(TPoint(8, 0));
    Term().Then([&] {
        EXPECT_TRUE(Term().Contains("Copy"));
        EXPECT_FALSE(Term().Contains("Open"));
    });
    Term().MoveMouse(TPoint(9, 2));
    Term().Release(TPoint(9, 2));
    // Released away from every menu: nothing chosen, all closed.
    Term().Press(TPoint(2, 0));
    Term().MoveMouse(TPoint(40, 12));
    Term().Release(TPoint(40, 12));
    Term().Then([&] {
        EXPECT_FALSE(Term().Contains("Open"));
        EXPECT_EQ(BarItemAttr(2), Normal());
    });
    // An open box closes at a click outside it.
    Term().Click(TPoint(14, 0));
    Term().Then([&] { EXPECT_TRUE(Term().Contains("About")); });
    Term().Click(TPoint(40, 12));
    Term().Then([&] { EXPECT_FALSE(Term().Contains("About")); });
    app_->RunScript();
    EXPECT_TRUE(Term().ScriptDone());
    EXPECT_EQ(app_->Commands, (Commands{cmPaste, cmSave, cmCopy}));
}

TEST_F(MenuTest, GreyedItemCanBeHighlightedButNotChosen) {
    TView::DisableCommand(cmGreyed);
    Term().Key(kbAltF);
    Term().Then([&] { EXPECT_EQ(BoxItemAttr(5), app_->PaletteAttr(apMenuDisabled)); });
    Term().Key(kbDown);
    Term().Key(kbDown);  // Save, then over the line to Greyed
    Term().Then([&] { EXPECT_EQ(BoxItemAttr(5), app_->PaletteAttr(apMenu + 4)); });
    Term().Key(kbEnter);
    Term().Type("g");
    Term().Click(TPoint(5, 5));
    Term().Then([&] {
        EXPECT_TRUE(Term().Contains("Greyed"));  // still open, nothing chosen
        EXPECT_TRUE(app_->Commands.empty());
        TView::EnableCommand(cmGreyed);  // announced when idle
    });
    Term().Wait(10);
    Term().Then([&] { EXPECT_EQ(BoxItemAttr(5), Selected()); });
    Term().Type("g");
    app_->RunScript();
    EXPECT_TRUE(Term().ScriptDone());
    EXPECT_EQ(app_->Commands, Commands{cmGreyed});
}

TEST_F(MenuTest, BoxHasFrameHintsSeparatorAndShadow) {
    Term().Key(kbAltF);
    Term().Then([&] {
        EXPECT_EQ(Cells(Term(), 1, 1, 17), " ┌─────────────┐ ");
        EXPECT_EQ(Cells(Term(), 1, 2, 17), " │ Open     F3 │ ");
        EXPECT_EQ(Cells(Term(), 1, 4, 17), " ├─────────────┤ ");
        EXPECT_EQ(Cells(Term(), 1, 6, 17), " │ Exit  Alt+X │ ");
        EXPECT_EQ(Cells(Term(), 1, 7, 17), " └─────────────┘ ");
        EXPECT_EQ(Term().AttrAt(18, 3), TView::ShadowAttr);
        EXPECT_EQ(Term().AttrAt(19, 8), TView::ShadowAttr);
        EXPECT_EQ(BarItemAttr(2), Selected());  // the bar item of the open box
    });
    Term().Key(kbEsc);
    Term().Key(kbEsc);
    Term().Then([&] {
        EXPECT_FALSE(Term().Contains("┌"));
        EXPECT_NE(Term().AttrAt(18, 3), TView::ShadowAttr);
    });
    app_->RunScript();
    EXPECT_TRUE(Term().ScriptDone());
}

TEST_F(MenuTest, AStatusKeyWhileAMenuIsOpenClosesItAndRuns) {
    Term().Key(kbAltF);
    Term().Key(kbF2);
    Term().Then([&] { EXPECT_FALSE(Term().Contains("Open")); });
    app_->RunScript();
    EXPECT_EQ(app_->Commands, Commands{cmSave});
}

// The items' own keys work with no menu open, in a help context whose status
// definition does not bind them.
TEST_F(MenuTest, ItemKeyBindingWorksWithNoMenuOpen) {
    auto window = std::make_unique<TWindow>(TRect(5, 3, 40, 12), "Editor", wnNoNumber);
    window->HelpCtx = hcEditor;
    app_->InsertWindow(std::move(window));
    Term().Then([&] { EXPECT_FALSE(Term().Contains("Alt-X")); });
    Term().Key(kbAltX);
    EXPECT_TRUE(app_->RunScript());  // cmQuit ended the run
}

}  // namespace
