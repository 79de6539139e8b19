// The parameter dialogs as their flows open them: first screens, the range
// message, hidden scroll levels, and Select Spell's double click.

#include <string>
#include <vector>

#include "rules/wizard_kind.h"
#include "tv/controls/cluster.h"
#include "tv/program/program.h"
#include "tv/widgets/button.h"
#include "views/commands.h"
#include "views/int_input_line.h"
#include "views/level_buttons.h"
#include "views/scroll_window.h"
#include "views/select_spell_dialog.h"
#include "views/spell_book_window.h"
#include "views/spell_list_box.h"
#include "views_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// Keys, typed text, clicks and Then blocks queue up in term_ in the order written, and Run or
// RunChained plays them. A check in a Then block therefore sees the screen as the steps before it
// left it, while code outside such a block, such as OpenBook, takes effect before the first key.
// Locals that a block captures by reference have to live until the run.
class DialogsTest : public ViewsTest {
protected:
    // The title and the text of the dialog running now.
    std::string Shown() const {
        // A message box is a modal dialog too, so while one is up this gives the box's text and
        // not that of the dialog beneath it. With no dialog running it gives a placeholder, so
        // that a text check fails with a readable message instead of following a null pointer.
        TDialog* dialog = ModalDialog();
        return dialog != nullptr ? dialog->Title + "\n" + ScreenText(dialog)
                                 : std::string("(no dialog)");
    }
    // Walks the subviews from index 0 and skips those that are hidden or cannot take the focus.
    // The tests compare the result with dialog->Current, to show that a dialog opens with the
    // focus on its first usable control. Null means that none qualifies.
    TView* FirstSelectable(TDialog* dialog) const {
        for (int i = 0; i < dialog->SubviewCount(); ++i) {
            TView* view = dialog->SubviewAt(i);
            if ((view->Options & ofSelectable) && view->GetState(sfVisible)) return view;
        }
        return nullptr;
    }
};

// Walks through two refusals before an accepted answer: level 30 is above 29, then intelligence 8
// is below 9, then 5 and 14 pass. The dialog has to survive each refusal with the values typed so
// far.
TEST_F(DialogsTest, BookParamsOpensWithTheDefaultsAndRefusesValuesOutOfRange) {
    term_->Key(kbF4);
    term_->Then([&] {
        TDialog* dialog = ModalDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->Title, "Spell Book Parameters");
        ASSERT_NE(dynamic_cast<TIntInputLine*>(dialog->Current), nullptr);
        EXPECT_EQ(dialog->Current, FirstSelectable(dialog));
        EXPECT_EQ(Trim(ScreenRows(dialog->Current)[0]), "1");
        const std::string text = ScreenText(dialog);
        EXPECT_THAT(text, HasSubstr("Caster Level (1-29):"));
        EXPECT_THAT(text, HasSubstr("Caster Intelligence (9-21):"));
        EXPECT_THAT(text, HasSubstr("12"));
        // The bullet is the mark of the chosen button, so this checks that Generalist is selected
        // and not merely listed. Transmuter below is looked for without a mark, as it only has to
        // be on offer.
        EXPECT_THAT(text, HasSubstr("(\u2022) Generalist"));
        EXPECT_THAT(text, HasSubstr("(\u2022) All Spells"));
        EXPECT_THAT(text, HasSubstr("Transmuter"));
    });
    // The carriage return accepts the dialog from within the input line, which brings up the range
    // message instead of a window.
    term_->Type("30\r");
    term_->Then([&] { EXPECT_THAT(Shown(), HasSubstr("Value not in the range 1 to 29")); });
    term_->Key(kbEnter);
    term_->Then([&] { EXPECT_THAT(Shown(), HasSubstr("Spell Book Parameters")); });
    // After the message the focus is back on the level line and typing replaces the refused 30.
    // Were the 5 added to the old text, the level would be refused again and the message would
    // name 1 to 29.
    term_->Type("5\t8\r");
    term_->Then([&] { EXPECT_THAT(Shown(), HasSubstr("Value not in the range 9 to 21")); });
    term_->Key(kbEnter);
    // No Tab is needed here: the focus stayed on the intelligence line that was refused, and 14
    // replaces the 8. The level 5 typed earlier must still stand, as the checks on the book show.
    term_->Type("14\r");
    term_->Then([&] {
        auto* window = dynamic_cast<TSpellBookWindow*>(DeskTop->Current);
        ASSERT_NE(window, nullptr) << term_->Text();
        EXPECT_THAT(ScreenText(window),
                    HasSubstr("Wizard Level: 5   Intelligence: 14   Specialty: Generalist"));
        EXPECT_EQ(window->Book->CasterLevel, 5);
        EXPECT_EQ(window->Book->Intelligence, 14);
    });
    Run();
}

