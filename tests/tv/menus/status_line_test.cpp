// The status line: definitions by help context, keys turned into commands
// before any view sees them, clicks on items.

#include <gtest/gtest.h>

#include "tests/tv/menus/menu_app.h"
#include "tv/menus/statusline.h"

namespace {

using Commands = std::vector<std::uint16_t>;

// A view that takes every key it is offered and remembers it.
class TKeyEater : public TView {
public:
    explicit TKeyEater(const TRect& bounds) : TView(bounds) { Options |= ofSelectable; }
    void HandleEvent(TEvent& event) override {
        TView::HandleEvent(event);
        if (event.What == evKeyDown) {
            Keys.push_back(event.KeyDown.KeyCode);
            ClearEvent(event);
        }
    }
    std::vector<std::uint16_t> Keys;
};

class StatusLineTest : public ::testing::Test {
protected:
    void SetUp() override { app_ = MakeTestApp(); }
    TMemoryTerminal& Term() { return app_->Term(); }
    const int bottom_ = 24;

    // A window with the editor's help context whose only view eats keys.
    TKeyEater* OpenEditor() {
        auto window = std::make_unique<TWindow>(TRect(5, 3, 40, 12), "Editor", wnNoNumber);
        window->HelpCtx = hcEditor;
        TKeyEater* eater = window->Insert(std::make_unique<TKeyEater>(TRect(1, 1, 10, 3)));
        app_->InsertWindow(std::move(window));
        return eater;
    }

    std::unique_ptr<TTestApp> app_;
};

TEST_F(StatusLineTest, ShowsTheDefinitionOfTheFocusedHelpContext) {
    Term().Then([&] {
        EXPECT_EQ(Term().Line(bottom_).substr(0, 20), " F2 Save  Alt-X Exit");
        // "~F2~": the key in the shortcut colour, the rest in the normal one.
        EXPECT_EQ(Term().AttrAt(1, bottom_), app_->PaletteAttr(apMenuShortcut));
        EXPECT_EQ(Term().AttrAt(4, bottom_), app_->PaletteAttr(apMenuNormal));
        OpenEditor();
    });
    Term().Wait(10);
    Term().Then([&] {
        // The hidden F6 item takes no room.
        EXPECT_EQ(Term().Line(bottom_).substr(0, 18), " F5 Zoom  F7 Grey ");
        EXPECT_FALSE(Term().Contains("Save"));
        ASSERT_NE(StatusLine->CurrentDef(), nullptr);
        EXPECT_EQ(StatusLine->CurrentDef()->Min, hcEditor);
    });
    app_->RunScript();
    EXPECT_TRUE(Term().ScriptDone());
}

TEST_F(StatusLineTest, KeysOfTheShownDefinitionBecomeCommandsBeforeAnyView) {
    TKeyEater* eater = OpenEditor();
    Term().Key(kbF5);
    Term().Key(kbF6);  // hidden item
    Term().Key(kbF2);  // bound only by the other definition: the view gets it
    app_->RunScript();
    EXPECT_EQ(app_->Commands, (Commands{cmZoomIt, cmHidden}));
    EXPECT_EQ(eater->Keys, std::vector<std::uint16_t>{kbF2});
}

TEST_F(StatusLineTest, HiddenKeyDoesNothingInTheOtherDefinition) {
    Term().Key(kbF6);
    Term().Key(kbF2);
    app_->RunScript();
    EXPECT_EQ(app_->Commands, Commands{cmSave});
}

TEST_F(StatusLineTest, ClickOnAnItemSendsItsCommandOnRelease) {
    Term().Press(TPoint(3, bottom_));
    Term().Then([&] { EXPECT_EQ(Term().AttrAt(4, bottom_), app_->PaletteAttr(apMenuSelected)); });
    Term().Release(TPoint(3, bottom_));
    // Pressed on an item but released on another: nothing.
    Term().Press(TPoint(3, bottom_));
    Term().MoveMouse(TPoint(14, bottom_));
    Term().Release(TPoint(14, bottom_));
    Term().Then([&] { EXPECT_EQ(app_->Commands, Commands{cmSave}); });
    Term().Click(TPoint(14, bottom_));  // "Alt-X Exit"
    EXPECT_TRUE(app_->RunScript());
    EXPECT_EQ(app_->Commands, Commands{cmSave});
}

TEST_F(StatusLineTest, DisabledCommandIsGreyedAndDoesNotFire) {
    TView::DisableCommand(cmGreyed);
    OpenEditor();
    Term().Then([&] { EXPECT_EQ(Term().AttrAt(13, bottom_), app_->PaletteAttr(apMenuDisabled)); });
    Term().Key(kbF7);
    Term().Click(TPoint(13, bottom_));
    app_->RunScript();
    EXPECT_TRUE(app_->Commands.empty());
    TView::EnableCommand(cmGreyed);
}

}  // namespace
