// Finding a spell by any part of its name: "/" or Ctrl+F, then n and N.
#include "views/spell_search.h"

#include <optional>
#include <string>
#include <vector>

#include "tests/views/views_fixture.h"
#include "tv/program/program.h"
#include "views/select_spell_dialog.h"
#include "views/spell_book_window.h"
#include "views/spell_list_box.h"

using ::testing::HasSubstr;

namespace {

class SpellSearchTest : public ViewsTest {
protected:
    static TSelectSpellDialog* SelectSpell() {
        return dynamic_cast<TSelectSpellDialog*>(ModalDialog());
    }
    void ExpectFocus(int focused, const std::string& after) {
        term_->Then([=] {
            ASSERT_NE(SelectSpell(), nullptr) << after;
            EXPECT_EQ(SelectSpell()->ListBox->Focused, focused) << after;
        });
    }
};

TEST_F(SpellSearchTest, APartOfANameIsFoundInEitherDirectionGoingRoundTheLevel) {
    // Level 1: Amber Whisper, Briar Step, Cinder Mote, Dusk Veil, Ember Ward.
    const TSpellList& master = *app_->MasterList;
    struct Case {
        const char* Part;
        int From;
        bool Forward;
        std::optional<int> Found;
    };
    const std::vector<Case> cases = {
        {"er", 0, true, 2},       {"er", 2, true, 4},  {"ER", 4, true, 0},  // round the end
        {"er", 0, false, 4},      {"eR", 2, false, 0}, {"step", 3, true, 1},
        {"mote", 2, true, 2},  // the only match: the spell itself, last
        {"zz", 0, true, {}},      {"", 0, true, {}},   {"r wh", 0, true, 0},
        {"Whisper", 99, true, 0},  // a focus past the end counts as the last spell
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindSpellByPart(master, 1, c.Part, c.From, c.Forward), c.Found)
            << c.Part << " from " << c.From << (c.Forward ? " on" : " back");
    EXPECT_EQ(FindSpellByPart(master, 9, "er", 0, true), std::nullopt);  // an empty level
}

TEST_F(SpellSearchTest, SelectSpellFindsBySlashThenNAndNStepAndNotFoundIsSaid) {
    OpenBook(BookOf(5, 12, 0, {}));
    term_->Key(kbIns);
    term_->Key(kbTab);  // the list
    term_->Type("/");
    term_->Then([&] {
        ASSERT_NE(ModalDialog(), nullptr);
        EXPECT_EQ(ModalDialog()->Title, "Find Spell") << term_->Text();
    });
    term_->Type("er\r");
    ExpectFocus(2, "/er");  // Cinder Mote
    struct Step {
        const char* Key;
        int Focused;
    };
    const std::vector<Step> steps = {{"n", 4}, {"n", 0}, {"N", 4}, {"N", 2}};
    for (const Step& step : steps) {
        term_->Type(step.Key);
        ExpectFocus(step.Focused, step.Key);
    }
    // Moved otherwise, n is a letter to find by again: no name begins with it.
    term_->Key(kbUp);
    term_->Type("n");
    ExpectFocus(1, "Up, then n");
    // Ctrl+F asks again with the last text; one that nothing holds is said so.
    term_->Key(CtrlKey('F'));
    term_->Then([&] {
        ASSERT_NE(ModalDialog(), nullptr);
        EXPECT_THAT(ScreenText(ModalDialog()), HasSubstr("er"));
    });
    term_->Key(kbEnd);
    term_->Type("qq\r");
    term_->Then([&] {
        ASSERT_NE(ModalDialog(), nullptr);
        const std::string text = ScreenText(ModalDialog());
        EXPECT_THAT(text, HasSubstr("No spell of level 1 has"));
        EXPECT_THAT(text, HasSubstr("erqq"));
    });
    term_->Key(kbEnter);
    ExpectFocus(1, "a search that found nothing");
    term_->Key(kbEsc);
    Run();
}

TEST_F(SpellSearchTest, ABookWindowsListFindsByCtrlF) {
    TSpellBookWindow* window =
        OpenBook(BookOf(5, 12, 0, {"Amber Whisper", "Briar Step", "Dusk Veil"}));
    term_->Click(At(window->ListBox, 2, 0));  // the list takes the focus
    term_->Key(CtrlKey('F'));
    term_->Type("veil\r");
    term_->Then([&] {
        EXPECT_EQ(DeskTop->Current, window) << term_->Text();
        EXPECT_EQ(window->ListBox->Focused, 2);
    });
    term_->Type("n");  // the only match: it stays
    term_->Then([&] { EXPECT_EQ(window->ListBox->Focused, 2); });
    Run();
}

}  // namespace
