// Typing the start of a spell's name in Select Spell's list finds it, on a
// level of a few hundred spells; the dialog's plain-letter shortcuts do not
// see those letters.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/app_session.h"
#include "tv/program/program.h"
#include "views/select_spell_dialog.h"
#include "views/spell_book_window.h"
#include "views/spell_list_box.h"

namespace {

// 20 first words times 15 second words: 300 spells of level 1, and one of level 2.
std::vector<TSpellLine> ManySpells() {
    const std::vector<std::string> first = {"Amber", "Brass",   "Cinder", "Copper", "Dusk",
                                            "Ember", "Frost",   "Gale",   "Hollow", "Iron",
                                            "Jade",  "Kestrel", "Lumen",  "Moss",   "Night",
                                            "Onyx",  "Pale",    "Quill",  "Rune",   "Salt"};
    const std::vector<std::string> second = {"Arc",   "bell",   "Chain", "Door", "Eye",
                                             "Flame", "Gate",   "Hand",  "Knot", "Lamp",
                                             "Mark",  "Needle", "Orb",   "Path", "Ward"};
    std::vector<TSpellLine> spells;
    for (const std::string& a : first)
        for (const std::string& b : second) spells.push_back({1, a + " " + b});
    spells.push_back({2, "Cinder Wheel"});
    return spells;
}

TSelectSpellDialog* SelectSpell() { return dynamic_cast<TSelectSpellDialog*>(DeskTop->Current); }

std::string FocusedName() {
    TSpellListBox* list = SelectSpell()->ListBox;
    return list->GetText(list->Focused, 255);
}

TEST(TypeToFind, SelectSpellsListFindsTheFirstSpellBeginningWithTheTypedLetters) {
    TAppSession s;
    s.WriteMasterList(ManySpells());
    TMemoryTerminal& t = s.Term();
    TSpellBookWindow* window = nullptr;
    t.Then([&] {
        ASSERT_EQ(s.App().MasterList->LevelCount[1], 300);
        auto book = std::make_unique<TSpellList>(5, 12, 0);
        auto opened = std::make_unique<TSpellBookWindow>(std::move(book),
                                                         [&s] { return s.App().MasterList.get(); });
        opened->SetHeader(5, 12, 0);
        window = static_cast<TSpellBookWindow*>(s.App().InsertWindow(std::move(opened)));
    });
    t.Key(kbIns);
    t.Key(kbTab);  // from the level buttons to the list
    struct Step {
        const char* Typed;  // nullptr: the key
        std::uint16_t Key;
        const char* Focused;
    };
    // "c" and "a" are the plain letters of Cancel and Accept; "q", "s" run
    // past the first screen of the two columns.
    const Step steps[] = {
        {"c", 0, "Cinder Arc"},
        {"o", 0, "Copper Arc"},
        {"PPER K", 0, "Copper Knot"},
        {nullptr, kbBack, "Copper Arc"},  // "copper ": back to the first Copper
        {"h", 0, "Copper Hand"},
        {"x", 0, "Copper Hand"},           // nothing begins so: the focus stays
        {nullptr, kbDown, "Copper Knot"},  // moving the focus starts afresh
        {"s", 0, "Salt Arc"},
        {"alt w", 0, "Salt Ward"},
    };
    for (const Step& step : steps) {
        if (step.Typed != nullptr)
            t.Type(step.Typed);
        else
            t.Key(step.Key);
        t.Then([&, step] {
            ASSERT_NE(SelectSpell(), nullptr)
                << "the dialog closed after " << (step.Typed ? step.Typed : "a key");
            EXPECT_EQ(FocusedName(), step.Focused)
                << "after " << (step.Typed ? step.Typed : "a key");
        });
    }
    // A second's pause starts afresh too.
    t.Wait(1000);
    t.Type("q");
    t.Then([&] { EXPECT_EQ(FocusedName(), "Quill Arc"); });
    t.Key(kbAltA);  // Alt+letter still presses the button
    t.Then([&] {
        EXPECT_EQ(SelectSpell(), nullptr);
        ASSERT_NE(window, nullptr);
        ASSERT_EQ(window->Book->Count, 1);
        EXPECT_EQ(window->Book->SpellAt(1, 0)->Name, "Quill Arc");
    });
    s.Quit();
    EXPECT_TRUE(s.Run());
}

TEST(TypeToFind, TheBookWindowKeepsItsPlainLetterShortcuts) {
    TAppSession s;
    s.WriteMasterList(ManySpells());
    TMemoryTerminal& t = s.Term();
    t.Key(kbF4);
    t.Key(kbEnter);
    t.Key(kbTab);  // from "Add Random Spell" round to the level buttons,
    t.Key(kbTab);  // then to the list
    int before = 0;
    t.Then([&] {
        auto* window = dynamic_cast<TSpellBookWindow*>(DeskTop->Current);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->Current, window->ListBox);
        before = window->Book->Count;
    });
    t.Type("r");  // Add Random Spell, though the list has the focus
    t.Then([&] {
        auto* window = dynamic_cast<TSpellBookWindow*>(DeskTop->Current);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->Book->Count, before + 1);
    });
    s.Quit();
    EXPECT_TRUE(s.Run());
}

}  // namespace
