// Buttons and labels in a dialog on the desktop.

#include <gtest/gtest.h>

#include <cctype>

#include "tests/support/tv_session.h"
#include "tv/widgets/button.h"
#include "tv/widgets/label.h"

namespace {

using Commands = std::vector<std::uint16_t>;

// A selectable view that may eat the letters typed while it has the focus.
class TFocusable : public TView {
public:
    TFocusable(const TRect& bounds, bool eatsLetters) : TView(bounds), eatsLetters_(eatsLetters) {
        Options |= ofSelectable;
    }
    void HandleEvent(TEvent& event) override {
        TView::HandleEvent(event);
        if (eatsLetters_ && event.What == evKeyDown && std::isalpha(event.KeyDown.CharCode()))
            ClearEvent(event);
    }

private:
    bool eatsLetters_;
};

class ButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        app_ = std::make_unique<TTestProgram>();
        auto dialog = std::make_unique<TDialog>(TRect(10, 4, 60, 16), "Buttons");
        open_ = dialog->Insert(
            std::make_unique<TButton>(TRect(2, 2, 14, 4), "~O~pen", cmOpen, bfNormal));
        save_ = dialog->Insert(
            std::make_unique<TButton>(TRect(16, 2, 28, 4), "~S~ave", cmSave, bfNormal));
        focusable_ = dialog->Insert(std::make_unique<TFocusable>(TRect(2, 6, 20, 7), true));
        app_->InsertWindow(std::move(dialog));
    }
    TMemoryTerminal& Term() { return app_->Term(); }
    // A point on the face of a button, and the cell of its shadow column on
    // the first row ('▄' while the button is up).
    TPoint Face(TButton* b) { return b->MakeGlobal(TPoint(3, 0)); }
    TPoint ShadowCorner(TButton* b) { return b->MakeGlobal(TPoint(b->Size.x - 1, 0)); }

    std::unique_ptr<TTestProgram> app_;
    TButton* open_ = nullptr;
    TButton* save_ = nullptr;
    TFocusable* focusable_ = nullptr;
};

TEST_F(ButtonTest, MousePressCountsOnlyWhenReleasedOnTheButton) {
    const TPoint face = Face(open_);
    const TPoint corner = ShadowCorner(open_);
    const TPoint away = face + TPoint(30, 5);
    Term().Then([&] { EXPECT_EQ(Term().CharAt(corner.x, corner.y), U'▄'); });
    Term().Press(face);
    Term().Then([&] { EXPECT_NE(Term().CharAt(corner.x, corner.y), U'▄'); });  // pressed look
    Term().MoveMouse(away);
    Term().Then([&] { EXPECT_EQ(Term().CharAt(corner.x, corner.y), U'▄'); });  // up again outside
    Term().Release(away);
    Term().Then([&] { EXPECT_TRUE(app_->Commands.empty()); });
    Term().Press(face);
    Term().MoveMouse(away);
    Term().MoveMouse(face);
    Term().Release(face);
    Term().Press(face);
    Term().Release(away);  // released elsewhere with no move in between
    app_->RunScript();
    EXPECT_TRUE(Term().ScriptDone());
    ASSERT_EQ(app_->Commands, Commands{cmOpen});
    EXPECT_EQ(app_->InfoPtrs[0], open_);
}

TEST_F(ButtonTest, HotKeysSpaceAndEnter) {
    Term().Type("s");    // eaten by the focused view: no press
    Term().Key(kbAltS);  // Alt with the letter presses whatever has the focus
    Term().Then([&] { open_->Focus(); });
    Term().Type(" ");
    Term().Key(kbEnter);
    Term().Type("s");  // the focused button ignores it; Save takes it afterwards
    app_->RunScript();
    EXPECT_TRUE(Term().ScriptDone());
    EXPECT_EQ(app_->Commands, (Commands{cmSave, cmOpen, cmOpen, cmSave}));
}

TEST_F(ButtonTest, DisabledCommandGreysTheButtonAndIgnoresPresses) {
    TView::DisableCommand(cmGreyed);
    TButton* greyed = open_->Owner->Insert(
        std::make_unique<TButton>(TRect(30, 2, 42, 4), "~G~rey", cmGreyed, bfNormal));
    focusable_->Focus();
    const TPoint face = Face(greyed);
    Term().Then([&] {
        EXPECT_TRUE(greyed->GetState(sfDisabled));
        EXPECT_EQ(Term().AttrAt(face.x, face.y), greyed->MapColor(4));
    });
    Term().Key(kbAltG);
    Term().Click(face);
    Term().Then([&] {
        EXPECT_TRUE(app_->Commands.empty());
        TView::EnableCommand(cmGreyed);  // announced when idle
    });
    Term().Wait(10);
    Term().Then([&] { EXPECT_EQ(Term().AttrAt(face.x, face.y), greyed->MapColor(1)); });
    Term().Key(kbAltG);
    app_->RunScript();
    EXPECT_TRUE(Term().ScriptDone());
    EXPECT_FALSE(greyed->GetState(sfDisabled));
    EXPECT_EQ(app_->Commands, Commands{cmGreyed});
}

