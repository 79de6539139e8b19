// The spell book window's commands, driven as the user drives them.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "spells/spell_file.h"
#include "tests/support/other_user.h"
#include "tv/controls/inputline.h"
#include "tv/dialogs/filedialog.h"
#include "tv/program/program.h"
#include "tv/widgets/button.h"
#include "views/commands.h"
#include "views/level_buttons.h"
#include "views/spell_book_window.h"
#include "views/spell_list_box.h"
#include "views_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// Works the spell book window through queued keys, clicks and checks, covering adding, deleting,
// validating, importing and exporting spells. Calls on term_ only line up steps; Run plays them in
// order, so code after Run sees the final state, while checks in between must sit in Then. Because
// those lambdas run late, whatever they capture by reference has to live until Run returns.
// PickSpell and the Expect helpers queue steps too, and their place among the keys decides which
// moment they examine. ExportTest adds an open book and the checks for the overwrite question and
// the file dialog.
class BookCommandsTest : public ViewsTest {
protected:
    // In Select Spell, from its level buttons: `downs` levels further, then
    // the list, `index` spells down, and Accept.
    void PickSpell(int downs, int index) {
        // A failed ASSERT ends only this check; the keys queued below are still played, whatever
        // has the focus.
        term_->Then([] { ASSERT_NE(ModalDialog(), nullptr); });
        // Select Spell opens at level 1 each time, so PickSpell(4, 0) goes to level 5 and takes
        // its first spell; index counts from zero.
        for (int i = 0; i < downs; ++i) term_->Key(kbDown);
        term_->Key(kbTab);
        for (int i = 0; i < index; ++i) term_->Key(kbDown);
        term_->Key(kbEnter);
    }
    // No dialog or message box is running; the window is in front.
    void ExpectNothingShown(TSpellBookWindow* window) {
        // The window pointer is captured by value because the parameter is gone by the time the
        // script reaches this check. A running dialog would be the desktop's Current in its place.
        term_->Then([this, window] { EXPECT_EQ(DeskTop->Current, window) << term_->Text(); });
    }
};

TEST_F(BookCommandsTest, AddSpellCopiesTheChosenValidSpell) {
    TSpellBookWindow* window = OpenBook(BookOf(5, 12, 0, {"Amber Whisper"}));
    term_->Key(kbAltA);
    // Level 1, second entry of the master list: Briar Step.
    PickSpell(0, 1);
    ExpectNothingShown(window);
    term_->Then([&] {
        // The new spell is expected in the book as well as on screen, since the two could disagree
        // if the list box were not refreshed.
        EXPECT_THAT(LevelNames(*window->Book, 1), ElementsAre("Amber Whisper", "Briar Step"));
        EXPECT_THAT(ScreenText(window->ListBox), HasSubstr("Briar Step"));
        // A copy: the master list keeps its own.
        EXPECT_NE(window->Book->SpellAt(1, 1), app_->MasterList->SpellAt(1, 1));
    });
    Run();
}

TEST_F(BookCommandsTest, AddSpellBreakingTheRulesAsksAndShowsTheNameVerbatim) {
    TSpellBookWindow* window = OpenBook(BookOf(5, 12, 0, {}));
    term_->Key(kbIns);  // the status line's Add Spell key
    PickSpell(4, 0);    // level 5, which a level-5 wizard cannot cast
    term_->Then([&] {
        TDialog* box = ModalDialog();
        ASSERT_NE(box, nullptr);
        const std::string text = ScreenText(box);
        EXPECT_THAT(text, HasSubstr("Warning"));
        EXPECT_THAT(text, HasSubstr("The spell you have selected ..."));
        // The name holds "%d" and '~', which formatting or hot-letter markup would alter; it must
        // come through unchanged.
        EXPECT_THAT(text, HasSubstr("Odd 100%d ~Mark~"));
        EXPECT_THAT(text, HasSubstr("is not valid for this spellbook"));
        EXPECT_THAT(text, HasSubstr("Do you want to add it anyway?"));
        // The title is matched as the button stores it, with the tildes that mark the hot letter,
        // not as it appears on screen.
        EXPECT_NE(ButtonTitled(box, "O~K~"), nullptr);
        EXPECT_NE(ButtonTitled(box, "Cancel"), nullptr);
    });
    term_->Key(kbEnter);  // OK
    term_->Then(
        [&] { EXPECT_THAT(LevelNames(*window->Book, 5), ElementsAre("Odd 100%d ~Mark~")); });
    // The same question for another level-4 spell, answered with Cancel.
    term_->Key(kbAltA);
    // Three levels down from level 1 is level 4, also out of reach for this caster.
    PickSpell(3, 0);
    term_->Then([&] { EXPECT_THAT(ScreenText(ModalDialog()), HasSubstr("Kestrel Eye")); });
    // Esc counts as Cancel here: the level must still be empty afterwards.
    term_->Key(kbEsc);
    ExpectNothingShown(window);
    term_->Then([&] { EXPECT_THAT(LevelNames(*window->Book, 4), IsEmpty()); });
    Run();
}

