// The spell book window: what a new window shows, how the level follows the
// level buttons, the spells per day, and windows side by side.

#include <string>

#include "tv/program/program.h"
#include "tv/widgets/button.h"
#include "views/level_buttons.h"
#include "views/per_day_text.h"
#include "views/select_spell_dialog.h"
#include "views/spell_book_window.h"
#include "views/spell_list_box.h"
#include "views_fixture.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The helpers read what is drawn on the screen rather than the views' fields, so a view that has
// the right value but was not redrawn fails too. They make sense inside Then callbacks, once the
// steps before them have run.
class BookWindowTest : public ViewsTest {
protected:
    std::string PerDay(TSpellBookWindow* window) const {
        return Trim(ScreenRows(window->PerDayText)[0]);
    }
    std::string List(TSpellBookWindow* window) const { return ScreenText(window->ListBox); }
    // The cell of level button `level`'s text.
    static TPoint LevelItem(TSpellBookWindow* window, int level) {
        TLevelButtons* buttons = window->LevelButtons;
        // Levels count from 1 and the buttons' items from 0, so level 3 asks for item 2. The
        // position is worked out when the step is queued, not when it runs: the window must exist
        // by then and stay where it is.
        return At(buttons, buttons->Column(level - 1) + 2, buttons->Row(level - 1));
    }
};

TEST_F(BookWindowTest, NewWindowShowsLevelOneAndFocusesAddRandomSpell) {
    // Two spells of level 1, one of level 2 and one of level 3, so each level's list can be told
    // from the others by name.
    TSpellBookWindow* window =
        OpenBook(BookOf(5, 12, 0, {"Amber Whisper", "Briar Step", "Fable Lantern", "Iron Tide"}));
    term_->Then([&] {
        EXPECT_THAT(ScreenRows(window)[0], HasSubstr("Spell Book"));
        EXPECT_THAT(ScreenText(window),
                    HasSubstr("Wizard Level: 5   Intelligence: 12   Specialty: Generalist"));
        EXPECT_THAT(ScreenText(window), HasSubstr("Spells Per Day:"));
        EXPECT_THAT(List(window), HasSubstr("Amber Whisper"));
        EXPECT_THAT(List(window), HasSubstr("Briar Step"));
        EXPECT_THAT(List(window), Not(HasSubstr("Fable Lantern")));
        // Caster level 5 without a specialty casts 4 spells of level 1.
        EXPECT_EQ(PerDay(window), "4");
        EXPECT_THAT(ScreenRows(window->LevelButtons)[0], HasSubstr("(\u2022) 1"));
        // The tildes are part of the title, marking the hot key in the Turbo Vision way, and the
        // lookup needs them.
        EXPECT_EQ(window->Current, ButtonTitled(window, "Add ~R~andom Spell"));
    });
    Run();
}

TEST_F(BookWindowTest, ArrowKeysMoveTheLevelAndTheListAndPerDayFollow) {
    TSpellBookWindow* window =
        OpenBook(BookOf(5, 12, 0, {"Amber Whisper", "Briar Step", "Fable Lantern", "Iron Tide"}));
    term_->Key(kbTab);  // from the last button round to the level buttons
    // Each Down moves the mark and the shown level together, unlike a mouse press, which can part
    // them.
    term_->Key(kbDown);
    term_->Then([&] {
        EXPECT_EQ(window->Current, window->LevelButtons);
        EXPECT_THAT(List(window), HasSubstr("Fable Lantern"));
        EXPECT_THAT(List(window), Not(HasSubstr("Amber Whisper")));
        EXPECT_EQ(PerDay(window), "2");
    });
    term_->Key(kbDown);
    term_->Then([&] {
        EXPECT_THAT(List(window), HasSubstr("Iron Tide"));
        EXPECT_EQ(PerDay(window), "1");
    });
    term_->Key(kbDown);
    // The search goes byte by byte, so the bytes of the divider character, blanks and line ends
    // are what may appear; a letter of a spell name would stop it.
    term_->Then([&] {
        // Level 4 is empty: nothing but the column dividers.
        EXPECT_EQ(List(window).find_first_not_of("\u2502 \n"), std::string::npos) << List(window);
        EXPECT_EQ(PerDay(window), "0");
        // Value counts from 0, so 3 is level 4.
        EXPECT_EQ(window->LevelButtons->Value, 3);
    });
    Run();
}