TEST_F(DialogsTest, TheSpecialistBesideTheGeneralistIsTheSixthChoiceNotTheSecond) {
    // The choices fill two columns from the top down, and the value is the
    // choice's number: Right from the Generalist chooses the Necromancer.
    term_->Key(kbF4);
    // Two Tabs pass from the level line over the intelligence line to the specialty choices, where
    // Generalist is marked.
    term_->Type("\t\t");
    term_->Key(kbRight);
    term_->Then([&] { EXPECT_THAT(Shown(), HasSubstr("(\u2022) Necromancer")); });
    term_->Key(kbEnter);
    term_->Then([&] {
        auto* window = dynamic_cast<TSpellBookWindow*>(DeskTop->Current);
        ASSERT_NE(window, nullptr) << term_->Text();
        // The book keeps the specialty as a plain number, so the scoped enum needs a cast to
        // compare. Numbering across the rows would give 1 here, which is the Illusionist.
        EXPECT_EQ(window->Book->Specialty, static_cast<std::int16_t>(TSpecialty::Necromancer));
        EXPECT_THAT(ScreenText(window), HasSubstr("Specialty: Necromancer"));
    });
    Run();
}

TEST_F(DialogsTest, ScrollParamsHidesTheLevelsTheBookHasNoSpellOf) {
    // One spell each of levels 1, 2 and 3, so the dialog should offer those three levels and hide
    // 4 to 9.
    OpenBook(BookOf(5, 12, 0, {"Amber Whisper", "Fable Lantern", "Iron Tide"}));
    term_->Key(kbAltS);
    term_->Then([&] {
        TDialog* dialog = ModalDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->Title, "Scroll Parameters");
        const std::string text = ScreenText(dialog);
        EXPECT_THAT(text, HasSubstr("How many spells from each level"));
        for (int level = 1; level <= 9; ++level) {
            const std::string label = "Level " + std::to_string(level);
            if (level <= 3)
                EXPECT_THAT(text, HasSubstr(label));
            else
                EXPECT_THAT(text, Not(HasSubstr(label)));
        }
        // Rows 5 and 7 hold nothing: no label, no line with its 0.
        for (int row : {5, 7})
            EXPECT_EQ(Trim(ScreenRows(dialog)[static_cast<std::size_t>(row)]),
                      "\u2551                                               \u2551");
        EXPECT_EQ(dialog->Current, FirstSelectable(dialog));
        EXPECT_NE(dynamic_cast<TIntInputLine*>(dialog->Current), nullptr);
    });
    // Tab goes past the three shown lines straight to Accept.
    term_->Type("\t\t\t");
    // Starting on level 1, the Tabs go to level 2, level 3 and then Accept. If hidden lines still
    // took the focus, the third Tab would stop on the line of level 4.
    term_->Then(
        [&] { EXPECT_EQ(ModalDialog()->Current, ButtonTitled(ModalDialog(), "~A~ccept")); });
    term_->Key(kbEsc);
    Run();
}

// The two kinds of window differ in one default: a book opens with 2 columns, a scroll with 1.
TEST_F(DialogsTest, PrintOptionsOpenWithTheFlowsDefaults) {
    OpenBook(BookOf(5, 12, 0, {"Amber Whisper"}));
    term_->Key(kbAltP);
    term_->Then([&] {
        TDialog* dialog = ModalDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->Title, "Print Options");
        const std::string text = ScreenText(dialog);
        EXPECT_THAT(text, HasSubstr("(\u2022) To File"));
        EXPECT_THAT(text, HasSubstr("(\u2022) 2 columns"));
        EXPECT_THAT(text, HasSubstr("(\u2022) Print Book & Page"));
        EXPECT_EQ(dialog->Current, FirstSelectable(dialog));
    });
    term_->Key(kbEsc);
    term_->Then([&] {
        // The scroll is built inside a step so that it comes to the front only after the book's
        // dialog has been closed. Made outside, it would already be in front for the first Alt+P.
        // The list passes to the window and the window to the application.
        auto scroll = std::make_unique<TSpellList>(5, 12, 0);
        auto window = std::make_unique<TScrollWindow>(std::move(scroll));
        window->SetHeader(5, 0);
        app_->InsertWindow(std::move(window));
    });
    term_->Key(kbAltP);
    term_->Then([&] {
        const std::string text = ScreenText(ModalDialog());
        EXPECT_THAT(text, HasSubstr("(\u2022) To File"));
        EXPECT_THAT(text, HasSubstr("(\u2022) 1 column"));
        EXPECT_THAT(text, HasSubstr("(\u2022) Print Book & Page"));
    });
    term_->Key(kbEsc);
    Run();
}

