// The day window of a spell book, driven as the user drives it.

#include "views/day_window.h"

#include <string>
#include <vector>

#include "tv/program/program.h"
#include "views/commands.h"
#include "views/memorised_list.h"
#include "views/spell_book_window.h"
#include "views/spell_list_box.h"
#include "views_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

class DayWindowTest : public ViewsTest {
protected:
    // A level-5 Illusionist: four places at level 1 and a fifth for illusions.
    TSpellBookWindow* OpenIllusionist() {
        return OpenBook(
            BookOf(5, 12, 1, {"Amber Whisper", "Briar Step", "Dusk Veil", "Fable Lantern"}));
    }
    // Ins, then in the book's spells of the level `index` down, and Accept.
    void MemoriseFromList(int index) {
        term_->Key(kbIns);
        term_->Then([] {
            ASSERT_NE(ModalDialog(), nullptr);
            EXPECT_EQ(ModalDialog()->Title, "Memorise Spell");
        });
        term_->Key(kbTab);
        for (int i = 0; i < index; ++i) term_->Key(kbDown);
        term_->Key(kbEnter);
    }
    static TDayWindow* Day() { return dynamic_cast<TDayWindow*>(DeskTop->Current); }
    static std::vector<std::string> Entries(const TSpellBookWindow* window) {
        std::vector<std::string> entries;
        for (const TMemorisedEntry& entry : window->Memorised)
            entries.push_back(std::to_string(entry.Level) + (entry.Cast ? " cast " : " ready ") +
                              entry.Name);
        return entries;
    }
};

TEST_F(DayWindowTest, MemoriseCastRestAndClearTheDay) {
    TSpellBookWindow* book = OpenIllusionist();
    term_->Key(kbF8);
    term_->Then([&] {
        ASSERT_NE(Day(), nullptr);
        EXPECT_EQ(Day()->Title, "Memorised: Spell Book: Illusionist 5");
        EXPECT_EQ(Day()->BookWindow, book);
        EXPECT_THAT(ScreenText(Day()->CountText), HasSubstr("0 of 5 memorised, 0 cast"));
    });
    MemoriseFromList(0);  // Amber Whisper
    MemoriseFromList(1);  // Briar Step
    MemoriseFromList(0);  // Amber Whisper again
    MemoriseFromList(1);
    term_->Then([&] {
        EXPECT_THAT(ScreenText(Day()->CountText), HasSubstr("4 of 5 memorised, 0 cast"));
        EXPECT_THAT(ScreenRows(Day()->List)[0], HasSubstr("[ ] Amber Whisper"));
    });
    // The fifth place is for an illusion only.
    MemoriseFromList(1);
    term_->Then([&] {
        ASSERT_NE(ModalDialog(), nullptr);
        EXPECT_THAT(ScreenText(ModalDialog()),
                    HasSubstr("The last place for level 1 spells is for the"));
    });
    term_->Key(kbEnter);
    MemoriseFromList(2);  // Dusk Veil, an illusion
    // Space casts the focused entry (the new one), Up and Space the one above.
    term_->Key(kbSpace);
    term_->Key(kbUp);
    term_->Key(kbSpace);
    term_->Then([&] {
        EXPECT_THAT(Entries(book),
                    ElementsAre("1 ready Amber Whisper", "1 ready Briar Step",
                                "1 ready Amber Whisper", "1 cast Briar Step", "1 cast Dusk Veil"));
        EXPECT_THAT(ScreenText(Day()->CountText), HasSubstr("5 of 5 memorised, 2 cast"));
        const std::vector<std::string> rows = ScreenRows(Day()->List);
        EXPECT_THAT(rows[3], HasSubstr("[x] Briar Step"));
        EXPECT_THAT(rows[4], HasSubstr("[x] Dusk Veil"));
    });
    // Space again takes the cast back.
    term_->Key(kbSpace);
    term_->Then(
        [&] { EXPECT_THAT(ScreenText(Day()->CountText), HasSubstr("5 of 5 memorised, 1 cast")); });
    term_->Key(kbAltS);  // Rest
    term_->Then([&] {
        EXPECT_THAT(ScreenText(Day()->CountText), HasSubstr("5 of 5 memorised, 0 cast"));
        EXPECT_EQ(book->Memorised.size(), 5U);
    });
    // Level 2 shows its own entries; Ins on a full level says so at once.
    term_->Key(kbShiftTab);
    term_->Key(kbDown);
    term_->Then([&] {
        EXPECT_THAT(ScreenText(Day()->CountText), HasSubstr("0 of 3 memorised, 0 cast"));
        EXPECT_EQ(Day()->List->Range, 0);
    });
    term_->Key(kbUp);
    term_->Key(kbIns);
    term_->Then([&] {
        ASSERT_NE(ModalDialog(), nullptr);
        EXPECT_THAT(ScreenText(ModalDialog()), HasSubstr("Every place for level 1 spells"));
    });
    term_->Key(kbEnter);
    // Clear Day asks; Enter answers No and keeps the day.
    term_->Key(kbAltL);
    term_->Then([&] {
        ASSERT_NE(ModalDialog(), nullptr);
        EXPECT_THAT(ScreenText(ModalDialog()), HasSubstr("Forget every spell memorised today?"));
    });
    term_->Key(kbEnter);
    term_->Then([&] { EXPECT_EQ(book->Memorised.size(), 5U); });
    term_->Key(kbAltL);
    term_->Key(kbAltY);
    term_->Then([&] {
        EXPECT_THAT(book->Memorised, IsEmpty());
        EXPECT_THAT(ScreenText(Day()->CountText), HasSubstr("0 of 5 memorised, 0 cast"));
    });
    Run();
}