// Remembers the broadcasts its group receives.
class TBroadcastLog : public TView {
public:
    explicit TBroadcastLog(const TRect& bounds) : TView(bounds) { EventMask = evBroadcast; }
    void HandleEvent(TEvent& event) override {
        if (event.What == evBroadcast && event.Message.Command >= cmGreyed) {
            Seen.push_back({event.Message.Command, event.Message.InfoPtr});
        }
    }
    std::vector<std::pair<std::uint16_t, void*>> Seen;
};

TEST_F(ButtonTest, BroadcastAndLeftJustifiedButtons) {
    TGroup* dialog = open_->Owner;
    auto* log = dialog->Insert(std::make_unique<TBroadcastLog>(TRect(40, 8, 41, 9)));
    auto* left = dialog->Insert(std::make_unique<TButton>(TRect(30, 2, 46, 4), "~B~road", cmCopy,
                                                          bfBroadcast | bfLeftJust));
    const TPoint title = left->MakeGlobal(TPoint(2, 0));
    Term().Then([&] { EXPECT_EQ(Cells(Term(), title.x, title.y, 5), "Broad"); });
    Term().Key(kbAltB);
    app_->RunScript();
    EXPECT_TRUE(app_->Commands.empty());  // no evCommand
    ASSERT_EQ(log->Seen.size(), 1u);
    EXPECT_EQ(log->Seen[0].first, cmCopy);
    EXPECT_EQ(log->Seen[0].second, left);
}

// A button's hot letter stands on the background of the bar it is drawn in,
// whatever the button's state, dialog palette and application palette: the
// focused button's bar has a background of its own. In colour the letter
// also differs from the rest of the title.
TEST(ButtonColours, TheHotLetterStandsOnItsOwnBarsBackground) {
    struct Palette {
        int App;
        const char* Name;
    };
    const Palette appPalettes[] = {
        {apColor, "colour"}, {apBlackWhite, "black and white"}, {apMonochrome, "monochrome"}};
    const int dialogPalettes[] = {dpBlueDialog, dpCyanDialog, dpGrayDialog};
    auto app = std::make_unique<TTestProgram>();
    auto owned = std::make_unique<TDialog>(TRect(10, 4, 60, 16), "Buttons");
    TDialog* dialog = owned.get();
    TButton* normal =
        dialog->Insert(std::make_unique<TButton>(TRect(2, 2, 14, 4), "~O~pen", cmOpen, bfNormal));
    TButton* byDefault =
        dialog->Insert(std::make_unique<TButton>(TRect(16, 2, 28, 4), "~A~ccept", cmOK, bfDefault));
    TButton* focused =
        dialog->Insert(std::make_unique<TButton>(TRect(30, 2, 42, 4), "~S~ave", cmSave, bfNormal));
    app->InsertWindow(std::move(owned));
    // The focused button takes the default role; the bfDefault one shows as
    // default again once the focus is on a view that is no button.
    TView* field = dialog->Insert(std::make_unique<TFocusable>(TRect(2, 6, 20, 7), false));
    struct Shown {
        TButton* Button;
        const char* State;
    };
    for (const Palette& palette : appPalettes) {
        for (int dialogPalette : dialogPalettes) {
            app->AppPalette = palette.App;
            dialog->Palette = static_cast<std::uint8_t>(dialogPalette);
            for (bool onField : {false, true}) {
                (onField ? field : static_cast<TView*>(focused))->Select();
                app->ReDraw();
                app->FlushScreen();
                ASSERT_EQ(byDefault->AmDefault, onField);
                ASSERT_EQ(focused->GetState(sfSelected) && focused->GetState(sfActive), !onField);
                std::vector<Shown> shown = {{normal, "normal"}};
                shown.push_back(onField ? Shown{byDefault, "default"} : Shown{focused, "focused"});
                for (const Shown& s : shown) {
                    SCOPED_TRACE(std::string(palette.Name) + " palette, dialog palette " +
                                 std::to_string(dialogPalette) + ", " + s.State + " button");
                    const char hot = s.Button->Title[1];
                    const TPoint row = s.Button->MakeGlobal(TPoint(0, 0));
                    int hotX = -1;
                    for (int x = 1; x < s.Button->Size.x - 1 && hotX < 0; ++x)
                        if (app->Term().CharAt(row.x + x, row.y) == static_cast<char32_t>(hot))
                            hotX = row.x + x;
                    ASSERT_GE(hotX, 0);
                    const std::uint8_t letter = app->Term().AttrAt(hotX, row.y);
                    const std::uint8_t bar = app->Term().AttrAt(hotX + 1, row.y);
                    // The letter differs from its bar, but for a default
                    // button without colour: the dialog range has no entry
                    // left to give it one of its own. Where there is colour
                    // the letter stands on the bar's own background; a
                    // monochrome terminal can mark it only by showing it
                    // unreversed in the reversed bar.
                    const bool defaultWithoutColour =
                        s.Button == byDefault && palette.App != apColor;
                    if (!defaultWithoutColour) {
                        EXPECT_NE(letter, bar)
                            << std::hex << "letter " << int(letter) << ", bar " << int(bar);
                    }
                    if (palette.App != apMonochrome) {
                        EXPECT_EQ(letter & 0x70, bar & 0x70)
                            << std::hex << "letter " << int(letter) << ", bar " << int(bar);
                    }
                }
            }
        }
    }
}