TEST_F(DialogsTest, SelectSpellOpensOnTheWindowsLevel) {
    OpenBook(BookOf(5, 12, 0, {}));
    // Tab moves from the book's spell list to its level buttons, which start on level 1, so two
    // Downs reach level 3.
    term_->Type("\t");
    term_->Key(kbDown);
    term_->Key(kbDown);  // level 3
    term_->Key(kbAltA);
    term_->Then([&] {
        auto* dialog = dynamic_cast<TSelectSpellDialog*>(ModalDialog());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->Title, "Select Spell");
        EXPECT_EQ(dialog->Current, dialog->LevelButtons);
        EXPECT_THAT(ScreenText(dialog->LevelButtons), HasSubstr("(\u2022) 3"));
        EXPECT_THAT(ScreenText(dialog->ListBox), HasSubstr("Iron Tide"));
        EXPECT_THAT(ScreenText(dialog->ListBox), HasSubstr("Juniper Gate"));
        // The book is empty, so the spells shown can only come from the master list. The pointer
        // check adds that the list box reads the application's own list and not a copy.
        EXPECT_EQ(dialog->ListBox->List, app_->MasterList.get());
    });
    term_->Key(kbEsc);
    Run();
}

TEST_F(DialogsTest, DoubleClickOnASpellAcceptsItButNotOnALevelButton) {
    TSpellBookWindow* window = OpenBook(BookOf(5, 12, 0, {}));
    term_->Key(kbAltA);
    term_->Then([&] {
        auto* dialog = dynamic_cast<TSelectSpellDialog*>(ModalDialog());
        // The click positions are worked out from the dialog's views, so these clicks can be
        // queued only once the dialog is open. That is why the steps are nested.
        ASSERT_NE(dialog, nullptr);
        // On the level "2" button: the level changes, the dialog stays.
        term_->DoubleClick(At(dialog->LevelButtons, 2, 1));
        // The dialog pointer is captured by value because it is a local of the outer step, which
        // has returned by the time this one runs.
        term_->Then([&, dialog] {
            EXPECT_EQ(ModalDialog(), dialog);
            EXPECT_THAT(ScreenText(dialog->ListBox), HasSubstr("Glass Hound"));
            // On the second spell of level 2: accepted with that spell.
            term_->DoubleClick(At(dialog->ListBox, 3, 1));
            term_->Then([&] {
                EXPECT_EQ(DeskTop->Current, window) << term_->Text();
                // Exactly one name: the double click must accept the spell once, not add it for
                // each press.
                EXPECT_THAT(AllNames(*window->Book), ElementsAre("Glass Hound"));
                term_->Key(kbAltX);
                term_->Type("y");  // the book was not kept
            });
        });
    });
    RunChained();
}

// A press on a level released off the buttons shows that level's spells but
// leaves the mark where it was: the answer is the spell the list shows.
TEST_F(DialogsTest, SelectSpellAnswersWithTheSpellTheListShowsAfterAPressReleasedOutside) {
    TSpellBookWindow* window = OpenBook(BookOf(5, 12, 0, {}));
    term_->Key(kbAltA);
    term_->Then([&] {
        auto* dialog = dynamic_cast<TSelectSpellDialog*>(ModalDialog());
        ASSERT_NE(dialog, nullptr);
        // A point away from the level buttons. Press, move and release are scripted apart because
        // a plain click would release on the button and move the mark.
        const TPoint outside = At(dialog, 40, 20);
        term_->Press(At(dialog->LevelButtons, 2, 1));  // level "2"
        term_->MoveMouse(outside);
        term_->Release(outside);
        term_->Then([&, dialog] {
            // Value counts from 0, so 0 is level 1 although the list already shows level 2. Briar
            // Step, a level 1 spell, must be gone from the list.
            EXPECT_EQ(dialog->LevelButtons->Value, 0);
            EXPECT_THAT(ScreenRows(dialog->LevelButtons)[0], HasSubstr("(\u2022) 1"));
            EXPECT_THAT(ScreenText(dialog->ListBox), HasSubstr("Glass Hound"));
            EXPECT_THAT(ScreenText(dialog->ListBox), Not(HasSubstr("Briar Step")));
            term_->Key(kbTab);
            term_->Key(kbDown);  // the second spell of the list shown
            // List and mark disagree at this moment. An answer looked up by the marked level would
            // put a level 1 spell in the book instead of Glass Hound.
            term_->Key(kbEnter);
            term_->Then([&] {
                EXPECT_EQ(DeskTop->Current, window) << term_->Text();
                EXPECT_THAT(AllNames(*window->Book), ElementsAre("Glass Hound"));
                term_->Key(kbAltX);
                term_->Type("y");  // the changed book is not kept
            });
        });
    });
    RunChained();
}

TEST_F(DialogsTest, SelectSpellAcceptedOnAnEmptyLevelAddsNothing) {
    TSpellBookWindow* window = OpenBook(BookOf(5, 12, 0, {}));
    term_->Key(kbAltA);
    // The dialog opens with the focus on the level buttons at level 1, so five Downs reach level 6
    // without a Tab.
    for (int i = 0; i < 5; ++i) term_->Key(kbDown);  // level 6: the master list has none
    term_->Key(kbEnter);
    term_->Then([&] {
        EXPECT_EQ(DeskTop->Current, window);
        // Accepting with no spell to focus must close the dialog and leave the book empty, without
        // a blank entry.
        EXPECT_THAT(AllNames(*window->Book), IsEmpty());
    });
    Run();
}

}  // namespace
