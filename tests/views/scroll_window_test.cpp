// Make Scroll and the scroll window.

#include "views/scroll_window.h"

#include <string>
#include <vector>

#include "tv/program/program.h"
#include "tv/widgets/button.h"
#include "views/level_buttons.h"
#include "views/spell_book_window.h"
#include "views/spell_list_box.h"
#include "views_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// Makes scrolls from an open spell book with Alt+S and checks the window that comes to the front.
// Keys and checks are queued on the terminal and play in order during Run, so each check sees the
// state left by the steps before it. Scroll and book hold separate spell lists, and several tests
// change or close one window and then look at the other.
class ScrollWindowTest : public ViewsTest {
protected:
    // Null when the desktop has no current view and also when the front window is a plain book, so
    // callers assert before they use it.
    TScrollWindow* FrontScroll() const { return dynamic_cast<TScrollWindow*>(DeskTop->Current); }
};

TEST_F(ScrollWindowTest, AllCountsZeroOpensAnEmptyScrollWithItsHeaderFocusedOnValidate) {
    TSpellBookWindow* book = OpenBook(BookOf(5, 12, 1, {"Amber Whisper", "Fable Lantern"}));
    term_->Key(kbAltS);
    // Accepts the counts untouched; with all of them zero the scroll takes no spells.
    term_->Key(kbEnter);
    term_->Then([&] {
        TScrollWindow* scroll = FrontScroll();
        ASSERT_NE(scroll, nullptr) << term_->Text();
        // A scroll window is also a book window, so the cast makes the two pointers comparable: a
        // new window must have come to the front.
        EXPECT_NE(static_cast<TSpellBookWindow*>(scroll), book);
        EXPECT_EQ(scroll->Title, "Scroll: Illusionist 5");
        EXPECT_EQ(scroll->Origin, TPoint(1, 1));
        EXPECT_EQ(scroll->Size, TPoint(70, 16));
        const std::string text = ScreenText(scroll);
        EXPECT_THAT(text, HasSubstr("Wizard Level: 5     Specialty: Illusionist"));
        EXPECT_THAT(text, Not(HasSubstr("Intelligence")));
        EXPECT_THAT(text, Not(HasSubstr("Spells Per Day")));
        // A scroll has no such text, so code shared with book windows must allow for null here.
        EXPECT_EQ(scroll->PerDayText, nullptr);
        EXPECT_EQ(scroll->Book->Count, 0);
        EXPECT_EQ(scroll->Book->CasterLevel, 5);
        // The header leaves Intelligence out, yet the scroll's list still carries the book's
        // value.
        EXPECT_EQ(scroll->Book->Intelligence, 12);
        EXPECT_EQ(scroll->Book->Specialty, 1);
        EXPECT_EQ(scroll->Current, ButtonTitled(scroll, "~V~alidate Scroll"));
        // The tildes belong to the titles: they mark the hot key letter.
        for (const char* title : {"~D~elete Spell", "~A~dd Spell", "~P~rint Scroll"})
            EXPECT_NE(ButtonTitled(scroll, title), nullptr) << title;
    });
    Run();
}

TEST_F(ScrollWindowTest, ACountAboveTheBooksSpellsTakesAllOfThem) {
    OpenBook(BookOf(
        5, 12, 0, {"Amber Whisper", "Briar Step", "Cinder Mote", "Fable Lantern", "Glass Hound"}));
    term_->Key(kbAltS);
    term_->Type("5\t1\r");  // five of level 1, where the book holds three; one of level 2
    term_->Then([&] {
        TScrollWindow* scroll = FrontScroll();
        ASSERT_NE(scroll, nullptr);
        EXPECT_THAT(LevelNames(*scroll->Book, 1),
                    ElementsAre("Amber Whisper", "Briar Step", "Cinder Mote"));
        EXPECT_EQ(scroll->Book->LevelCount[2], 1);
        // Three of level 1 and one of level 2. Only the number is checked for level 2, not which
        // spell was taken.
        EXPECT_EQ(scroll->Book->Count, 4);
        EXPECT_THAT(ScreenText(scroll->ListBox), HasSubstr("Cinder Mote"));
    });
    Run();
}

