// Message boxes: titles by kind, buttons by flag, answers by key, hot letter
// and click; the text shown as it stands.

#include <gtest/gtest.h>

#include "tests/support/tv_session.h"
#include "tv/widgets/msgbox.h"

namespace {

// Runs message boxes on an in-memory terminal and checks the command they return, the text on
// screen and the bounds computed for them. A screen test puts its MessageBox call in OnRun, posts
// cmRun to start it, and queues keys and Then checks; RunScript plays that queue while the box
// waits for input. The captured result is therefore worth reading only after RunScript returns.
// BoxCase rows pair flags with the expected look and one way of answering, whereas the bounds test
// calls MessageBoxBounds directly and needs no program.
enum class TAnswer { Enter, TabEnter, Letter, AltLetter, ClickText, Esc };

struct BoxCase {
    const char* Name;
    std::uint16_t Flags;
    const char* Title;
    std::vector<const char*> Buttons;  // as shown, in order
    TAnswer Answer;
    const char* Detail;  // the letter to type or the button text to click
    std::uint16_t Expected;
};

class MessageBoxKinds : public ::testing::TestWithParam<BoxCase> {};

TEST_P(MessageBoxKinds, ShowsTitleAndButtonsAndReturnsTheAnswer) {
    const BoxCase& c = GetParam();
    auto app = std::make_unique<TTestProgram>();
    TMemoryTerminal& term = app->Term();
    // Overwritten only when MessageBox returns, so a box that never closes leaves 0xFFFF for the
    // comparison with Expected.
    std::uint16_t result = 0xFFFF;
    app->OnRun = [&] { result = MessageBox("Something happened", c.Flags); };
    app->Post(cmRun);
    term.Then([&] {
        EXPECT_TRUE(term.Contains(std::string(" ") + c.Title + " ")) << term.Text();
        EXPECT_TRUE(term.Contains("Something happened"));
        // Find reports absent text as x = -1, so starting here lets the first button stand at any
        // column while each later one must lie further right.
        int lastX = -1;
        for (const char* button : c.Buttons) {
            TPoint at = term.Find(button);
            // ASSERT leaves this lambda only; a missing button thus also skips the switch below
            // and no answer is queued.
            ASSERT_NE(at.x, -1) << button << "\n" << term.Text();
            EXPECT_GT(at.x, lastX) << "buttons in order";
            lastX = at.x;
        }
        // Held as std::string so that == below compares characters; two const char* would compare
        // addresses. A row without buttons has all four captions checked for absence.
        for (std::string other : {"Yes", "No", "OK", "Cancel"}) {
            bool listed = false;
            for (const char* button : c.Buttons) listed |= other == button;
            if (!listed) {
                EXPECT_FALSE(term.Contains(other + " ")) << other << "\n" << term.Text();
            }
        }
        // The answer is queued from inside the check because a click needs the caption's position,
        // which is known only once the box is drawn.
        switch (c.Answer) {
            case TAnswer::Enter:
                term.Key(kbEnter);
                break;
            case TAnswer::TabEnter:
                term.Key(kbTab);
                term.Key(kbEnter);
                break;
            case TAnswer::Letter:
                term.Type(c.Detail);
                break;
            case TAnswer::AltLetter:
                term.Key(GetAltCode(c.Detail[0]));
                break;
            case TAnswer::ClickText:
                // One cell right of the caption's start: for "No" found at column x, the click
                // lands on the 'o' at x + 1.
                term.Click(term.Find(c.Detail) + TPoint(1, 0));
                break;
            case TAnswer::Esc:
                term.Key(kbEsc);
                break;
        }
    });
    app->RunScript();
    EXPECT_EQ(result, c.Expected);
}

// The mfFocusCancel rows show that the flag moves the starting focus and nothing else. With OK and
// Cancel, Enter gives cmCancel and Tab then Enter gives cmOK; without the flag the same keys give
// cmOK and cmCancel. A box without a Cancel button ignores the flag, and Esc answers cmCancel even
// where there are no buttons.
INSTANTIATE_TEST_SUITE_P(
    Cases, MessageBoxKinds,
    ::testing::Values(
        BoxCase{"error_without_buttons_esc", mfError, "Error", {}, TAnswer::Esc, "", cmCancel},
        BoxCase{"warning_ok_cancel_enter",
                mfWarning | mfOKCancel,
                "Warning",
                {"OK", "Cancel"},
                TAnswer::Enter,
                "",
                cmOK},
        BoxCase{"warning_ok_cancel_tab_enter",
                mfWarning | mfOKCancel,
                "Warning",
                {"OK", "Cancel"},
                TAnswer::TabEnter,
                "",
                cmCancel},
        BoxCase{"focus_cancel_enter_cancels",
                mfWarning | mfOKCancel | mfFocusCancel,
                "Warning",
                {"OK", "Cancel"},
                TAnswer::Enter,
                "",
                cmCancel},
        BoxCase{"focus_cancel_tab_enter_is_ok",
                mfWarning | mfOKCancel | mfFocusCancel,
                "Warning",
                {"OK", "Cancel"},
                TAnswer::TabEnter,
                "",
                cmOK},
        BoxCase{"focus_cancel_alt_ok",
                mfWarning | mfOKCancel | mfFocusCancel,
                "Warning",
                {"OK", "Cancel"},
                TAnswer::AltLetter,
                "k",
                cmOK},
        BoxCase{"focus_cancel_of_three_enter_cancels",
                mfConfirmation | mfYesNoCancel | mfFocusCancel,
                "Confirm",
                {"Yes", "No", "Cancel"},
                TAnswer::Enter,
                "",
                cmCancel},
        BoxCase{"focus_cancel_without_cancel_keeps_the_first",
                mfInformation | mfOKButton | mfFocusCancel,
                "Information",
                {"OK"},
                TAnswer::Enter,
                "",
                cmOK},
        BoxCase{"information_ok_letter",
                mfInformation | mfOKButton,
                "Information",
                {"OK"},
                TAnswer::Letter,
                "k",
                cmOK},
        BoxCase{"confirm_letter_no",
                mfConfirmation | mfYesNoCancel,
                "Confirm",
                {"Yes", "No", "Cancel"},
                TAnswer::Letter,
                "n",
                cmNo},
        BoxCase{"confirm_alt_yes",
                mfConfirmation | mfYesNoCancel,
                "Confirm",
                {"Yes", "No", "Cancel"},
                TAnswer::AltLetter,
                "y",
                cmYes},
        BoxCase{"confirm_click_cancel",
                mfConfirmation | mfYesNoCancel,
                "Confirm",
                {"Yes", "No", "Cancel"},
                TAnswer::ClickText,
                "Cancel",
                cmCancel},
        BoxCase{"confirm_click_no",
                mfConfirmation | mfYesButton | mfNoButton,
                "Confirm",
                {"Yes", "No"},
                TAnswer::ClickText,
                "No",
                cmNo},
        BoxCase{"information_without_buttons_esc",
                mfInformation,
                "Information",
                {},
                TAnswer::Esc,
                "",
                cmCancel}),
    [](const ::testing::TestParamInfo<BoxCase>& testInfo) {
        // GoogleTest accepts only letters, digits and underscores in these names and needs them
        // unique, so a new row must bring its own Name of that form.
        return std::string(testInfo.param.Name);
    });

TEST(MessageBox, TextIsShownVerbatimWithLineBreaksAndCentring) {
    auto app = std::make_unique<TTestProgram>();
    TMemoryTerminal& term = app->Term();
    const std::string name = "Spell of 100% ~odd~ %s%d";
    app->OnRun = [&] {
        // The "\x03" stands in a literal of its own because a hex escape takes every hex digit
        // that follows: joined to "Centred" it would swallow the 'C' and 'e'. That character
        // centres its line, and '\r' ends a line.
        MessageBox(
            "\x03"
            "Centred\rThe spell\r" +
                name + "\ris not valid",
            mfWarning | mfOKCancel);
    };
    app->Post(cmRun);
    term.Then([&] {
        const TPoint first = term.Find("The spell");
        const TPoint second = term.Find(name);
        const TPoint third = term.Find("is not valid");
        ASSERT_NE(second.x, -1) << term.Text();
        // The same column one row down: lines without the centring character stay left-aligned,
        // and neither '%' nor '~' was consumed.
        EXPECT_EQ(second, TPoint(first.x, first.y + 1));
        EXPECT_EQ(third, TPoint(first.x, first.y + 2));
        const TPoint centred = term.Find("Centred");
        EXPECT_EQ(centred.y, first.y - 1);
        // A centred line of 7 characters must start to the right of the left-aligned ones.
        EXPECT_GT(centred.x, first.x);
        term.Key(kbEsc);
    });
    app->RunScript();
}

// While a box runs, the status line's commands go to the box, which takes
// none of them, and the menu bar sees no keys or clicks.
TEST(MessageBox, ModalBoxKeepsStatusKeysAndMenusAway) {
    auto app = std::make_unique<TTestProgram>();
    TMemoryTerminal& term = app->Term();
    std::uint16_t result = 0;
    app->OnRun = [&] { result = MessageBox("Wait", mfInformation | mfOKButton); };
    app->Post(cmRun);
    // These are queued after cmRun, so they arrive while the box is up; the click is on row 0, the
    // menu bar.
    term.Key(kbF2);
    term.Key(kbAltX);
    term.Key(kbAltF);
    term.Click(TPoint(2, 0));
    term.Then([&] {
        EXPECT_TRUE(term.Contains("Wait"));
        EXPECT_FALSE(term.Contains("Open"));
    });
    term.Key(kbEnter);
    EXPECT_FALSE(app->RunScript());  // not quit
    EXPECT_EQ(result, cmOK);
    // Only the posted command was logged, so none from the keys above reached the program.
    EXPECT_EQ(app->Commands, std::vector<std::uint16_t>{cmRun});
}

TEST(MessageBox, BoxIsSizedToItsTextAndCentred) {
    const TPoint desk(80, 23);
    // A short text gets the minimum width of 40. One text row plus 6 gives height 7, so the corner
    // is at (20, 8).
    const TRect small = MessageBoxBounds(desk, "Short", mfOKButton);
    EXPECT_EQ(small.Width(), 40);
    EXPECT_EQ(small.Height(), 1 + 6);
    EXPECT_EQ(small.a, TPoint((80 - 40) / 2, (23 - 7) / 2));

    // Without buttons the box adds 4 rows instead of 6.
    const TRect noButtons = MessageBoxBounds(desk, "one\rtwo\rthree", mfError);
    EXPECT_EQ(noButtons.Height(), 3 + 4);

    const std::string wide(60, 'w');
    // Past the minimum, the width is the text plus 6: 60 + 6 = 66.
    EXPECT_EQ(MessageBoxBounds(desk, wide, mfOKButton).Width(), 66);

    // Wider than the desktop: as wide as the desktop, the text wrapped.
    const std::string words = "many words " + std::string(10, 'x');
    // Twelve pieces of 22 characters make 264, far more than one row of an 80-column desktop can
    // hold.
    std::string huge;
    for (int i = 0; i < 12; ++i) huge += words + " ";
    const TRect capped = MessageBoxBounds(desk, huge, mfOKButton);
    EXPECT_EQ(capped.Width(), 80);
    EXPECT_EQ(capped.a.x, 0);
    EXPECT_GT(capped.Height(), 1 + 6);
}

}  // namespace