TEST_F(DayWindowTest, ForgetAndRandomFillWithinTheRules) {
    TSpellBookWindow* book = OpenIllusionist();
    SendCommand(cmMemorisedSpells);
    term_->Key(kbAltR);
    term_->Then([&] {
        // Level 1 takes five (Dusk Veil among them for the fifth), level 2
        // only the one spell the book has, three times, level 3 nothing.
        EXPECT_EQ(book->Memorised.size(), 8U);
        EXPECT_THAT(ScreenText(Day()->CountText), HasSubstr("5 of 5 memorised, 0 cast"));
    });
    term_->Key(kbAltT);  // Forget the focused (first) entry
    term_->Then([&] {
        EXPECT_EQ(book->Memorised.size(), 7U);
        EXPECT_THAT(ScreenText(Day()->CountText), HasSubstr("4 of 5 memorised, 0 cast"));
    });
    term_->Key(kbDel);
    term_->Then([&] { EXPECT_EQ(book->Memorised.size(), 6U); });
    Run();
}

TEST_F(DayWindowTest, OneDayWindowPerBookThatFollowsTheBook) {
    TSpellBookWindow* book = OpenIllusionist();
    book->Memorised = {{1, "Briar Step", false},
                       {1, "Dusk Veil", true},
                       {1, "Briar Step", true},
                       {2, "Fable Lantern", false}};
    term_->Key(kbF8);
    TDayWindow* day = nullptr;
    term_->Then([&] {
        day = Day();
        ASSERT_NE(day, nullptr);
        EXPECT_THAT(ScreenText(day->CountText), HasSubstr("3 of 5 memorised, 2 cast"));
    });
    // From the book again, by the Window menu: the same window comes forward.
    term_->Key(kbF5);
    term_->Then([&] { EXPECT_EQ(DeskTop->Current, book); });
    term_->Key(kbAltW);
    term_->Type("m");
    term_->Then([&] {
        EXPECT_EQ(DeskTop->Current, day);
        int days = 0;
        DeskTop->ForEach([&](TView* view) { days += dynamic_cast<TDayWindow*>(view) != nullptr; });
        EXPECT_EQ(days, 1);
    });
    // Deleting Briar Step from the book takes both its entries.
    term_->Key(kbF5);
    term_->Click(At(book->ListBox, 2, 1));  // Briar Step
    term_->Key(kbAltD);
    term_->Then([&] {
        EXPECT_THAT(LevelNames(*book->Book, 1), Not(testing::Contains("Briar Step")));
        EXPECT_THAT(Entries(book), ElementsAre("1 cast Dusk Veil", "2 ready Fable Lantern"));
    });
    term_->Key(kbF6);
    term_->Then([&] {
        ASSERT_EQ(DeskTop->Current, day);
        EXPECT_THAT(ScreenText(day->CountText), HasSubstr("1 of 5 memorised, 1 cast"));
        EXPECT_THAT(ScreenText(day->List), Not(HasSubstr("Briar Step")));
    });
    // Closing the book closes its day.
    term_->Key(kbF5);
    term_->Key(kbF3);
    term_->Key(kbAltY);  // the book was never exported: close it anyway
    term_->Then([&] {
        DeskTop->ForEach([&](TView* view) {
            EXPECT_EQ(dynamic_cast<TDayWindow*>(view), nullptr);
            EXPECT_EQ(dynamic_cast<TSpellBookWindow*>(view), nullptr);
        });
    });
    Run();
}

