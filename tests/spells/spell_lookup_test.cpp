// The lookups that leave the cursor alone (SpellAtIndex, SpellsOfLevel,
// AllSpells), on each layout a list can have.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "spells/spell_list.h"

namespace {

std::unique_ptr<TSpell> NewSpell(int level, const std::string& name) {
    return TSpell::Make(static_cast<std::int16_t>(level), name, 'P', 10, 'C', "alt");
}

std::vector<std::string> Names(const TSpellRange& range) {
    std::vector<std::string> names;
    for (const TSpell& spell : range) names.emplace_back(spell.Name.view());
    return names;
}

// Levels 1, 3 (three spells) and 9; the others empty.
const std::vector<std::pair<int, std::string>> kSpells = {
    {1, "a"}, {3, "b"}, {3, "c"}, {3, "d"}, {9, "e"},
};

// Spells inserted one by one (read through the per-level node lists), a
// shared list referring to them in one block, and that block left by a
// spell referred to afterwards.
enum class TLayout { Inserted, OneBlock, BlockLeft };
const TLayout kLayouts[] = {TLayout::Inserted, TLayout::OneBlock, TLayout::BlockLeft};

const char* LayoutName(TLayout layout) {
    switch (layout) {
        case TLayout::Inserted:
            return "inserted";
        case TLayout::OneBlock:
            return "one block";
        case TLayout::BlockLeft:
            return "block left";
    }
    return "";
}

// The owner holds the spells; `list` is the layout under test. The shared
// list goes first, as it must.
struct TLayoutList {
    TSpellList Owner;
    TSpellList Shared;
    TSpellList* List = &Owner;
};

std::unique_ptr<TLayoutList> MakeList(TLayout layout) {
    auto made = std::make_unique<TLayoutList>();
    for (const auto& [level, name] : kSpells) made->Owner.InsertSpell(NewSpell(level, name));
    if (layout == TLayout::Inserted) return made;
    std::vector<PSpell> inOrder;
    for (made->Owner.First(); made->Owner.Cursor != nullptr; made->Owner.Next())
        inOrder.push_back(made->Owner.CurrentSpell());
    made->Shared.MarkShared();
    PSpell later = nullptr;
    if (layout == TLayout::BlockLeft) {
        later = inOrder[2];
        inOrder.erase(inOrder.begin() + 2);
    }
    made->Shared.ReferInOrder(inOrder);
    if (later != nullptr) made->Shared.ReferSpell(later);
    made->List = &made->Shared;
    return made;
}

TEST(SpellLookup, SpellAtIndexFindsTheEdgesOfALevelAndNothingOutsideIt) {
    struct TCase {
        int Level;
        int Index;
        const char* Expected;  // nullptr: no spell
    };
    const TCase cases[] = {
        {1, 0, "a"},      {3, 0, "b"},      {3, 2, "d"},       // first and last of a level
        {9, 0, "e"},                                           // the last spell of the list
        {3, 3, nullptr},  {9, 1, nullptr},                     // one past the last index
        {3, -1, nullptr},                                      // no clamp, unlike SpellAt
        {2, 0, nullptr},  {8, 0, nullptr},                     // empty levels
        {0, 0, nullptr},  {10, 0, nullptr}, {-3, 0, nullptr},  // no such level
    };
    for (const TLayout layout : kLayouts) {
        const auto made = MakeList(layout);
        TSpellList& list = *made->List;
        list.SpellAt(3, 1);
        TListNode* const cursor = list.Cursor;
        ASSERT_NE(cursor, nullptr);
        for (const TCase& c : cases) {
            SCOPED_TRACE(std::string(LayoutName(layout)) + ", level " + std::to_string(c.Level) +
                         ", index " + std::to_string(c.Index));
            const TSpell* spell = std::as_const(list).SpellAtIndex(c.Level, c.Index);
            if (c.Expected == nullptr) {
                EXPECT_EQ(spell, nullptr);
            } else {
                ASSERT_NE(spell, nullptr);
                EXPECT_EQ(spell->Name, c.Expected);
                EXPECT_EQ(spell->Level, c.Level);
            }
            EXPECT_EQ(list.Cursor, cursor);
        }
    }
    const TSpellList empty;
    EXPECT_EQ(empty.SpellAtIndex(1, 0), nullptr);
}

TEST(SpellLookup, RangesGiveEachLevelAndTheWholeListInOrderAndLeaveTheCursor) {
    using TNames = std::vector<std::string>;
    for (const TLayout layout : kLayouts) {
        SCOPED_TRACE(LayoutName(layout));
        const auto made = MakeList(layout);
        TSpellList& list = *made->List;
        list.SpellAt(9, 0);
        TListNode* const cursor = list.Cursor;
        EXPECT_EQ(Names(list.SpellsOfLevel(1)), TNames{"a"});
        EXPECT_EQ(Names(list.SpellsOfLevel(3)), (TNames{"b", "c", "d"}));
        EXPECT_EQ(Names(list.SpellsOfLevel(9)), TNames{"e"});
        for (const int level : {0, 2, 4, 8, 10})
            EXPECT_TRUE(list.SpellsOfLevel(level).empty()) << "level " << level;
        EXPECT_EQ(Names(list.AllSpells()), (TNames{"a", "b", "c", "d", "e"}));
        EXPECT_EQ(list.Cursor, cursor);
    }
    const TSpellList empty;
    EXPECT_TRUE(empty.AllSpells().empty());
    EXPECT_TRUE(empty.SpellsOfLevel(1).empty());
}

TEST(SpellLookup, ASpellOfALevelOutsideOneToNineIsInNoLevelButInTheWholeList) {
    // Only Insert itself, which the list inherits, lets such a spell in.
    TSpellList list;
    for (const auto& [level, name] : kSpells) list.InsertSpell(NewSpell(level, name));
    ASSERT_TRUE(list.Insert(NewSpell(0, "low").release()));
    ASSERT_TRUE(list.Insert(NewSpell(12, "high").release()));
    EXPECT_EQ(Names(list.SpellsOfLevel(1)), std::vector<std::string>{"a"});
    EXPECT_EQ(Names(list.SpellsOfLevel(9)), std::vector<std::string>{"e"});
    EXPECT_EQ(list.SpellAtIndex(9, 1), nullptr);
    EXPECT_EQ(Names(list.AllSpells()),
              (std::vector<std::string>{"low", "a", "b", "c", "d", "e", "high"}));
}

TEST(SpellLookup, TheLookupsSeeEveryChangeToTheList) {
    TSpellList list;
    for (const auto& [level, name] : kSpells) list.InsertSpell(NewSpell(level, name));
    ASSERT_EQ(list.SpellAtIndex(3, 1)->Name, "c");  // the level's node list is made
    list.InsertSpell(NewSpell(3, "bb"));
    EXPECT_EQ(list.SpellAtIndex(3, 1)->Name, "bb");
    EXPECT_EQ(list.SpellAtIndex(3, 3)->Name, "d");
    list.SpellAt(3, 0);
    list.RemoveCurrent();
    EXPECT_EQ(list.SpellAtIndex(3, 0)->Name, "bb");
    EXPECT_EQ(list.SpellAtIndex(3, 3), nullptr);
    EXPECT_EQ(Names(list.SpellsOfLevel(3)), (std::vector<std::string>{"bb", "c", "d"}));
    list.InsertSpell(NewSpell(2, "new"));
    EXPECT_EQ(Names(list.SpellsOfLevel(2)), std::vector<std::string>{"new"});
    EXPECT_EQ(Names(list.SpellsOfLevel(1)), std::vector<std::string>{"a"});
}

TEST(SpellLookup, EveryIndexOfAHugeLevelIsFoundWithoutAWalkFromTheStart) {
    // A list box draws a level by index, row by row: a lookup that walked
    // the level from its start would take minutes here, where this takes a
    // moment.
    constexpr int kSpellsInLevel = 200000;
    TSpellList list;
    char name[16];
    for (int at = 0; at < kSpellsInLevel; ++at) {
        std::snprintf(name, sizeof name, "S%07d", at);
        ASSERT_TRUE(list.InsertSpell(NewSpell(5, name)));
    }
    int index = 0;
    for (const TSpell& spell : list.SpellsOfLevel(5)) {
        ASSERT_EQ(list.SpellAtIndex(5, index), &spell) << index;
        ++index;
    }
    EXPECT_EQ(index, kSpellsInLevel);
    EXPECT_EQ(list.SpellAtIndex(5, kSpellsInLevel), nullptr);
}

}  // namespace
