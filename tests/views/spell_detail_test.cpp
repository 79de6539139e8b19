// The status line describes the spell under a list's focus, and Select
// Spell marks the spells the book holds.
#include "views/spell_detail.h"

#include <string>
#include <vector>

#include "tests/views/views_fixture.h"
#include "tv/program/program.h"
#include "views/level_buttons.h"
#include "views/select_spell_dialog.h"
#include "views/spell_book_window.h"
#include "views/spell_list_box.h"

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// Checks the line that describes a spell, first as plain strings and then on the screen.
// SpellDetail describes a spell by itself, while SpellDetailForBook puts after the name whether
// the book holds it and whether the rules allow it. The screen tests move the focus of a list, in
// a book window or in Select Spell, and read the bottom row afterwards. The list that has the
// focus decides which of the two forms appears there.
TEST(SpellDetail, NamesTheSpellWholeAndSaysWhatTheBookAndItsRulesMakeOfIt) {
    // A level-3 Illusionist: spells up to level 2, no necromancy.
    TSpellList book(3, 12, 1);
    const auto madeHeld =
        TSpell::Make(1, "Lantern of the Long Drowned Orchard", 'B', 11, 'C', "div");
    // Refers into `madeHeld`, which has to stay alive as long as this is used.
    const TSpell& held = *madeHeld;
    book.AddCopy(&held);
    struct Case {
        int Level;
        const char* Name;
        char BookCode;
        int Page;
        char Common;
        const char* School;
        const char* Alone;
        const char* ForBook;
    };
    // The first spell differs from the held one only in letter case and still counts as in the
    // book, though the text keeps its own spelling. A spell the book lacks gets no remark about
    // that. A refusal gives its reason: level 4 needs caster level 7 and this caster has 3.
    const std::vector<Case> cases = {
        {1, "lantern of the long drowned orchard", 'B', 11, 'c', "div",
         "lantern of the long drowned orchard, div, book B page 11, common",
         "lantern of the long drowned orchard, in the book, allowed, div, book B page 11, common"},
        {2, "Quiet Step", 'T', 7, ' ', "alt", "Quiet Step, alt, book T page 7",
         "Quiet Step, allowed, alt, book T page 7"},
        {4, "Deep Bell", 'T', 40, ' ', "alt", "Deep Bell, alt, book T page 40",
         "Deep Bell, not allowed (caster level 7 needed), alt, book T page 40"},
        {1, "Grave Hum", 'P', 3, ' ', "nec", "Grave Hum, nec, book P page 3",
         "Grave Hum, not allowed (opposed school nec), nec, book P page 3"},
    };
    for (const Case& c : cases) {
        const auto madeSpell = TSpell::Make(static_cast<std::int16_t>(c.Level), c.Name, c.BookCode,
                                            static_cast<std::int16_t>(c.Page), c.Common, c.School);
        const TSpell& spell = *madeSpell;
        EXPECT_EQ(SpellDetail(spell), c.Alone);
        EXPECT_EQ(SpellDetailForBook(spell, book), c.ForBook);
    }
}

class SpellDetailScreenTest : public ViewsTest {
protected:
    // A terminal wide enough for the whole of every line here.
    void Widen() { term_->Resize(TPoint(132, 25)); }
    // Row 24 is the last of 25, counted from zero, so this suits only a screen 25 rows high.
    std::string StatusRow() const { return term_->Line(24); }
    // The next checks see what the steps before drew.
    void Flush() { term_->Wait(10); }
};

TEST_F(SpellDetailScreenTest, TheStatusLineFollowsTheFocusOfTheFrontWindowsList) {
    TSpellBookWindow* window = OpenBook(BookOf(5, 12, 0, {"Amber Whisper", "Fable Lantern"}));
    Widen();
    term_->Then([&] {
        EXPECT_THAT(StatusRow(), HasSubstr("\u2502 Amber Whisper, div, book B page 11, common"));
    });
    term_->Then([&] {
        // A button index counted from zero: 1 stands for level 2, where Fable Lantern is.
        const std::uint16_t second = 1;
        window->LevelButtons->SetData(&second);
        window->RefreshList();
    });
    // The list changed inside a step, so the row has to be redrawn before the next check reads it.
    Flush();
    term_->Then(
        [&] { EXPECT_THAT(StatusRow(), HasSubstr("Fable Lantern, ill, book B page 21, common")); });
    // An empty level says nothing, and neither does the desktop.
    term_->Then([&] {
        // Index 8 is level 9, where this book has nothing.
        const std::uint16_t ninth = 8;
        window->LevelButtons->SetData(&ninth);
        window->RefreshList();
    });
    Flush();
    // The bar stands before every description, so no bar means no description.
    term_->Then([&] { EXPECT_THAT(StatusRow(), Not(HasSubstr("\u2502"))) << StatusRow(); });
    term_->Key(kbF3);
    // The book was never kept, so closing it asks first.
    term_->Then([&] { ASSERT_NE(ModalDialog(), nullptr) << term_->Text(); });
    term_->Type("y");  // Yes, close it
    term_->Then([&] {
        EXPECT_EQ(DeskTop->Current, nullptr);
        EXPECT_THAT(StatusRow(), Not(HasSubstr("\u2502"))) << StatusRow();
    });
    Run();
}