TEST_F(DayWindowTest, ValidateDropsTheEntriesOfTheSpellsItRemoves) {
    // Necromancy, invocation and abjuration are opposed to the Illusionist.
    TSpellBookWindow* book =
        OpenBook(BookOf(5, 12, 1, {"Amber Whisper", "Cinder Mote", "Ember Ward", "Dusk Veil"}));
    book->Memorised = {{1, "Amber Whisper", false},
                       {1, "Cinder Mote", true},
                       {1, "Dusk Veil", false},
                       {1, "Ember Ward", false}};
    term_->Key(kbAltV);
    term_->Key(kbEnter);  // the list of spells removed
    term_->Then([&] {
        EXPECT_THAT(Entries(book), ElementsAre("1 ready Amber Whisper", "1 ready Dusk Veil"));
    });
    Run();
}

TEST_F(DayWindowTest, KeysHelpAndStatusLineAreTheDayWindows) {
    OpenIllusionist();
    term_->Key(kbF8);
    term_->Then([&] {
        EXPECT_THAT(term_->Line(24), HasSubstr("Ins Memorise"));
        EXPECT_THAT(term_->Line(24), HasSubstr("Del Forget"));
    });
    term_->Key(kbF1);
    term_->Then([&] {
        ASSERT_NE(ModalDialog(), nullptr);
        const std::string text = ScreenText(ModalDialog());
        EXPECT_THAT(text, HasSubstr("Keys: Memorised Spells"));
        EXPECT_THAT(text, HasSubstr("Space, C"));
    });
    term_->Key(kbEsc);
    Run();
}

// The day is kept with the book: a cast is a change to save, and the book
// opened again shows its entries with their marks; a book saved without a
// day opens with an empty one.
TEST_F(DayWindowTest, TheDayIsKeptInTheBookFile) {
    TSpellBookWindow* book = OpenIllusionist();
    term_->Key(kbF2);
    ChooseFile((dir_ / "empty.qbk").string());
    term_->Key(kbF8);
    MemoriseFromList(2);  // Dusk Veil
    MemoriseFromList(0);  // Amber Whisper
    term_->Key(kbSpace);  // cast Amber Whisper
    term_->Then([&] { EXPECT_TRUE(book->HoldsUnkeptSpells()); });
    // Saved from the day window, as the book's.
    FileMenu('a');
    ChooseFile((dir_ / "day.qbk").string());
    term_->Then([&] { EXPECT_FALSE(book->HoldsUnkeptSpells()); });
    term_->Key(kbF5);
    term_->Key(kbF3);  // kept: closes without a question, and its day with it
    term_->Then([&] {
        EXPECT_EQ(ModalDialog(), nullptr) << term_->Text();
        EXPECT_EQ(DeskTop->Current, nullptr);
    });
    FileMenu('o');
    ChooseFile((dir_ / "day.qbk").string());
    term_->Key(kbF8);
    term_->Then([&] {
        ASSERT_NE(Day(), nullptr) << term_->Text();
        EXPECT_EQ(Entries(Day()->BookWindow),
                  (std::vector<std::string>{"1 ready Dusk Veil", "1 cast Amber Whisper"}));
        EXPECT_THAT(ScreenText(Day()->CountText), HasSubstr("2 of 5 memorised, 1 cast"));
        EXPECT_THAT(ScreenText(Day()->List), HasSubstr("[x] Amber Whisper"));
        EXPECT_FALSE(Day()->BookWindow->HoldsUnkeptSpells());
    });
    FileMenu('o');
    ChooseFile((dir_ / "empty.qbk").string());
    term_->Key(kbF8);
    term_->Then([&] {
        ASSERT_NE(Day(), nullptr) << term_->Text();
        EXPECT_THAT(Day()->BookWindow->Memorised, IsEmpty());
        EXPECT_THAT(ScreenText(Day()->CountText), HasSubstr("0 of 5 memorised, 0 cast"));
    });
    Run();
}

// A scroll has no day: F8 opens nothing (commands past 255 are never greyed).
TEST_F(DayWindowTest, AScrollWindowHasNoDay) {
    TSpellBookWindow* book = OpenIllusionist();
    term_->Key(kbAltS);  // Make Scroll
    term_->Key(kbEnter);
    // The scroll in front greys Memorised Spells; the book in front offers it.
    term_->Then([&] {
        ASSERT_NE(DeskTop->Current, book);
        EXPECT_FALSE(TView::CommandEnabled(cmMemorisedSpells));
    });
    term_->Key(kbF8);
    term_->Then([&] { EXPECT_EQ(Day(), nullptr); });
    term_->Key(kbF6);
    term_->Then([&] {
        ASSERT_EQ(DeskTop->Current, book);
        EXPECT_TRUE(TView::CommandEnabled(cmMemorisedSpells));
    });
    Run();
}

}  // namespace
