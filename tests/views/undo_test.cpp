// Undo and redo in a spell window, driven by the keys and the Edit menu.
#include <string>
#include <vector>

#include "tests/views/views_fixture.h"
#include "tv/program/program.h"
#include "views/commands.h"
#include "views/level_buttons.h"
#include "views/scroll_window.h"
#include "views/spell_book_window.h"
#include "views/spell_list_box.h"

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

namespace {

using TNames = std::vector<std::string>;

// Changes spell windows by key and menu, then undoes and redoes the changes and checks the book
// after each step. The helpers only queue keys and checks, which play in order during Run;
// ShowLevel is the exception and acts at once. Besides the spells, the tests follow whether cmUndo
// and cmRedo are enabled, which depends on the window in front. They also check that each window
// keeps its own steps and that undoing can lead back to a kept book.
class UndoTest : public ViewsTest {
protected:
    void Undo() { term_->Key(kbAltBack); }
    void Redo() { term_->Key(CtrlKey('Y')); }
    void ExpectBook(TSpellBookWindow* window, const TNames& names, const std::string& after) {
        // Copies the names and the text, because the check runs after the caller's temporaries are
        // gone.
        term_->Then([=, this] {
            EXPECT_EQ(DeskTop->Current, window) << after << "\n" << term_->Text();
            EXPECT_THAT(AllNames(*window->Book), ElementsAreArray(names)) << after;
        });
    }
    // Acts immediately, so call it inside a queued step when its place among the keys matters.
    // Level 3 becomes button 2, and RefreshList then brings the list to that level.
    static void ShowLevel(TSpellBookWindow* window, int level) {
        const auto button = static_cast<std::uint16_t>(level - 1);
        window->LevelButtons->SetData(&button);
        window->RefreshList();
    }
    void ExpectCommands(bool undo, bool redo, const std::string& after) {
        term_->Then([=] {
            EXPECT_EQ(TView::CommandEnabled(cmUndo), undo) << "Undo after " << after;
            EXPECT_EQ(TView::CommandEnabled(cmRedo), redo) << "Redo after " << after;
        });
    }
};

TEST_F(UndoTest, EveryBookCommandIsOneStepThatUndoTakesBackAndRedoDoesAgain) {
    WriteFile(dir_ / "more.dat",
              "1,\"Zephyr Knot\",\"X\",7,\" \",\"alt\"\r\n"
              "6,\"Quill Storm\",\"X\",8,\" \",\"alt\"\r\n");
    TSpellBookWindow* window = OpenBook(BookOf(5, 12, 0, {"Amber Whisper", "Fable Lantern"}));
    // Each command, and the book it leaves.
    struct Step {
        const char* Command;
        TNames Names;
    };
    // Each entry lists the whole book after its command, so it builds on the entries above and
    // their order matters.
    const std::vector<Step> steps = {
        {"Delete Spell", {"Fable Lantern"}},
        {"Add Spell", {"Fable Lantern", "Iron Tide"}},
        {"Import", {"Zephyr Knot", "Fable Lantern", "Iron Tide", "Quill Storm"}},
        {"Add Random Spell",
         {"Zephyr Knot", "Fable Lantern", "Iron Tide", "Kestrel Eye", "Quill Storm"}},
    };
    // Queues the keys for one command, including those that answer its dialogs. The book is
    // checked separately afterwards.
    auto run = [&](const std::string& command) {
        if (command == "Delete Spell") {
            term_->Key(kbDel);  // the focused first spell of level 1
        } else if (command == "Add Spell") {
            term_->Key(kbIns);
            term_->Key(kbDown);  // level 2, then 3 with "Iron Tide"
            term_->Key(kbDown);
            term_->Key(kbEnter);
        } else if (command == "Import") {
            FileMenu('i');
            ChooseFile((dir_ / "more.dat").string());
        } else {
            // Level 4 holds one spell the book lacks.
            term_->Then([&] { ShowLevel(window, 4); });
            term_->Key(kbAltR);
            term_->Key(kbEsc);  // the notice that a level-5 wizard cannot cast it
        }
    };
    const TNames start = {"Amber Whisper", "Fable Lantern"};
    for (const Step& step : steps) {
        run(step.Command);
        ExpectBook(window, step.Names, step.Command);
    }
    // The test compares before it decrements, so the body sees 3 down to 0 and the unsigned index
    // is never used after it wraps. Undoing step 3 must give the names of step 2, and undoing step
    // 0 the starting book.
    for (std::size_t at = steps.size(); at-- > 0;) {
        Undo();
        ExpectBook(window, at == 0 ? start : steps[at - 1].Names,
                   std::string("undoing ") + steps[at].Command);
    }
    ExpectCommands(false, true, "undoing everything");
    // A redo is a single key: no file is chosen and no notice answered again, and the random spell
    // must be the same one.
    for (const Step& step : steps) {
        Redo();
        ExpectBook(window, step.Names, std::string("redoing ") + step.Command);
    }
    ExpectCommands(true, false, "redoing everything");
    Run();
}

TEST_F(UndoTest, AValidateThatRemovedSeveralSpellsComesBackInOneStepAtItsLevel) {
    // A level-1 Illusionist: only level 1, and no necromancy, invocation or
    // abjuration.
    const TNames all = {"Amber Whisper", "Cinder Mote", "Dusk Veil", "Ember Ward", "Fable Lantern"};
    TSpellBookWindow* window = OpenBook(BookOf(
        1, 12, 1, {"Amber Whisper", "Cinder Mote", "Dusk Veil", "Ember Ward", "Fable Lantern"}));
    term_->Key(kbAltV);
    term_->Then([&] {
        ASSERT_NE(ModalDialog(), nullptr);
        EXPECT_THAT(ScreenText(ModalDialog()), HasSubstr("Alt+Backspace undoes it"));
    });
    term_->Key(kbEnter);
    // Three of the five spells went in a single command.
    ExpectBook(window, {"Amber Whisper", "Dusk Veil"}, "Validate");
    // Elsewhere in the book when undone: back to level 1, on the first spell
    // that came back.
    term_->Then([&] { ShowLevel(window, 3); });
    // One key has to bring back all three.
    Undo();
    ExpectBook(window, all, "one undo");
    term_->Then([&] {
        EXPECT_EQ(window->LevelButtons->SelectedLevel(), 1);
        EXPECT_EQ(window->ListBox->Level, 1);
        // Amber Whisper was never removed and keeps place 0, so the first spell to return is at 1.
        EXPECT_EQ(window->ListBox->Focused, 1);  // Cinder Mote
        EXPECT_THAT(ScreenText(window->ListBox), HasSubstr("Cinder Mote"));
    });
    Redo();
    ExpectBook(window, {"Amber Whisper", "Dusk Veil"}, "one redo");
    Run();
}

TEST_F(UndoTest, ANewChangeForgetsWhatCouldBeRedone) {
    TSpellBookWindow* window = OpenBook(BookOf(5, 12, 0, {"Amber Whisper", "Briar Step"}));
    term_->Key(kbDel);
    Undo();
    ExpectCommands(false, true, "an undo");
    // After the undo both spells are there again, so 1 is Briar Step. Deleting a different spell
    // tells the new change from the undone one.
    term_->Then([&] { window->ListBox->FocusItemNum(1); });
    term_->Key(kbDel);  // Briar Step goes instead
    ExpectCommands(true, false, "a new change");
    // If the old step were still there, this would delete Amber Whisper too.
    Redo();
    ExpectBook(window, {"Amber Whisper"}, "a redo with nothing to redo");
    // The refused redo must not have disturbed the step that can be undone.
    Undo();
    ExpectBook(window, {"Amber Whisper", "Briar Step"}, "the undo of the new change");
    Run();
}

TEST_F(UndoTest, UndoAndRedoAreGreyedWhileTheFrontWindowHasNothingToTakeBack) {
    // No window is open yet, so there is nothing to undo or redo.
    EXPECT_FALSE(TView::CommandEnabled(cmUndo));
    EXPECT_FALSE(TView::CommandEnabled(cmRedo));
    TSpellBookWindow* first = OpenBook(BookOf(5, 12, 0, {"Amber Whisper", "Briar Step"}));
    ExpectCommands(false, false, "a new book");
    term_->Key(kbDel);
    ExpectCommands(true, false, "a delete");
    // The Edit menu shows Redo greyed beside Undo.
    term_->Key(kbAltE);
    term_->Then([&] {
        const TPoint undo = Where("Undo");
        const TPoint redo = Where("Redo");
        // Reads one cell past the first letter of each word; a greyed item differs from an enabled
        // one in its attribute.
        EXPECT_NE(term_->AttrAt(undo.x + 1, undo.y), term_->AttrAt(redo.x + 1, redo.y));
    });
    term_->Key(kbEsc);
    // A second window in front has nothing to undo; the first one still has.
    term_->Then([&] { OpenBook(BookOf(5, 12, 0, {"Dusk Veil"})); });
    ExpectCommands(false, false, "another window in front");
    Undo();  // greyed: the new window keeps its spell
    term_->Then([&] {
        EXPECT_EQ(static_cast<TSpellBookWindow*>(DeskTop->Current)->Book->Count, 1);
        // The first window had two spells and lost one. An undo that reached it from behind would
        // make this 2.
        EXPECT_EQ(first->Book->Count, 1);
    });
    term_->Key(kbAltW);  // Window > Previous: the window in front goes behind the first
    term_->Type("p");
    ExpectCommands(true, false, "the first window back in front");
    Undo();
    // The step waited in its own window while the other one was in front.
    ExpectBook(first, {"Amber Whisper", "Briar Step"}, "an undo in the first window");
    ExpectCommands(false, true, "an undo in the first window");
    Run();
}

TEST_F(UndoTest, AnUndoBackToTheKeptBookCountsAsKept) {
    TSpellBookWindow* window = OpenBook(BookOf(5, 12, 0, {"Amber Whisper", "Briar Step"}));
    // The inner lambda copies its values, since `kept` and `after` are gone by the time the step
    // plays.
    auto expectKept = [&](bool kept, const char* after) {
        term_->Then([=] { EXPECT_EQ(!window->HoldsUnkeptSpells(), kept) << "after " << after; });
    };
    expectKept(false, "the book was made");
    term_->Key(kbDel);
    Undo();
    // Being back at the start is not enough, because that state was never kept.
    expectKept(false, "undoing a change to a book never kept");
    FileMenu('e');
    // Exporting to a file is what makes the present spells count as kept.
    ChooseFile((dir_ / "kept.dat").string());
    expectKept(true, "an export");
    term_->Key(kbDel);
    expectKept(false, "a delete");
    Undo();
    // What counts is being back at the exported state, not whether anything changed since.
    expectKept(true, "undoing the delete");
    Redo();
    expectKept(false, "redoing it");
    // Returns to the kept state once more; otherwise the close below would ask.
    Undo();
    term_->Key(kbF3);  // closes without asking
    term_->Then([&] { EXPECT_EQ(DeskTop->Current, nullptr) << term_->Text(); });
    // The step that could be redone goes with its window and must not leave Redo enabled.
    ExpectCommands(false, false, "the window closed with a step to redo");
    Run();
}

TEST_F(UndoTest, AScrollWindowUndoesItsOwnChangesAndLeavesItsBookAlone) {
    TSpellBookWindow* book = OpenBook(BookOf(5, 12, 0, {"Amber Whisper", "Briar Step"}));
    term_->Key(kbAltS);
    term_->Type("9\r");  // a scroll of both level-1 spells
    term_->Key(kbDel);
    term_->Then([&] {
        auto* scroll = dynamic_cast<TScrollWindow*>(DeskTop->Current);
        ASSERT_NE(scroll, nullptr) << term_->Text();
        // One of the two spells is left, and the delete can be undone in the scroll.
        EXPECT_EQ(scroll->Book->Count, 1);
        EXPECT_TRUE(TView::CommandEnabled(cmUndo));
    });
    Undo();
    term_->Then([&] {
        auto* scroll = dynamic_cast<TScrollWindow*>(DeskTop->Current);
        ASSERT_NE(scroll, nullptr);
        EXPECT_THAT(AllNames(*scroll->Book), ElementsAre("Amber Whisper", "Briar Step"));
        // The scroll's changes are recorded in the scroll alone; its book has no step to undo.
        EXPECT_FALSE(book->CanUndo());
    });
    Run();
}

}  // namespace