TEST_F(SpellDetailScreenTest,
       SelectSpellMarksTheBooksSpellsAndSaysWhetherTheRulesAllowTheFocusedOne) {
    // A level-1 Illusionist holding Briar Step.
    OpenBook(BookOf(1, 12, 1, {"Briar Step"}));
    Widen();
    term_->Key(kbIns);
    term_->Key(kbTab);
    term_->Then([&] {
        auto* dialog = dynamic_cast<TSelectSpellDialog*>(ModalDialog());
        ASSERT_NE(dialog, nullptr);
        // Each name has one cell before it, holding the mark for a spell in the book and a blank
        // otherwise.
        const std::vector<std::string> rows = ScreenRows(dialog->ListBox);
        EXPECT_THAT(rows[0], HasSubstr(" Amber Whisper"));
        EXPECT_THAT(rows[1], HasSubstr("\u221aBriar Step"));
        EXPECT_THAT(rows[2], HasSubstr(" Cinder Mote"));
        // Amber Whisper is allowed but not held, so "in the book" must not appear.
        EXPECT_THAT(StatusRow(), HasSubstr("\u2502 Amber Whisper, allowed, div"));
    });
    term_->Key(kbDown);
    term_->Then([&] { EXPECT_THAT(StatusRow(), HasSubstr("Briar Step, in the book, allowed")); });
    term_->Key(kbDown);
    term_->Then([&] {
        EXPECT_THAT(StatusRow(), HasSubstr("Cinder Mote, not allowed (opposed school i/e)"));
    });
    term_->Key(kbEsc);
    // The book window's own line is back.
    term_->Then([&] {
        EXPECT_EQ(ModalDialog(), nullptr);
        // Back to the plain form, without the book's verdict.
        EXPECT_THAT(StatusRow(), HasSubstr("\u2502 Briar Step, alt, book T page 12"));
    });
    Run();
}

TEST_F(SpellDetailScreenTest, ALongOrStrangeNameIsCutToTheLineAndShownAsTheListShowsIt) {
    auto book = std::make_unique<TSpellList>(5, 12, 0);
    // The "[" and the space end the two hex escapes; a hex digit there would be read as part of
    // them.
    const std::string name = "Esc\x1b[31mRed \x07 Bell of the Very Long Name That Never Ends";
    book->AddCopy(TSpell::Make(1, name, 'P', 1, ' ', "alt").get());
    TSpellBookWindow* window = OpenBook(std::move(book));
    for (const TPoint size : {TPoint(80, 25), TPoint(69, 24)}) {
        term_->Resize(size);
        // `size` is copied because the step plays in Run, after the loop variable is gone.
        term_->Then([&, size] {
            // The height differs between the two sizes, so the last row is worked out here instead
            // of using StatusRow.
            const std::string row = term_->Line(size.y - 1);
            // The list's glyphs for the control bytes, cut where the line ends.
            const std::string listed = Trim(ScreenRows(window->ListBox)[0]);
            // Ten bytes are "Esc", three for the arrow in UTF-8 and "[31m", so the cut does not
            // split a glyph.
            EXPECT_THAT(row, HasSubstr("\u2502 " + listed.substr(0, 10))) << row;
            EXPECT_THAT(row, HasSubstr("Esc\u2190[31mRed \u2022")) << row;
            // The raw bytes must not get through, since a terminal would act on them.
            EXPECT_EQ(row.find('\x1b'), std::string::npos);
            EXPECT_EQ(row.find('\x07'), std::string::npos);
            EXPECT_THAT(row, Not(EndsWith("alt, book P page 1"))) << "cut to the line";
        });
    }
    Run();
}

}  // namespace