TEST_F(ScrollWindowTest, AddSpellOffersTheWholeMasterListAndValidateJudgesForTheBooksCaster) {
    // A level-1 Illusionist: invocation is opposed, level 2 not castable.
    TSpellBookWindow* book = OpenBook(BookOf(1, 12, 1, {"Amber Whisper", "Dusk Veil"}));
    term_->Key(kbAltS);
    // Two of level 1, which is all the book holds.
    term_->Type("2\r");
    // Cinder Mote is not in the book; the rules question comes as in a book.
    term_->Key(kbAltA);
    // Tab reaches the list, and two steps down from Amber Whisper pass Briar Step and stop at
    // Cinder Mote.
    term_->Key(kbTab);
    term_->Key(kbDown);
    term_->Key(kbDown);
    term_->Key(kbEnter);
    term_->Then([&] { EXPECT_THAT(ScreenText(ModalDialog()), HasSubstr("Cinder Mote")); });
    // Answers the question, so the spell goes in although the rules oppose it.
    term_->Key(kbEnter);
    // Briar Step, also not in the book, is fine for the caster.
    term_->Key(kbAltA);
    term_->Key(kbTab);
    term_->Key(kbDown);
    term_->Key(kbEnter);
    term_->Then([&] {
        TScrollWindow* scroll = FrontScroll();
        ASSERT_NE(scroll, nullptr) << term_->Text();
        // Both additions stand in name order, not at the end where they were added.
        EXPECT_THAT(AllNames(*scroll->Book),
                    ElementsAre("Amber Whisper", "Briar Step", "Cinder Mote", "Dusk Veil"));
    });
    term_->Key(kbAltV);
    term_->Then([&] {
        // One spell, not two: Briar Step was added the same way but is allowed.
        EXPECT_THAT(ScreenText(ModalDialog()),
                    HasSubstr("Validate removed 1 spell the rules do not allow:"));
    });
    term_->Key(kbEnter);
    term_->Then([&] {
        TScrollWindow* scroll = FrontScroll();
        ASSERT_NE(scroll, nullptr);
        EXPECT_THAT(AllNames(*scroll->Book),
                    ElementsAre("Amber Whisper", "Briar Step", "Dusk Veil"));
        EXPECT_THAT(ScreenText(scroll->ListBox), Not(HasSubstr("Cinder Mote")));
        // The book neither gained the added spells nor lost any to Validate.
        EXPECT_THAT(AllNames(*book->Book), ElementsAre("Amber Whisper", "Dusk Veil"));
    });
    Run();
}

TEST_F(ScrollWindowTest, BookAndScrollOutliveEachOther) {
    TSpellBookWindow* book = OpenBook(BookOf(5, 12, 0, {"Amber Whisper", "Briar Step"}));
    // Filled in by a queued step, so only later steps may read it.
    TScrollWindow* first = nullptr;
    term_->Key(kbAltS);
    // Nine is more than the book holds, so the first scroll gets both spells.
    term_->Type("9\r");
    term_->Then([&] { first = FrontScroll(); });
    term_->Key(kbF6);  // the book to the front
    term_->Then([&] { EXPECT_EQ(DeskTop->Current, book); });
    term_->Key(kbAltS);
    term_->Type("1\r");
    term_->Key(kbF3);  // the second scroll goes, the book stays
    term_->Type("y");  // neither was kept: each close asks
    term_->Then([&] {
        EXPECT_EQ(DeskTop->Current, book);
        EXPECT_THAT(AllNames(*book->Book), ElementsAre("Amber Whisper", "Briar Step"));
    });
    term_->Key(kbF3);  // the book goes, the first scroll stays
    term_->Type("y");
    term_->Then([&] {
        // The same window as before, still drawing its spells after the book it came from has
        // closed.
        ASSERT_EQ(FrontScroll(), first);
        EXPECT_THAT(AllNames(*first->Book), ElementsAre("Amber Whisper", "Briar Step"));
        EXPECT_THAT(ScreenText(first->ListBox), HasSubstr("Briar Step"));
        EXPECT_THAT(ScreenText(first), HasSubstr("Wizard Level: 5     Specialty: Generalist"));
    });
    // The scroll can still be changed without its book; the focused first spell goes.
    term_->Key(kbAltD);
    term_->Then([&] { EXPECT_THAT(AllNames(*first->Book), ElementsAre("Briar Step")); });
    Run();
}

TEST_F(ScrollWindowTest, ScrollParamsCancelledOpensNothing) {
    TSpellBookWindow* book = OpenBook(BookOf(5, 12, 0, {"Amber Whisper"}));
    term_->Key(kbAltS);
    term_->Key(kbEsc);
    term_->Then([&] {
        EXPECT_EQ(DeskTop->Current, book);
        int windows = 0;
        // The cast also matches scroll windows, so a count of 1 means that the book is alone.
        for (int i = 0; i < DeskTop->SubviewCount(); ++i)
            windows += dynamic_cast<TSpellBookWindow*>(DeskTop->SubviewAt(i)) != nullptr;
        EXPECT_EQ(windows, 1);
    });
    Run();
}

TEST_F(ScrollWindowTest, BookWithoutSpellsShowsNoCountFieldAndGivesAnEmptyScroll) {
    OpenBook(BookOf(5, 12, 0, {}));
    term_->Key(kbAltS);
    term_->Then([&] {
        TDialog* dialog = ModalDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_THAT(ScreenText(dialog), Not(HasSubstr("Level")));
        // With no count field to take the focus it falls to Accept, which the Enter below then
        // presses.
        EXPECT_EQ(dialog->Current, ButtonTitled(dialog, "~A~ccept"));
    });
    term_->Key(kbEnter);
    term_->Then([&] {
        ASSERT_NE(FrontScroll(), nullptr);
        EXPECT_EQ(FrontScroll()->Book->Count, 0);
    });
    Run();
}

}  // namespace