struct TReasonCase {
    int CasterLevel;
    int Specialty;
    int Downs;  // from level 1 to the spell's level in Select Spell
    int Index;  // the spell's place in its level
    std::string Spell;
    // Listed in the order the box must show them, one row each.
    std::vector<std::string> Reasons;
    // Fragments of other reasons, to prove that a rule the spell keeps is not mentioned.
    std::vector<std::string> NotShown;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TReasonCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const TReasonCase& c, std::ostream* out) {
    *out << c.Spell << " for caster level " << c.CasterLevel << ", specialty " << c.Specialty;
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one the fixture already has.
class AddSpellReasonTest : public BookCommandsTest,
                           public ::testing::WithParamInterface<TReasonCase> {};

TEST_P(AddSpellReasonTest, SaysWhichRuleItBreaksAndWhatTheRuleNeeds) {
    const TReasonCase& c = GetParam();
    TSpellBookWindow* window = OpenBook(BookOf(c.CasterLevel, 12, c.Specialty, {}));
    term_->Key(kbAltA);
    PickSpell(c.Downs, c.Index);
    term_->Then([&] {
        TDialog* box = ModalDialog();
        ASSERT_NE(box, nullptr);
        const std::vector<std::string> rows = ScreenRows(box);
        // Gives the index of the first screen row containing the text, or rows.size() when no row
        // does.
        const auto row = [&](const std::string& text) {
            return std::find_if(rows.begin(), rows.end(),
                                [&](const std::string& r) { return r.find(text) != r.npos; }) -
                   rows.begin();
        };
        // The old words stay; each reason has its own line, before the question.
        const long valid = row("is not valid for this spellbook");
        const long question = row("Do you want to add it anyway?");
        // An absent text yields rows.size(), which could slip through the arithmetic below if it
        // were the question's, so that is ruled out first.
        ASSERT_LT(question, static_cast<long>(rows.size())) << ScreenText(box);
        EXPECT_EQ(row(c.Spell), valid - 1);
        for (std::size_t i = 0; i < c.Reasons.size(); ++i)
            EXPECT_EQ(row(c.Reasons[i]), valid + 1 + static_cast<long>(i)) << ScreenText(box);
        // With two reasons and the "not valid" line on row r, the reasons must be on r + 1 and r +
        // 2 and the question on r + 3. A blank or extra line between them fails the test.
        EXPECT_EQ(question, valid + 1 + static_cast<long>(c.Reasons.size())) << ScreenText(box);
        for (const std::string& absent : c.NotShown)
            EXPECT_THAT(ScreenText(box), Not(HasSubstr(absent)));
    });
    term_->Key(kbEsc);
    ExpectNothingShown(window);
    // The spell was declined with Esc, so a book that began empty must still be empty.
    term_->Then([&] { EXPECT_THAT(AllNames(*window->Book), IsEmpty()); });
    Run();
}

// Specialty 0 has no opposed school, 1 is the Illusionist and 5 the Necromancer. Both castable
// levels expected here fit 2 * n - 1: spell level 2 at caster level 3, spell level 5 at 9. The
// last row breaks two rules at once and fixes their order, level before school.
INSTANTIATE_TEST_SUITE_P(
    Rules, AddSpellReasonTest,
    ::testing::Values(
        TReasonCase{5,
                    0,
                    4,
                    0,
                    "Odd 100%d ~Mark~",
                    {"Level 5 spells are first castable at caster level 9"},
                    {"opposed"}},
        TReasonCase{
            1, 1, 0, 2, "Cinder Mote", {"School i/e is opposed to the Illusionist"}, {"castable"}},
        // A Necromancer's own school: only the level is against it.
        TReasonCase{1,
                    5,
                    1,
                    2,
                    "Hollow Chime",
                    {"Level 2 spells are first castable at caster level 3"},
                    {"opposed"}},
        TReasonCase{1,
                    1,
                    1,
                    2,
                    "Hollow Chime",
                    {"Level 2 spells are first castable at caster level 3",
                     "School nec is opposed to the Illusionist"},
                    {}}));

TEST_F(BookCommandsTest, AddSpellOfASpellTheBookHoldsSaysSoAndCancelledShowsNothing) {
    // Fable Lantern is beyond a level-1 wizard: held already, the rules go unasked.
    TSpellBookWindow* window = OpenBook(BookOf(1, 12, 0, {"Amber Whisper", "Fable Lantern"}));
    const struct {
        int Downs;
        const char* Spell;
    } held[] = {{0, "Amber Whisper"}, {1, "Fable Lantern"}};
    // The lambda below holds c by reference. That works because c refers to an element of held,
    // which lives until Run has returned, and not to a copy made for one pass.
    for (const auto& c : held) {
        term_->Key(kbAltA);
        PickSpell(c.Downs, 0);
        term_->Then([&] {
            TDialog* box = ModalDialog();
            ASSERT_NE(box, nullptr) << c.Spell;
            const std::string text = ScreenText(box);
            EXPECT_THAT(text, HasSubstr("Information"));
            EXPECT_THAT(text, HasSubstr(c.Spell));
            EXPECT_THAT(text, HasSubstr("is already in this spellbook"));
            // Fable Lantern also breaks the level rule, so this shows that the check for a spell
            // already held comes first.
            EXPECT_THAT(text, Not(HasSubstr("not valid")));
            EXPECT_NE(ButtonTitled(box, "O~K~"), nullptr);
        });
        term_->Key(kbEnter);
        ExpectNothingShown(window);
    }
    // Opens Select Spell and leaves it with Esc: no box may follow and the book keeps its two
    // spells.
    term_->Key(kbAltA);
    term_->Key(kbEsc);
    ExpectNothingShown(window);
    term_->Then([&] {
        EXPECT_THAT(AllNames(*window->Book), ElementsAre("Amber Whisper", "Fable Lantern"));
    });
    Run();
}

TEST_F(BookCommandsTest, AddRandomSpellAddsOneAtATimeUntilTheLevelIsFull) {
    TSpellBookWindow* window = OpenBook(BookOf(5, 12, 0, {"Dusk Veil"}));
    // Starts at 2 because the book already holds Dusk Veil; four presses bring level 1 to its five
    // spells.
    for (int added = 2; added <= 5; ++added) {
        term_->Key(kbAltR);
        // added is captured by value: the loop has finished before the script runs, and a
        // reference would no longer name this pass's number.
        term_->Then([&, added] {
            EXPECT_EQ(window->Book->LevelCount[1], added);
            EXPECT_EQ(window->ListBox->Range, added);
        });
    }
    term_->Key(kbAltR);  // full: the master list has five of level 1
    ExpectNothingShown(window);
    term_->Then([&] {
        // The picks are random, but once all five are in, the result is fixed. The expected order
        // is by name, not by the order in which they were added.
        EXPECT_THAT(
            LevelNames(*window->Book, 1),
            ElementsAre("Amber Whisper", "Briar Step", "Cinder Mote", "Dusk Veil", "Ember Ward"));
        for (const char* name :
             {"Amber Whisper", "Briar Step", "Cinder Mote", "Dusk Veil", "Ember Ward"})
            EXPECT_THAT(ScreenText(window->ListBox), HasSubstr(name));
    });
    Run();
}

TEST_F(BookCommandsTest, AddRandomSpellBreakingTheRulesKeepsItAndTellsWithoutButtons) {
    TSpellBookWindow* window = OpenBook(BookOf(1, 12, 0, {}));
    // Tab takes the focus from the spell list to the level buttons, so that the Down after it
    // changes the level and not the focused spell.
    term_->Key(kbTab);
    term_->Key(kbDown);  // level 2, which a level-1 wizard cannot cast
    term_->Key(kbAltR);
    term_->Then([&] {
        TDialog* box = ModalDialog();
        ASSERT_NE(box, nullptr);
        // The spell is in the book while the box is still open. The ASSERT also guards the [0] on
        // the next line against an empty list.
        ASSERT_EQ(window->Book->LevelCount[2], 1);
        // The pick is random, so the name to look for is read from the book.
        const std::string name = LevelNames(*window->Book, 2)[0];
        const std::string text = ScreenText(box);
        EXPECT_THAT(text, HasSubstr("The spell that has been added ..."));
        EXPECT_THAT(text, HasSubstr("     " + name));
        EXPECT_THAT(text, HasSubstr("is not valid for this spellbook"));
        EXPECT_THAT(text, HasSubstr("Level 2 spells are first castable at caster level 3"));
        // A box without buttons cannot be pressed away, which is why Esc closes it below.
        for (int i = 0; i < box->SubviewCount(); ++i)
            EXPECT_EQ(dynamic_cast<TButton*>(box->SubviewAt(i)), nullptr);
    });
    term_->Key(kbEsc);
    ExpectNothingShown(window);
    term_->Then([&] {
        // Esc only dismisses the notice; the added spell stays.
        ASSERT_EQ(window->Book->LevelCount[2], 1);
        EXPECT_THAT(ScreenText(window->ListBox), HasSubstr(LevelNames(*window->Book, 2)[0]));
    });
    Run();
}

TEST_F(BookCommandsTest, DeleteSpellRemovesTheFocusedSpellAndDoesNothingOnAnEmptyLevel) {
    TSpellBookWindow* window =
        OpenBook(BookOf(5, 12, 0, {"Amber Whisper", "Briar Step", "Cinder Mote", "Fable Lantern"}));
    // Focus the second spell with the mouse, then delete it.
    term_->Click(At(window->ListBox, 2, 1));
    term_->Key(kbAltD);
    term_->Then([&] {
        EXPECT_THAT(LevelNames(*window->Book, 1), ElementsAre("Amber Whisper", "Cinder Mote"));
        EXPECT_THAT(ScreenText(window->ListBox), Not(HasSubstr("Briar Step")));
    });
    // Two spells are left at this level, and each Del removes the focused one; together they empty
    // it whichever goes first.
    term_->Key(kbDel);
    term_->Key(kbDel);
    term_->Then([&] {
        EXPECT_THAT(LevelNames(*window->Book, 1), IsEmpty());
        EXPECT_EQ(window->ListBox->Range, 0);
        // The value counts from zero, so 0 is level 1: emptying a level does not move the window
        // to another one.
        EXPECT_EQ(window->LevelButtons->Value, 0);
    });
    term_->Key(kbDel);  // nothing left at this level
    ExpectNothingShown(window);
    term_->Then(
        [&] { EXPECT_EQ(AllNames(*window->Book), std::vector<std::string>{"Fable Lantern"}); });
    Run();
}

TEST_F(BookCommandsTest, ValidateRemovesEverySpellTheRulesForbidAndListsThem) {
    // A level-1 Illusionist: only level 1, and no necromancy, invocation or
    // abjuration.
    TSpellBookWindow* window = OpenBook(BookOf(
        1, 12, 1, {"Amber Whisper", "Cinder Mote", "Dusk Veil", "Ember Ward", "Fable Lantern"}));
    // Cinder Mote and Ember Ward are of level 1 and go because of their schools; Fable Lantern
    // goes because it is of level 2.
    term_->Key(kbAltV);
    term_->Then([&] {
        TDialog* box = ModalDialog();
        ASSERT_NE(box, nullptr);
        EXPECT_THAT(ScreenText(box), HasSubstr("Information"));
        // One box, the removed spells in book order, one a line.
        std::vector<std::string> lines;
        // Rows are the outer loop, so the matches are collected from top to bottom. ElementsAre
        // then catches a wrong order as well as a name that is missing or listed twice.
        for (const std::string& row : ScreenRows(box))
            for (const char* text : {"Validate removed 3 spells the rules do not allow:",
                                     "Cinder Mote", "Ember Ward", "Fable Lantern"})
                if (row.find(text) != std::string::npos) lines.push_back(text);
        EXPECT_THAT(lines, ElementsAre("Validate removed 3 spells the rules do not allow:",
                                       "Cinder Mote", "Ember Ward", "Fable Lantern"));
        EXPECT_NE(ButtonTitled(box, "O~K~"), nullptr);
        // The book behind is already as the box says.
        EXPECT_THAT(AllNames(*window->Book), ElementsAre("Amber Whisper", "Dusk Veil"));
    });
    term_->Key(kbEnter);
    ExpectNothingShown(window);
    term_->Then([&] { EXPECT_THAT(ScreenText(window->ListBox), Not(HasSubstr("Cinder Mote"))); });
    // Nothing left to remove: nothing to say.
    term_->Key(kbAltV);
    ExpectNothingShown(window);
    term_->Then(
        [&] { EXPECT_THAT(AllNames(*window->Book), ElementsAre("Amber Whisper", "Dusk Veil")); });
    Run();
}

TEST_F(BookCommandsTest, ValidateThatRemovesMoreThanTheScreenHoldsCountsTheRest) {
    auto book = BookOf(1, 12, 0, {"Amber Whisper"});
    // Two-digit numbers keep the order by name the same as the order by number, which the cut-off
    // checked below depends on.
    for (int i = 10; i < 40; ++i) {
        const std::string name = "Far Spell " + std::to_string(i);
        // The spell made here is a temporary that ends with this statement, so the book must take
        // its own copy and not keep the pointer.
        book->AddCopy(TSpell::Make(9, name, 'P', 1, ' ', "alt").get());
    }
    TSpellBookWindow* window = OpenBook(std::move(book));
    term_->Key(kbAltV);
    term_->Then([&] {
        TDialog* box = ModalDialog();
        ASSERT_NE(box, nullptr);
        const std::string text = ScreenText(box);
        EXPECT_THAT(text, HasSubstr("Validate removed 30 spells"));
        // A screen of 25 rows: 23 of desktop, 17 of them text, so the
        // heading, 14 names, the count of the other 16 and how to undo.
        EXPECT_THAT(text, HasSubstr("Far Spell 23"));
        // Fourteen names from 10 reach 23, so 24 is the first left out, and 30 - 14 = 16 are only
        // counted. Heading, names, count and undo hint fill 1 + 14 + 1 + 1 = 17 rows.
        EXPECT_THAT(text, Not(HasSubstr("Far Spell 24")));
        EXPECT_THAT(text, HasSubstr("and 16 more"));
        EXPECT_THAT(text, HasSubstr("Alt+Backspace undoes it."));
        EXPECT_NE(ButtonTitled(box, "O~K~"), nullptr);
        // The bottom edge is exclusive: the menu row and 23 desktop rows end at 24, which leaves
        // the last row of the screen uncovered.
        EXPECT_LE(ScreenRect(box).b.y, 24);
    });
    term_->Key(kbEnter);
    ExpectNothingShown(window);
    term_->Then([&] { EXPECT_THAT(AllNames(*window->Book), ElementsAre("Amber Whisper")); });
    Run();
}

TEST_F(BookCommandsTest, ImportAddsOnlyTheSpellsNotYetInTheBookWithoutAskingTheRules) {
    // The first line names a spell the book already has, in other letter case; the other two are
    // new, one of them of level 6, far beyond a level-1 caster.
    WriteFile(dir_ / "more.dat",
              "1,\"BRIAR STEP\",\"X\",99,\" \",\"alt\"\r\n"
              "1,\"Zephyr Knot\",\"X\",7,\" \",\"alt\"\r\n"
              "6,\"Ylem Spark\",\"X\",8,\" \",\"alt\"\r\n");
    TSpellBookWindow* window = OpenBook(BookOf(1, 12, 0, {"Amber Whisper", "Briar Step"}));
    FileMenu('i');
    ChooseFile((dir_ / "more.dat").string());
    ExpectNothingShown(window);
    term_->Then([&] {
        EXPECT_THAT(AllNames(*window->Book),
                    ElementsAre("Amber Whisper", "Briar Step", "Zephyr Knot", "Ylem Spark"));
        // The book's own Briar Step is kept, with its page 12 and not the 99 from the file.
        EXPECT_EQ(window->Book->SpellAt(1, 1)->Page, 12);
        EXPECT_THAT(ScreenText(window->ListBox), HasSubstr("Zephyr Knot"));
    });
    // Validate now drops Ylem Spark, which confirms that the import let it in against the rules.
    // Zephyr Knot, at level 1, stays.
    term_->Key(kbAltV);
    term_->Then([&] {
        EXPECT_THAT(AllNames(*window->Book),
                    ElementsAre("Amber Whisper", "Briar Step", "Zephyr Knot"));
        EXPECT_THAT(ScreenText(ModalDialog()), HasSubstr("Ylem Spark"));
    });
    term_->Key(kbEnter);
    ExpectNothingShown(window);
    Run();
}

TEST_F(BookCommandsTest, ImportThatAddsNothingSaysWhy) {
    // Both spells are in the book already, one written in lower case. The "%d" in the file name
    // checks that the message shows the path literally.
    WriteFile(dir_ / "known 100%d.dat",
              "1,\"briar step\",\"X\",99,\" \",\"alt\"\r\n"
              "1,\"Amber Whisper\",\"X\",7,\" \",\"alt\"\r\n");
    WriteFile(dir_ / "empty.dat", "");
    TSpellBookWindow* window = OpenBook(BookOf(1, 12, 0, {"Amber Whisper", "Briar Step"}));
    const struct {
        const char* File;
        const char* Why;
    } cases[] = {{"known 100%d.dat", "every spell in it is already in this spellbook"},
                 {"empty.dat", "it holds no spells"}};
    // As c refers to an element of cases, the checks can still use it when the script runs after
    // the loop.
    for (const auto& c : cases) {
        FileMenu('i');
        ChooseFile((dir_ / c.File).string());
        term_->Then([&] {
            TDialog* box = ModalDialog();
            ASSERT_NE(box, nullptr) << c.File;
            const std::string text = ScreenText(box);
            EXPECT_THAT(text, HasSubstr("Information"));
            EXPECT_THAT(text, HasSubstr("Nothing was imported from"));
            EXPECT_THAT(text, HasSubstr((dir_ / c.File).string()));
            EXPECT_THAT(text, HasSubstr(c.Why));
        });
        term_->Key(kbEnter);
        ExpectNothingShown(window);
        term_->Then([&] {
            EXPECT_THAT(AllNames(*window->Book), ElementsAre("Amber Whisper", "Briar Step"));
        });
    }
    Run();
}

TEST_F(BookCommandsTest, ImportOfAFileThatCannotBeReadChangesNothing) {
    TSpellBookWindow* window = OpenBook(BookOf(1, 12, 0, {"Amber Whisper"}));
    FileMenu('i');
    ChooseFile((dir_ / "missing.dat").string());
    // No key is queued before this check, so a box still waiting for an answer about the missing
    // file would fail it.
    ExpectNothingShown(window);
    term_->Then(
        [&] { EXPECT_EQ(AllNames(*window->Book), std::vector<std::string>{"Amber Whisper"}); });
    Run();
}

TEST_F(BookCommandsTest, ImportReadsOnlyRegularFilesAndSaysWhyNot) {
    // A pipe whose writer never writes would keep the screen waiting for ever.
    const std::string pipe = (dir_ / "pipe.dat").string();
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // On Linux, opening a FIFO for both reading and writing does not block, and it gives the pipe
    // a writer that sends nothing. A program opening it to read would get through the open and
    // then wait for data.
    const int writer = open(pipe.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    // /dev/zero never reports an end of file, so reading it to the end would not finish.
    std::filesystem::create_symlink("/dev/zero", dir_ / "zero.dat");
    WriteFile(dir_ / "real.dat", "2,\"Zephyr Knot\",\"X\",7,\" \",\"alt\"\r\n");
    // The target is relative and resolves against the folder of the link, so it names the real.dat
    // written just above.
    std::filesystem::create_symlink("real.dat", dir_ / "link.dat");
    TSpellBookWindow* window = OpenBook(BookOf(5, 12, 0, {"Amber Whisper"}));
    const struct {
        const char* Name;
        const char* Kind;
    } refused[] = {{"pipe.dat", "a named pipe"},
                   {"zero.dat", "a device"}};  // a directory opens in the dialog
    // After each refusal the box is answered and the book checked, so the second file starts from
    // an unchanged window.
    for (const auto& file : refused) {
        FileMenu('i');
        ChooseFile((dir_ / file.Name).string());
        term_->Then([&] {
            EXPECT_THAT(term_->Text(), HasSubstr("Cannot read")) << file.Name;
            EXPECT_THAT(term_->Text(), HasSubstr(std::string("It is ") + file.Kind)) << file.Name;
        });
        term_->Key(kbEnter);
        ExpectNothingShown(window);
        term_->Then(
            [&] { EXPECT_EQ(AllNames(*window->Book), std::vector<std::string>{"Amber Whisper"}); });
    }
    // A link to a regular file is read as the file.
    FileMenu('i');
    ChooseFile((dir_ / "link.dat").string());
    ExpectNothingShown(window);
    term_->Then(
        [&] { EXPECT_THAT(AllNames(*window->Book), ElementsAre("Amber Whisper", "Zephyr Knot")); });
    Run();
    // Kept open until the script has run; closed earlier, the pipe would have no writer and a read
    // would see end of file at once.
    close(writer);
}

class ExportTest : public BookCommandsTest {
protected:
    // The base SetUp has to come first, because OpenBook needs the program and terminal it
    // prepares.
    void SetUp() override {
        BookCommandsTest::SetUp();
        window_ = OpenBook(BookOf(5, 12, 0, {"Amber Whisper", "Fable Lantern"}));
    }
    // Reads the export back with the program's own loader. A null list becomes a placeholder name,
    // so a missing or damaged file shows up as a mismatch and not as a null dereference.
    std::vector<std::string> Exported(const std::filesystem::path& path) {
        std::unique_ptr<TSpellList> list = LoadSpellFile(path.string());
        return list ? AllNames(*list) : std::vector<std::string>{"(unreadable)"};
    }
    // The question before `path` is replaced, its Cancel focused.
    void ExpectOverwriteQuestion(const std::filesystem::path& path) {
        // path is copied into the lambda, since the caller's argument may be gone when the check
        // runs.
        term_->Then([this, path] {
            TDialog* box = ModalDialog();
            ASSERT_NE(box, nullptr) << term_->Text();
            const std::string text = ScreenText(box);
            EXPECT_THAT(text, HasSubstr("Selected File..."));
            EXPECT_THAT(text, HasSubstr(path.string()));
            EXPECT_THAT(text, HasSubstr("already Exists! OK to Overwrite ?"));
            TButton* cancel = ButtonTitled(box, "Cancel");
            ASSERT_NE(cancel, nullptr);
            // With Cancel focused, a bare Enter keeps the existing file; the tests below build on
            // that.
            EXPECT_TRUE(cancel->GetState(sfFocused));
        });
    }
    // The file dialog back in the file's directory, its name typed.
    void ExpectFileDialogTyped(const std::filesystem::path& path) {
        term_->Then([this, path] {
            // The cast gives null both when no dialog runs and when the running one is of another
            // type, such as the question box still being open.
            auto* dialog = dynamic_cast<TFileDialog*>(ModalDialog());
            ASSERT_NE(dialog, nullptr) << term_->Text();
            EXPECT_THAT(dialog->Title, HasSubstr("Export To . . ."));
            // The full path given earlier must come back split in two: the folder as the dialog's
            // directory, the last part in the name field.
            EXPECT_EQ(dialog->Directory(), path.parent_path().string());
            EXPECT_EQ(dialog->FileName->Data, path.filename().string());
            EXPECT_THAT(ScreenText(dialog), HasSubstr(path.filename().string()));
        });
    }
    TSpellBookWindow* window_ = nullptr;
};

TEST_F(ExportTest, ToANewFileWritesTheBook) {
    FileMenu('e');
    ChooseFile((dir_ / "new.dat").string());
    ExpectNothingShown(window_);
    Run();
    // Checked after Run, because the file does not exist until the queued keys have been played.
    EXPECT_THAT(Exported(dir_ / "new.dat"), ElementsAre("Amber Whisper", "Fable Lantern"));
}

TEST_F(ExportTest, ToAnExistingFileAsksFirstAndEnterKeepsItWithTheNameStillTyped) {
    // The name is shown as it stands, '%' and '~' included.
    const std::filesystem::path path = dir_ / "old 100%d ~x~.dat";
    WriteFile(path, "keep me\r\n");
    FileMenu('e');
    ChooseFile(path.string());
    ExpectOverwriteQuestion(path);
    // Presses the focused Cancel, which leads back to the file dialog and not out to the window.
    term_->Key(kbEnter);
    ExpectFileDialogTyped(path);
    term_->Then([&] { EXPECT_EQ(ReadFile(path), "keep me\r\n"); });
    // Enter takes the same name again; the question comes back.
    term_->Key(kbEnter);
    ExpectOverwriteQuestion(path);
    term_->Key(kbEnter);
    // Typing replaces the name: another file, and the old one stays.
    ExpectFileDialogTyped(path);
    // No folder is typed, so the name is taken within the dialog's current directory and the
    // export lands in dir_.
    term_->Type("other.dat");
    term_->Key(kbEnter);
    ExpectNothingShown(window_);
    Run();
    EXPECT_EQ(ReadFile(path), "keep me\r\n");
    EXPECT_THAT(Exported(dir_ / "other.dat"), ElementsAre("Amber Whisper", "Fable Lantern"));
}

TEST_F(ExportTest, OnlyOkReplacesAnExistingFile) {
    const std::filesystem::path path = dir_ / "old.dat";
    const struct {
        const char* Name;
        // Holds key codes and plain characters alike, as the 'k' in the last entry shows.
        std::vector<std::uint16_t> Keys;
    } answers[] = {
        {"Tab, Enter", {kbTab, kbEnter}},
        {"Shift+Tab, Enter", {kbShiftTab, kbEnter}},
        {"Alt+K", {kbAltK}},
        {"K", {'k'}},
    };
    for (const auto& answer : answers) {
        // The file is restored as a script step. Written directly, all four restores would happen
        // before Run, and every round after the first would find the previous export in place of
        // the old content.
        term_->Then([&] { WriteFile(path, "keep me\r\n"); });
        FileMenu('e');
        ChooseFile(path.string());
        ExpectOverwriteQuestion(path);
        for (std::uint16_t key : answer.Keys) term_->Key(key);
        ExpectNothingShown(window_);
        term_->Then([&] {
            EXPECT_THAT(Exported(path), ElementsAre("Amber Whisper", "Fable Lantern"))
                << answer.Name;
        });
    }
    Run();
}

TEST_F(ExportTest, CancelThenEscInTheFileDialogWritesNothing) {
    const std::filesystem::path path = dir_ / "old.dat";
    WriteFile(path, "keep me\r\n");
    // Compared after the run, this also reveals any additional file left in the folder, which
    // checking old.dat alone would miss.
    const std::vector<std::string> before = Listing(dir_);
    FileMenu('e');
    ChooseFile(path.string());
    ExpectOverwriteQuestion(path);
    // Esc answers the question like Cancel and returns to the file dialog; the second Esc, further
    // down, closes that dialog too.
    term_->Key(kbEsc);
    ExpectFileDialogTyped(path);
    term_->Key(kbEsc);
    ExpectNothingShown(window_);
    Run();
    EXPECT_EQ(ReadFile(path), "keep me\r\n");
    EXPECT_EQ(Listing(dir_), before);
}

TEST_F(ExportTest, AFileThatCannotBeWrittenIsToldToTheUser) {
    // Nobody may create files in /proc, not even root.
    FileMenu('e');
    ChooseFile("/proc/quillory-export.dat");
    term_->Then([&] {
        TDialog* box = ModalDialog();
        ASSERT_NE(box, nullptr) << term_->Text();
        const std::string text = ScreenText(box);
        EXPECT_THAT(text, HasSubstr("Error"));
        EXPECT_THAT(text, HasSubstr("Could not write the file"));
        EXPECT_THAT(text, HasSubstr("/proc/quillory-export.dat"));
    });
    term_->Key(kbEnter);
    ExpectNothingShown(window_);
    // A failed export must leave the book in memory as it was.
    term_->Then([&] {
        EXPECT_THAT(AllNames(*window_->Book), ElementsAre("Amber Whisper", "Fable Lantern"));
    });
    Run();
}

// Root exporting through a link that another user planted in a shared
// folder: refused as the shell's "> link" is, and the file it pointed at
// stays as it was.
TEST_F(ExportTest, ALinkAnotherUserPlantedInASharedFolderIsRefused) {
    const TOtherUser other;
    // Creating a link under another user id needs a second user and the right to switch to it;
    // where that cannot be had, the test is skipped and not failed.
    if (!other.Made()) GTEST_SKIP() << other.WhyNot();
    // The other user must be able to pass through dir_ to reach the shared folder inside it.
    chmod(dir_.c_str(), 0755);
    const std::filesystem::path shared = dir_ / "shared";
    std::filesystem::create_directory(shared);
    // World-writable with the sticky bit, as /tmp usually is. The mode is set separately because
    // the umask can remove bits when a directory is created.
    chmod(shared.c_str(), 01777);
    const std::string precious = (dir_ / "precious.conf").string();
    WriteFile(precious, "keep me");
    const std::string planted = (shared / "book.dat").string();
    // The link is made under the other user's id so that he owns it; ownership is what sets this
    // case apart from an ordinary link. symlink returns 0 on success.
    ASSERT_EQ(RunAsUser(other.Uid(), other.Gid(),
                        [&] { return symlink(precious.c_str(), planted.c_str()); }),
              0);
    FileMenu('e');
    ChooseFile(planted);
    // No key is queued between the file name and this check, so the refusal has to be the first
    // box shown, with no overwrite question before it.
    term_->Then([&] {
        TDialog* box = ModalDialog();
        ASSERT_NE(box, nullptr) << term_->Text();
        const std::string text = ScreenText(box);
        EXPECT_THAT(text, HasSubstr("Could not write the file"));
        EXPECT_THAT(text, HasSubstr("Permission denied"));
    });
    term_->Key(kbEnter);
    ExpectNothingShown(window_);
    Run();
    // Had the export followed the link, this file would now hold spells.
    EXPECT_EQ(ReadFile(precious), "keep me");
}

TEST_F(ExportTest, CancelledFileDialogWritesNothing) {
    FileMenu('e');
    term_->Key(kbEsc);
    ExpectNothingShown(window_);
    Run();
    // A written export would bring the number of entries in the folder above one.
    EXPECT_EQ(Listing(dir_).size(), 1u);
}

}  // namespace