// Enter in a modal dialog presses the default button; a focused button
// takes the default role while it has the focus.
TEST(DefaultButton, EnterPressesTheDefaultOrTheFocusedButton) {
    for (bool focusCancel : {false, true}) {
        SCOPED_TRACE(focusCancel ? "Cancel focused" : "a field focused");
        auto app = std::make_unique<TTestProgram>();
        std::uint16_t result = 0;
        TButton* accept = nullptr;
        TButton* cancel = nullptr;
        app->OnRun = [&] {
            auto dialog = std::make_unique<TDialog>(TRect(10, 4, 50, 14), "Choose");
            accept = dialog->Insert(
                std::make_unique<TButton>(TRect(2, 6, 14, 8), "~A~ccept", cmOK, bfDefault));
            cancel = dialog->Insert(
                std::make_unique<TButton>(TRect(16, 6, 28, 8), "Cancel", cmCancel, bfNormal));
            TView* field = dialog->Insert(std::make_unique<TFocusable>(TRect(2, 2, 20, 3), false));
            (focusCancel ? static_cast<TView*>(cancel) : field)->Select();
            result = app->ExecuteDialog(std::move(dialog), nullptr);
        };
        app->Post(cmRun);
        app->Term().Then([&] {
            EXPECT_EQ(accept->AmDefault, !focusCancel);
            EXPECT_EQ(cancel->AmDefault, focusCancel);
            const TPoint p = accept->MakeGlobal(TPoint(4, 0));
            EXPECT_EQ(app->Term().AttrAt(p.x, p.y),
                      accept->MapColor(focusCancel ? 1 : 2));  // shown as default or not
        });
        app->Term().Key(kbEnter);
        app->RunScript();
        EXPECT_EQ(result, focusCancel ? cmCancel : cmOK);
    }
}

TEST(Label, AltLetterOrClickFocusesTheLinkedControl) {
    auto app = std::make_unique<TTestProgram>();
    auto dialog = std::make_unique<TDialog>(TRect(10, 4, 60, 16), "Labels");
    TView* name = dialog->Insert(std::make_unique<TFocusable>(TRect(12, 2, 30, 3), false));
    TLabel* nameLabel =
        dialog->Insert(std::make_unique<TLabel>(TRect(2, 2, 10, 3), "~N~ame", name));
    TView* city = dialog->Insert(std::make_unique<TFocusable>(TRect(12, 4, 30, 5), false));
    TLabel* cityLabel =
        dialog->Insert(std::make_unique<TLabel>(TRect(2, 4, 10, 5), "~C~ity", city));
    TDialog* shown = static_cast<TDialog*>(app->InsertWindow(std::move(dialog)));
    // Inserted after its link already has the focus.
    TLabel* late = shown->Insert(std::make_unique<TLabel>(TRect(32, 4, 40, 5), "~T~own", city));
    const TPoint nameText = nameLabel->MakeGlobal(TPoint(2, 0));  // the 'a' of " Name"
    TMemoryTerminal& term = app->Term();
    term.Then([&] {
        EXPECT_TRUE(city->GetState(sfFocused));
        EXPECT_TRUE(cityLabel->Light);
        EXPECT_TRUE(late->Light);
        EXPECT_EQ(term.AttrAt(nameText.x, nameText.y), nameLabel->MapColor(1));
    });
    term.Type("n");  // a plain letter is not a label key
    term.Then([&] { EXPECT_TRUE(city->GetState(sfFocused)); });
    term.Key(kbAltN);
    term.Then([&] {
        EXPECT_TRUE(name->GetState(sfFocused));
        EXPECT_TRUE(nameLabel->Light);
        EXPECT_FALSE(cityLabel->Light);
        EXPECT_EQ(term.AttrAt(nameText.x, nameText.y), nameLabel->MapColor(2));
    });
    term.Click(cityLabel->MakeGlobal(TPoint(3, 0)));
    term.Then([&] { EXPECT_TRUE(city->GetState(sfFocused)); });
    app->RunScript();
    EXPECT_TRUE(term.ScriptDone());
}

}  // namespace