TEST_F(BookWindowTest, PressOnALevelSwitchesAtOnceAndReleaseElsewhereKeepsTheMark) {
    TSpellBookWindow* window = OpenBook(BookOf(5, 12, 0, {"Amber Whisper", "Iron Tide"}));
    // The button is held down here: the list and the spells per day must change before any
    // release.
    term_->Press(LevelItem(window, 3));
    term_->Then([&] {
        EXPECT_THAT(List(window), HasSubstr("Iron Tide"));
        EXPECT_EQ(PerDay(window), "1");
    });
    // The pointer has to leave the buttons before the release, or this would be a completed click
    // and the mark would move as well.
    term_->MoveMouse(At(window, 30, 1));
    term_->Release(At(window, 30, 1));
    term_->Then([&] {
        // From here the two part ways: the mark stays on level 1 (Value 0) while the list shows
        // level 3. Code that needs the level at work must take it from ListBox->Level.
        EXPECT_EQ(window->LevelButtons->Value, 0);
        EXPECT_THAT(ScreenRows(window->LevelButtons)[0], HasSubstr("(\u2022) 1"));
        EXPECT_THAT(List(window), HasSubstr("Iron Tide"));
        EXPECT_EQ(window->ListBox->Level, 3);
    });
    // A completed click moves the mark as well.
    term_->Click(LevelItem(window, 3));
    term_->Then([&] {
        EXPECT_EQ(window->LevelButtons->Value, 2);
        EXPECT_THAT(ScreenRows(window->LevelButtons)[2], HasSubstr("(\u2022) 3"));
    });
    Run();
}

// After a press released off the buttons the window works on the level its
// list shows, not on the level the mark stays on.
TEST_F(BookWindowTest, AfterAPressReleasedOutsideTheCommandsFollowTheLevelShown) {
    TSpellBookWindow* window =
        OpenBook(BookOf(5, 12, 0, {"Amber Whisper", "Iron Tide", "Juniper Gate"}));
    term_->Press(LevelItem(window, 3));
    term_->MoveMouse(At(window, 30, 1));
    term_->Release(At(window, 30, 1));
    term_->Then([&] {
        // An assertion that stops the step, because with the mark on level 3 the checks below
        // would pass without telling the two levels apart.
        ASSERT_EQ(window->LevelButtons->Value, 0);
        EXPECT_EQ(PerDay(window), "1");
    });
    term_->Key(kbDel);  // the focused spell of level 3 goes
    term_->Then([&] {
        // Had Delete followed the mark, Amber Whisper would be gone and level 3 would still have
        // both its spells.
        EXPECT_EQ(LevelNames(*window->Book, 1), std::vector<std::string>{"Amber Whisper"});
        EXPECT_EQ(LevelNames(*window->Book, 3), std::vector<std::string>{"Juniper Gate"});
        EXPECT_THAT(List(window), HasSubstr("Juniper Gate"));
    });
    term_->Key(kbIns);  // Select Spell starts on level 3
    term_->Then([&] {
        auto* dialog = dynamic_cast<TSelectSpellDialog*>(ModalDialog());
        ASSERT_NE(dialog, nullptr);
        // The dialog has its own level buttons, and its mark and list agree on level 3 although
        // the window's mark is still on level 1.
        EXPECT_THAT(ScreenRows(dialog->LevelButtons)[2], HasSubstr("(\u2022) 3"));
        EXPECT_THAT(ScreenText(dialog->ListBox), HasSubstr("Iron Tide"));
    });
    term_->Key(kbEnter);  // Iron Tide, the first of level 3, comes back
    term_->Then([&] {
        EXPECT_EQ(DeskTop->Current, window);
        // Iron Tide comes back ahead of Juniper Gate, so the spell goes to its sorted place and
        // not to the end of the list.
        EXPECT_EQ(LevelNames(*window->Book, 3),
                  (std::vector<std::string>{"Iron Tide", "Juniper Gate"}));
        EXPECT_EQ(LevelNames(*window->Book, 1), std::vector<std::string>{"Amber Whisper"});
    });
    Run();
}

TEST_F(BookWindowTest, SpecialistSeesOneMoreSpellPerDayWhereTheTableGivesAny) {
    // Caster level 5 casts 4, 2 and 1 spells of levels 1 to 3, none of level 4.
    struct Case {
        int Specialty;
        const char* PerDay[4];
    };
    // The extra spell is added where the table has at least one: 4, 2, 1 become 5, 3, 2, but the 0
    // of level 4 stays 0. Two different specialties show that the rule does not hang on one of
    // them.
    const Case cases[] = {
        {0, {"4", "2", "1", "0"}},  // Generalist: the table
        {1, {"5", "3", "2", "0"}},  // Illusionist
        {8, {"5", "3", "2", "0"}},  // Transmuter
    };
    // Set when the script runs, not while it is being written, so the callbacks take it by
    // reference; a copy would hold the null.
    TSpellBookWindow* window = nullptr;
    for (const Case& c : cases) {
        const Case* current = &c;
        // Opening within the script lets each case start after the window of the case before has
        // closed. The pointer to the case stays good because the array outlives Run().
        term_->Then(
            [this, &window, current] { window = OpenBook(BookOf(5, 12, current->Specialty, {})); });
        term_->Key(kbTab);
        for (int level = 1; level <= 4; ++level) {
            // The level is copied: by the time the check runs the loop is over and its variable
            // gone.
            term_->Then([this, &window, current, level] {
                EXPECT_EQ(PerDay(window), current->PerDay[level - 1])
                    << "specialty " << current->Specialty << ", level " << level;
            });
            term_->Key(kbDown);
        }
        // No answer is typed after F3, because an empty book has no spells to lose and closes
        // without the question.
        term_->Key(kbF3);  // closes it; the next case opens its own
    }
    Run();
}

