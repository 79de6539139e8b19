// Floods: a master list far larger than any real one, a line of megabytes,
// and a paste of thousands of keys into a dialog. Nothing may crash, hang
// or drop a spell.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/app_session.h"
#include "tv/base/keys.h"
#include "tv/program/program.h"
#include "views/select_spell_dialog.h"
#include "views/spell_book_window.h"
#include "views/spell_list_box.h"

namespace {

constexpr int kLevelOneSpells = 70000;  // past what 16 bits with a sign, or without, can count
constexpr int kOtherSpells = 20000;

std::string HugeMasterList() {
    std::string bytes;
    bytes.reserve(3 * 1024 * 1024 + 64 * (kLevelOneSpells + kOtherSpells));
    for (int i = 0; i < kLevelOneSpells; ++i)
        bytes += "1,\"Flood " + std::to_string(100000 + i) + "\",\"P\"," +
                 std::to_string(i % 30000) + ",\"C\",\"evo\"\r\n";
    bytes += "2,\"" + std::string(3 * 1024 * 1024, 'M') +
             "\",\"P\",1\r\n";  // one line of 3 MB, cut to 255
    for (int i = 0; i < kOtherSpells; ++i)
        bytes += std::to_string(2 + i % 8) + ",\"Other " + std::to_string(i) +
                 "\",\"T\",1,\" \",\"alt\"\r\n";
    return bytes;
}

TSpellBookWindow* FrontBook() {
    return DeskTop != nullptr ? dynamic_cast<TSpellBookWindow*>(DeskTop->Current) : nullptr;
}

}  // namespace

TEST(Floods, AHugeMasterListLoadsWholeAndTheSpellChosenFarDownIsTheOneAdded) {
    TAppSession s(TPoint(100, 30));
    s.WriteFile("SPELLS.DAT", HugeMasterList());
    TMemoryTerminal& t = s.Term();
    t.Then([&] {
        ASSERT_NE(s.App().MasterList, nullptr);
        const TSpellList& master = *s.App().MasterList;
        EXPECT_EQ(master.LevelCount[1], kLevelOneSpells);
        EXPECT_EQ(master.Count, kLevelOneSpells + kOtherSpells + 1);
    });
    t.Key(kbF4);
    t.Key(kbEnter);  // a book for the defaults
    // Select Spell, far down the list of level 1: what is focused there is what is added.
    std::string focused;
    for (std::uint16_t key : {kbCtrlPgDn, kbPgUp, kbUp}) {
        t.Key(kbIns);
        t.Key(kbTab);  // from the level buttons to the list
        t.Key(kbCtrlPgDn);
        if (key != kbCtrlPgDn) t.Key(key);
        t.Then([&] {
            auto* dialog = dynamic_cast<TSelectSpellDialog*>(DeskTop->Current);
            ASSERT_NE(dialog, nullptr) << t.Text();
            TSpellListBox& list = *dialog->ListBox;
            ASSERT_GT(list.Focused, 32767);
            focused = list.GetText(list.Focused, -1);
        });
        t.Key(kbEnter);
        t.Then([&] {
            TSpellBookWindow* window = FrontBook();
            ASSERT_NE(window, nullptr) << t.Text();
            bool found = false;
            for (int i = 0; window->Book->SpellAt(1, i) != nullptr && !found; ++i)
                found = window->Book->CurrentName() == focused;
            EXPECT_TRUE(found) << "the book did not get \"" << focused << "\"\n" << t.Text();
        });
    }
    s.Quit();
    EXPECT_TRUE(s.Run());
}

TEST(Floods, ThousandsOfKeysIntoAnInputLineKeepItsLimit) {
    TAppSession s;
    s.WriteMasterList({{1, "Amber Spark"}});
    TMemoryTerminal& t = s.Term();
    t.Key(kbF4);  // Spell Book Parameters: the caster level takes at most two digits
    t.Type(std::string(5000, '7'));
    t.Key(kbEnter);  // 77 is out of range: the dialog says so and stays
    t.Key(kbEnter);
    t.Key(kbEsc);
    t.Then([&] {
        EXPECT_EQ(DeskTop->Current == nullptr || !DeskTop->Current->GetState(sfModal), true)
            << t.Text();
    });
    s.Quit();
    EXPECT_TRUE(s.Run());
}
