// Select Spell over a master list of two million spells: every spell of a
// level is in reach of the keys, and the one accepted is the one seen.
#include <string>

#include "spells/spell_file.h"
#include "tests/views/views_fixture.h"
#include "tv/controls/scrollbar.h"
#include "tv/program/program.h"
#include "views/select_spell_dialog.h"
#include "views/spell_book_window.h"
#include "views/spell_list_box.h"

using ::testing::HasSubstr;

namespace {

constexpr int kSpells = 2000000;

// "Rune 0000000" ...: spell `at` at level 1 + at % 9, in list order.
std::string RuneName(int at) {
    std::string digits = std::to_string(at);
    return "Rune " + std::string(7 - digits.size(), '0') + digits;
}

std::string RuneList() {
    std::string text;
    text.reserve(static_cast<std::size_t>(kSpells) * 34);
    for (int at = 0; at < kSpells; ++at)
        text += std::to_string(1 + at % 9) + ",\"" + RuneName(at) + "\",\"P\",1,\" \",\"alt\"\n";
    return text;
}

class LargeListTest : public ViewsTest {
protected:
    void SetUp() override {
        ViewsTest::SetUp();
        WriteFile(dir_ / "runes.dat", RuneList());
        std::unique_ptr<TSpellList> list = LoadSpellFile((dir_ / "runes.dat").string());
        ASSERT_TRUE(list);
        ASSERT_EQ(list->Count, kSpells);
        app_->MasterList = std::move(list);
    }
};

TEST_F(LargeListTest, SelectSpellReachesTheLastSpellOfALevelByCtrlPgDnAndByItsName) {
    // Level 1 holds the spells 0, 9, 18, ...: far more than 16 bits count.
    const int levelSize = app_->MasterList->LevelCount[1];
    ASSERT_GT(levelSize, 200000);
    const std::string last = RuneName((levelSize - 1) * 9);
    TSpellBookWindow* window = OpenBook(std::make_unique<TSpellList>(29, 18, 0));
    term_->Key(kbIns);
    term_->Key(kbTab);  // from the level buttons to the list
    term_->Key(kbCtrlPgDn);
    term_->Then([&] {
        auto* dialog = dynamic_cast<TSelectSpellDialog*>(ModalDialog());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->ListBox->Focused, levelSize - 1);
        EXPECT_THAT(ScreenText(dialog->ListBox), HasSubstr(last));
        // The scroll bar spans the whole level, its thumb at the far end.
        const TScrollBar* bar = dialog->ListBox->VScrollBar;
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->Max, levelSize - 1);
        EXPECT_EQ(bar->Value, levelSize - 1);
        EXPECT_EQ(bar->ThumbPos(), bar->Length() - 2);
    });
    term_->Key(kbEnter);
    term_->Then([&] {
        EXPECT_EQ(ModalDialog(), nullptr) << term_->Text();
        ASSERT_EQ(window->Book->Count, 1);
        EXPECT_EQ(window->Book->SpellAt(1, 0)->Name, last);
    });
    // By its name: the list of the book's level, the name typed whole.
    term_->Key(kbIns);
    term_->Key(kbTab);
    term_->Type(last);
    term_->Then([&] {
        auto* dialog = dynamic_cast<TSelectSpellDialog*>(ModalDialog());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->ListBox->Focused, levelSize - 1);
    });
    term_->Key(kbEnter);
    term_->Then([&] {
        ASSERT_NE(ModalDialog(), nullptr);
        EXPECT_THAT(ScreenText(ModalDialog()), HasSubstr("is already in this spellbook"));
    });
    term_->Key(kbEnter);
    // PgDn from the first row moves by exactly a page at any size, the bar
    // with it.
    term_->Key(kbIns);
    term_->Key(kbTab);
    term_->Key(kbPgDn);
    term_->Then([&] {
        auto* dialog = dynamic_cast<TSelectSpellDialog*>(ModalDialog());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->ListBox->Focused, dialog->ListBox->PageSize());
        EXPECT_EQ(dialog->ListBox->VScrollBar->Value, dialog->ListBox->PageSize());
    });
    term_->Key(kbEsc);
    Run();
}

}  // namespace