TEST_F(BookWindowTest, NotModalEnterEscapeAndCancelLeaveItOpen) {
    TSpellBookWindow* window = OpenBook(BookOf(1, 12, 0, {"Amber Whisper"}));
    // Escape, Cancel and OK would each end a modal dialog; this window must take them without
    // closing or giving up its place in front.
    term_->Key(kbEsc);
    SendCommand(cmCancel);
    SendCommand(cmOK);
    term_->Then([&] {
        EXPECT_EQ(DeskTop->Current, window);
        EXPECT_THAT(ScreenText(window), HasSubstr("Amber Whisper"));
    });
    Run();
}

TEST_F(BookWindowTest, ACommandInTheFrontWindowRefreshesOnlyItsList) {
    TSpellBookWindow* back =
        OpenBook(BookOf(5, 12, 0, {"Amber Whisper", "Iron Tide", "Juniper Gate"}));
    // Filled in by a later step, hence captured by reference there.
    TSpellBookWindow* front = nullptr;
    // The back window shows level 3 when the front one opens.
    term_->Key(kbTab);
    term_->Key(kbDown);
    term_->Key(kbDown);
    // Opened as a step so that the Tab and Down keys above go to the back window. Opened at once,
    // the front window would take them and be the one on level 3.
    term_->Then([&] { front = OpenBook(BookOf(5, 12, 0, {"Amber Whisper", "Briar Step"})); });
    term_->Key(kbAltD);  // Delete Spell in the front window, level 1
    term_->Then([&] {
        EXPECT_EQ(LevelNames(*front->Book, 1), std::vector<std::string>{"Briar Step"});
        // Range is the number of spells on the shown level: 2 less the deleted one here, and 2 for
        // the back window's Iron Tide and Juniper Gate.
        EXPECT_EQ(front->ListBox->Range, 1);
        EXPECT_THAT(List(front), Not(HasSubstr("Amber Whisper")));
        EXPECT_EQ(back->ListBox->Level, 3);
        EXPECT_EQ(back->ListBox->Range, 2);
        // Both books began with Amber Whisper; deleting it from one must leave the other's, so the
        // windows share no list.
        EXPECT_EQ(LevelNames(*back->Book, 1), std::vector<std::string>{"Amber Whisper"});
    });
    Run();
}

// Drives the list box alone, without a window or a script, to reach the texts it gives when there
// is nothing to show.
TEST_F(BookWindowTest, ListBoxWithoutAListOrPastItsSpells) {
    TSpellListBox box(TRect(0, 0, 20, 5), nullptr);
    EXPECT_EQ(box.GetText(0, 20), "NoBook");
    auto book = BookOf(5, 12, 0, {"Amber Whisper"});
    box.ShowLevel(book.get(), 1);
    EXPECT_EQ(box.Range, 1);
    // The second argument caps the length: 20 leaves the name whole, 5 cuts it to "Amber".
    EXPECT_EQ(box.GetText(0, 20), "Amber Whisper");
    EXPECT_EQ(box.GetText(0, 5), "Amber");
    // Range is 1, so index 1 is the first past the end; it yields a placeholder text instead of
    // reading beyond the list.
    EXPECT_EQ(box.GetText(1, 20), "NoSpell");
}

TEST_F(BookWindowTest, ClosingTheWindowDisposesTheBookAndLeavesTheMasterList) {
    // The first window opened ends up behind, so F3 closes the Briar Step one and Amber Whisper
    // should come to the front.
    OpenBook(BookOf(5, 12, 0, {"Amber Whisper"}));
    OpenBook(BookOf(5, 12, 0, {"Briar Step"}));
    term_->Key(kbF3);
    term_->Type("y");  // never kept: the question comes first
    term_->Then([&] {
        ASSERT_NE(DeskTop->Current, nullptr);
        auto* window = dynamic_cast<TSpellBookWindow*>(DeskTop->Current);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(AllNames(*window->Book), std::vector<std::string>{"Amber Whisper"});
        // The master list must still have its 12 spells: a book's spells are disposed with its
        // window, the shared list is not.
        EXPECT_EQ(app_->MasterList->Count, 12);
    });
    Run();
}

}  // namespace
