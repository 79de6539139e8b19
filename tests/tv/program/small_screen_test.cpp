// Screens too small for the views, and windows that do not fit the screen.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/support/tv_session.h"
#include "tv/controls/inputline.h"
#include "tv/widgets/button.h"

namespace {

// A dialog with an input line and OK/Cancel along its bottom row.
std::unique_ptr<TDialog> NameDialog(TRect bounds) {
    auto dialog = std::make_unique<TDialog>(bounds, "Name");
    const int w = bounds.Width(), h = bounds.Height();
    dialog->Insert(std::make_unique<TInputLine>(TRect(3, 2, w - 3, 3), 20));
    dialog->Insert(std::make_unique<TButton>(TRect(3, h - 3, 13, h - 1), "O~K~", cmOK, bfDefault));
    dialog->Insert(
        std::make_unique<TButton>(TRect(15, h - 3, 25, h - 1), "Cancel", cmCancel, bfNormal));
    dialog->SelectNext(false);
    return dialog;
}

}  // namespace

TEST(SmallScreen, BelowTheMinimumOneLineShowsUntilTheTerminalGrowsAndNothingIsLost) {
    TTestProgram app;
    app.ProgramName = "Tester";
    app.SetMinimumSize(TPoint(60, 20));
    AddWindow(TRect(30, 8, 70, 24), "Kept");  // reaches past a 40x12 screen
    AddWindow(TRect(2, 2, 30, 10), "Front");
    std::string before;
    app.Term().Then([&] { before = app.Term().Text(); });
    app.Term().Resize(TPoint(40, 12));
    app.Term().Then([&] {
        EXPECT_TRUE(app.TooSmall());
        // Wider than the terminal: the words wrap onto centred lines.
        EXPECT_EQ(app.Term().Line(5), "   Tester needs at least 60×20 (this    ");
        EXPECT_EQ(app.Term().Line(6), "           terminal is 40×12)           ");
        for (int y = 0; y < 12; ++y) {
            if (y != 5 && y != 6) {
                EXPECT_EQ(app.Term().Line(y), std::string(40, ' ')) << "row " << y;
            }
        }
        EXPECT_FALSE(app.Term().CursorVisible());
    });
    app.Term().Resize(TPoint(59, 30));  // tall enough, one column short
    app.Term().Then([&] {
        EXPECT_EQ(app.Term().Line(14),  // the middle row, 52 characters in the middle
                  "   Tester needs at least 60×20 (this terminal is 59×30)    ");
    });
    app.Term().Resize(TPoint(80, 25));
    app.Term().Then([&] {
        EXPECT_FALSE(app.TooSmall());
        EXPECT_EQ(app.Term().Text(), before);  // the same screen, windows where they were
    });
    app.RunScript();
    EXPECT_TRUE(app.Term().ScriptDone());
}

TEST(SmallScreen, KeysAndClicksWhileTooSmallDoNotReachTheHiddenDialog) {
    TTestProgram app;
    app.SetMinimumSize(TPoint(60, 20));
    std::string before;
    app.Term().Then([&] { before = app.Term().Text(); });
    app.Term().Resize(TPoint(40, 12));
    app.Term().Type("typed unseen\r");
    for (std::uint16_t key : {kbEsc, kbTab, kbEnter, kbAltK, kbAltX, kbF10, kbCtrlLeft})
        app.Term().Key(key);
    for (TPoint where : {TPoint(23, 17), TPoint(33, 17), TPoint(21, 4), TPoint(5, 5)})
        app.Term().Click(where);  // OK, Cancel, the close icon on the big screen, anywhere
    app.Term().Wheel(TPoint(10, 3), mwDown);
    app.Term().Resize(TPoint(80, 25));
    app.Term().Then([&] { EXPECT_EQ(app.Term().Text(), before); });
    app.Term().Type("shown");
    app.Term().Key(kbEnter);
    char name[21] = {};
    EXPECT_EQ(app.RunDialog(NameDialog(TRect(20, 3, 60, 20)), name), cmOK);
    EXPECT_STREQ(name, "shown");
    EXPECT_TRUE(app.Term().ScriptDone());
}

TEST(SmallScreen, AProgramStartedTooSmallDrawsItsViewsOnceThereIsRoom) {
    TTestProgram app(TPoint(30, 10));
    app.ProgramName = "T";
    app.SetMinimumSize(TPoint(60, 20));
    AddWindow(TRect(2, 2, 28, 8), "Early");
    app.FlushScreen();
    EXPECT_FALSE(app.Term().Contains("Early"));
    EXPECT_TRUE(app.Term().Contains("needs at least 60×20"));
    app.Term().Resize(TPoint(80, 25));
    app.Term().Then([&] {
        EXPECT_TRUE(app.Term().Contains("Early"));
        EXPECT_EQ(app.Term().CharAt(0, 0), U'░');
    });
    app.RunScript();
    EXPECT_TRUE(app.Term().ScriptDone());
}

TEST(SmallScreen, ADialogThatNoLongerFitsMovesSoItsButtonsStayInView) {
    TTestProgram app;
    app.Term().Resize(TPoint(70, 20));
    app.Term().Then([&] {
        // Centred on 80x25 at (20, 3); 40x19 still fits across, not down:
        // up two rows.
        EXPECT_EQ(app.Term().Find("╔═[■]"), TPoint(20, 1));
        EXPECT_EQ(app.Term().Find("OK").y, 17);
        EXPECT_NE(app.Term().Find("Cancel"), TPoint(-1, -1));
    });
    app.Term().Resize(TPoint(80, 25));
    app.Term().Then([&] { EXPECT_EQ(app.Term().Find("╔═[■]"), TPoint(20, 1)); });  // no jump back
    app.Term().Key(kbEnter);
    auto dialog = NameDialog(TRect(0, 0, 40, 19));
    dialog->Options |= ofCentered;
    EXPECT_EQ(app.RunDialog(std::move(dialog)), cmOK);
    EXPECT_TRUE(app.Term().ScriptDone());
}

TEST(SmallScreen, AWindowIsInsertedWhereItFitsAndKeepsItsPlaceWhenItDoes) {
    struct TCase {
        TRect Asked;
        TPoint Origin;  // on the 80x25 desktop
    };
    const TCase cases[] = {
        {TRect(10, 5, 50, 15), TPoint(10, 5)},    // inside: kept
        {TRect(60, 20, 90, 30), TPoint(50, 15)},  // past the right and bottom: back in
        {TRect(-5, -3, 20, 7), TPoint(0, 0)},     // past the top-left: its corner in view
        {TRect(5, 5, 95, 35), TPoint(0, 0)},      // larger than the screen: top-left kept
    };
    TTestProgram app;
    for (const TCase& c : cases) {
        TWindow* w = AddWindow(c.Asked, "W");
        EXPECT_EQ(w->Origin, c.Origin) << c.Asked.a.x << "," << c.Asked.a.y;
        EXPECT_EQ(w->Size, c.Asked.b - c.Asked.a);
        DeskTop->Delete(w);
    }
    // A view that is no window stays where it was put.
    TView* plain = DeskTop->Insert(std::make_unique<TView>(TRect(70, 20, 90, 30)));
    EXPECT_EQ(plain->Origin, TPoint(70, 20));
}
