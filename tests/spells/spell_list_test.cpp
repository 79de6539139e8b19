/*
 * Pins down the order, counts and cursor rules of the spell list, mostly with small lists whose
 * right answers are written out. NewSpell, Fill and Walk build a list and read it back in order. A
 * list has one cursor, which seeking, walking and indexed access move, so tests place it on
 * purpose before a call and check where it ends. SeekLevel and SpellAt are also run against plain
 * step-by-step walks while spells come and go at random under a fixed seed.
 */
#include "spells/spell_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "spells/random.h"

namespace {

std::unique_ptr<TSpell> NewSpell(int Level, const std::string& Name) {
    return std::make_unique<TSpell>(static_cast<std::int16_t>(Level), Name, 'P', 10, 'C', "alt");
}

// Names in list order, walked the way every caller walks.
std::vector<std::string> Walk(TSpellList& List) {
    std::vector<std::string> Names;
    for (List.First(); List.Cursor != nullptr; List.Next())
        Names.push_back(std::to_string(List.CurrentLevel()) + ":" + List.CurrentName());
    return Names;
}

// The spells must be new to the list, since a refused one stops the filling. ASSERT_TRUE returns
// from this helper alone, so the calling test still goes on after such a failure.
void Fill(TSpellList& List, const std::vector<std::pair<int, std::string>>& Spells) {
    for (const auto& [Level, Name] : Spells)
        ASSERT_TRUE(List.InsertSpell(NewSpell(Level, Name))) << Name;
}

// A nil cursor is a normal state for the accessors: text reads as one blank, not as an empty
// string, and numbers as 0.
TEST(SpellList, EmptyListGivesTheNilDefaults) {
    TSpellList List;
    List.First();
    EXPECT_EQ(List.Cursor, nullptr);
    EXPECT_EQ(List.CurrentSpell(), nullptr);
    EXPECT_EQ(List.CurrentName(), " ");
    EXPECT_EQ(List.CurrentSchool(), " ");
    EXPECT_EQ(List.CurrentLevel(), 0);
    EXPECT_EQ(List.CurrentPage(), 0);
    EXPECT_EQ(List.CurrentBookCode(), ' ');
    EXPECT_EQ(List.CurrentCommon(), ' ');
    EXPECT_EQ(List.Count, 0);
    EXPECT_FALSE(List.Shared);
}

TEST(SpellList, AccessorsReadTheSpellUnderTheCursorAndLeaveItThere) {
    TSpellList List(7, 15, 3);
    List.InsertSpell(std::make_unique<TSpell>(4, "Brindle Knot", 'W', -12, 'c', "alt, e/c"));
    List.First();
    TListNode* Before = List.Cursor;
    EXPECT_EQ(List.CurrentName(), "Brindle Knot");
    EXPECT_EQ(List.CurrentLevel(), 4);
    EXPECT_EQ(List.CurrentBookCode(), 'W');
    EXPECT_EQ(List.CurrentPage(), -12);
    EXPECT_EQ(List.CurrentCommon(), 'c');
    EXPECT_EQ(List.CurrentSchool(), "alt, e/c");
    EXPECT_EQ(List.Cursor, Before);
    EXPECT_EQ(List.CasterLevel, 7);
    EXPECT_EQ(List.Intelligence, 15);
    EXPECT_EQ(List.Specialty, 3);
}

TEST(CompareSpells, OrdersByLevelThenFoldedUnsignedBytes) {
    struct Case {
        int LevelA;
        const char* NameA;
        int LevelB;
        const char* NameB;
        int Sign;
    };
    // Folding goes to upper case, which decides where "_" stands: its code 95 lies above 'Z' (90),
    // while folding down would put it before 'a' (97). Byte 0xE9 counts as 233 and sorts after
    // 'Z'; as a signed char it would be -23 and come first.
    const Case Cases[] = {
        {1, "Zinc", 2, "Apple", -1},    // level first
        {3, "apple", 3, "Banana", -1},  // case folded
        {3, "Banana", 3, "cherry", -1},
        {3, "Fire", 3, "Fireball", -1},  // a prefix sorts first
        {3, "ZZZ", 3, "_under", -1},     // "_" after the letters
        {3, "zzz", 3, "_under", -1},     // also after folded lower case
        {3, "9 Lives", 3, "Alder", -1},  // digits before letters
        {3, "Alder", 3, "ALDER", 0},
        {3, "\xE9t\xE9", 3, "Zed", 1},  // bytes above 127 compare unsigned
        {-1, "x", 1, "x", -1},          // signed levels
    };
    for (const Case& C : Cases) {
        const TSpell A(static_cast<std::int16_t>(C.LevelA), C.NameA, ' ', 0, ' ', "");
        const TSpell B(static_cast<std::int16_t>(C.LevelB), C.NameB, ' ', 0, ' ', "");
        const int Result = CompareSpells(&A, &B);
        EXPECT_EQ((Result > 0) - (Result < 0), C.Sign) << C.NameA << " vs " << C.NameB;
        // Swapping the arguments must flip the sign, or keep 0 for a tie; a sorted list needs that
        // from its comparison.
        const int Reverse = CompareSpells(&B, &A);
        EXPECT_EQ((Reverse > 0) - (Reverse < 0), -C.Sign) << C.NameB << " vs " << C.NameA;
    }
    const TSpell Lower(3, "b", ' ', 0, ' ', ""), Upper(3, "A", ' ', 0, ' ', "");
    EXPECT_EQ(CompareSpells(&Lower, &Upper), 'B' - 'A');  // the folded byte difference
}

TEST(SpellList, KeepsSortedOrderAndRefusesDuplicatesWithoutCounting) {
    TSpellList List;
    Fill(List, {{3, "cherry"},
                {3, "_under"},
                {3, "Banana"},
                {5, "Fireball"},
                {5, "Fire"},
                {3, "apple"},
                {1, "apple"}});
    EXPECT_EQ(Walk(List), (std::vector<std::string>{"1:apple", "3:apple", "3:Banana", "3:cherry",
                                                    "3:_under", "5:Fire", "5:Fireball"}));
    EXPECT_EQ(List.LevelCount[3], 4);

    List.SpellAt(5, 1);
    TListNode* Cursor = List.Cursor;
    // Differs from the stored "Banana" in letter case, book code, Common, page and school, yet is
    // a duplicate, because level and folded name alone decide.
    auto Duplicate = std::make_unique<TSpell>(3, "BANANA", 'T', 1, ' ', "");
    EXPECT_FALSE(List.InsertSpell(std::move(Duplicate)));  // stays ours: unique_ptr frees it
    ASSERT_NE(Duplicate, nullptr);
    EXPECT_FALSE(List.AddCopy(Duplicate.get()));
    EXPECT_EQ(List.Count, 7);
    EXPECT_EQ(List.LevelCount[3], 4);
    EXPECT_EQ(List.Cursor, Cursor);  // refused or not, insertion leaves the cursor
    // A spell already in the list cannot be copied into it again. SpellAt moves the cursor to find
    // its argument, so this has to follow the cursor check above.
    EXPECT_TRUE(List.AddCopy(List.SpellAt(3, 0)) == false);
    EXPECT_FALSE(List.InsertSpell(nullptr));
    EXPECT_FALSE(List.AddCopy(nullptr));
}

// LevelCount is indexed by level, so a level outside 1 to 9 has to be refused before it is
// counted. The refused spell stays in the caller's pointer, which AddCopy then reads.
TEST(SpellList, RefusesLevelsOutsideOneToNine) {
    TSpellList List;
    for (int Level : {0, 10, -3}) {
        auto Spell =
            std::make_unique<TSpell>(static_cast<std::int16_t>(Level), "Odd", ' ', 0, ' ', "");
        EXPECT_FALSE(List.InsertSpell(std::move(Spell)));
        ASSERT_NE(Spell, nullptr);
        EXPECT_FALSE(List.AddCopy(Spell.get()));
    }
    EXPECT_EQ(List.Count, 0);
}

TEST(SpellList, AddCopyLinksAnIndependentCopy) {
    TSpellList List;
    // A const local object: the list must link a copy, since this one is destroyed by the test's
    // own scope and not by the list.
    const TSpell Original(2, "Russet Chime", 'G', 33, 'C', "div");
    ASSERT_TRUE(List.AddCopy(&Original));
    PSpell Copy = List.SpellAt(2, 0);
    ASSERT_NE(Copy, nullptr);
    EXPECT_NE(Copy, &Original);
    EXPECT_EQ(Copy->Name, "Russet Chime");
    EXPECT_EQ(Copy->School, "div");
    EXPECT_EQ(Copy->Page, 33);
    EXPECT_EQ(TSpellList::CloneSpell(nullptr), nullptr);
}

// After a removal the cursor goes to the previous spell, or to the next if there was none before,
// or to nil if the list is now empty. A caller that removes while walking has to tell these apart:
// after b is removed, Next leads from a to c, but after the first spell is removed the cursor
// already stands on the following one, and Next would skip it.
TEST(SpellList, RemoveCurrentMovesTheCursorBackOrOnAndCountsOff) {
    TSpellList List;
    Fill(List, {{2, "a"}, {2, "b"}, {2, "c"}});

    List.SpellAt(2, 1);  // b: the cursor goes back to a
    List.RemoveCurrent();
    EXPECT_EQ(List.CurrentName(), "a");
    EXPECT_EQ(List.LevelCount[2], 2);
    EXPECT_EQ(List.Count, 2);

    List.First();  // the first spell: the cursor goes on to c
    List.RemoveCurrent();
    EXPECT_EQ(List.CurrentName(), "c");

    List.RemoveCurrent();  // the only spell: nil
    EXPECT_EQ(List.Cursor, nullptr);
    EXPECT_EQ(List.Count, 0);
    EXPECT_EQ(List.LevelCount[2], 0);

    List.RemoveCurrent();  // nothing to remove
    List.First();
    EXPECT_EQ(List.Cursor, nullptr);
    EXPECT_TRUE(Walk(List).empty());
    EXPECT_EQ(List.SpellAt(2, 0), nullptr);
}

TEST(SpellList, SeekLevelLandsOnTheFirstSpellOfAtLeastTheLevel) {
    TSpellList List;
    Fill(List, {{1, "a"}, {2, "b"}, {2, "c"}, {5, "d"}, {5, "e"}});
    struct Case {
        int Level;
        const char* Expected;  // nullptr: cursor nil
    };
    // Level 3 has no spells here and neither has 4, so seeking 3 lands on d of level 5. Past the
    // last level the cursor is nil.
    const Case Cases[] = {{0, "a"}, {1, "a"},     {2, "b"},     {3, "d"},
                          {5, "d"}, {6, nullptr}, {10, nullptr}};
    for (int Start = 0; Start < 6; ++Start)  // from every cursor position, nil included
        for (const Case& C : Cases) {
            // Starts 0 to 5 place the cursor on a, nil, b, c, nil and nil, because level 1 has one
            // spell and level 3 none.
            List.SpellAt(Start / 2 + 1, Start % 2);
            List.SeekLevel(C.Level);
            if (C.Expected == nullptr)
                EXPECT_EQ(List.Cursor, nullptr) << C.Level;
            else
                EXPECT_EQ(List.CurrentName(), C.Expected) << C.Level;
        }
}

TEST(SpellList, SpellAtGivesTheIndexedSpellOrNilWithNilCursor) {
    TSpellList List;
    Fill(List, {{1, "a"}, {3, "b"}, {3, "c"}, {4, "d"}});
    struct Case {
        int Level;
        int Index;
        const char* Expected;
    };
    // An index equal to the level's count must not run on into the next level: plain stepping from
    // b by 2 would reach d of level 4. Levels outside 1 to 9 give nil like empty ones.
    const Case Cases[] = {
        {3, 0, "b"},     {3, 1, "c"},     {3, -4, "b"},  // no step for an index below 0
        {3, 2, nullptr},                                 // LevelCount[3]
        {2, 0, nullptr},                                 // empty level
        {9, 0, nullptr}, {0, 0, nullptr}, {12, 0, nullptr},
    };
    for (const Case& C : Cases) {
        // Puts the cursor on a, so that a nil cursor after a failed lookup is known to come from
        // SpellAt.
        List.First();
        const PSpell Spell = List.SpellAt(C.Level, C.Index);
        if (C.Expected == nullptr) {
            EXPECT_EQ(Spell, nullptr) << C.Level << "," << C.Index;
            EXPECT_EQ(List.Cursor, nullptr) << C.Level << "," << C.Index;
        } else {
            ASSERT_NE(Spell, nullptr) << C.Level << "," << C.Index;
            EXPECT_EQ(Spell->Name, C.Expected);
            EXPECT_EQ(List.CurrentSpell(), Spell);
        }
    }
}

TEST(SpellList, RandomSpellDrawsEverySpellOfTheLevelAndOnlyThose) {
    TSpellList List;
    Fill(List, {{1, "a"}, {2, "b"}, {2, "c"}, {2, "d"}, {3, "e"}});
    SeedRandom(20240613);
    std::vector<int> Seen(3);
    for (int I = 0; I < 3000; ++I) {
        const PSpell Spell = List.RandomSpell(2);
        ASSERT_NE(Spell, nullptr);
        ASSERT_EQ(Spell->Level, 2);
        ASSERT_EQ(List.CurrentSpell(), Spell);
        ++Seen[static_cast<std::size_t>(Spell->Name[0] - 'b')];
    }
    // With 3000 draws over three spells 1000 are expected for each. The standard deviation is
    // about 26, so 150 leaves wide room, and the fixed seed makes the result repeatable.
    for (const int Times : Seen) EXPECT_NEAR(Times, 1000, 150);
    EXPECT_EQ(List.RandomSpell(4), nullptr);
    EXPECT_EQ(List.Cursor, nullptr);
}

TEST(SpellList, SharedListLeavesItsSpellsToTheOwner) {
    TSpellList Owner;
    Fill(Owner, {{1, "a"}, {1, "b"}, {2, "c"}});
    {
        TSpellList Shared;
        // Marked while still empty, before the first ReferSpell. From then on the list links the
        // owner's spells without owning them: RemoveCurrent unlinks b, and the end of this block
        // destroys the list, yet Walk(Owner) must still be able to read all three.
        Shared.MarkShared();
        for (Owner.First(); Owner.Cursor != nullptr; Owner.Next())
            ASSERT_TRUE(Shared.ReferSpell(Owner.CurrentSpell()));
        EXPECT_FALSE(Shared.AddCopy(Owner.SpellAt(1, 0)));
        EXPECT_EQ(Shared.Count, 3);
        Shared.SpellAt(1, 1);
        Shared.RemoveCurrent();
        EXPECT_EQ(Shared.LevelCount[1], 1);
        EXPECT_EQ(Shared.CurrentName(), "a");
    }
    // Under AddressSanitizer a freed spell would show here.
    EXPECT_EQ(Walk(Owner), (std::vector<std::string>{"1:a", "1:b", "2:c"}));
}

// Equal items, where a sorted list allows them, keep the order of insertion.
TEST(SortedList, EqualItemsStandInInsertionOrder) {
    // Tag records the order of insertion and ByKey ignores it, so it shows how ties were placed.
    // Keys 2, 1, 2, 3, 2, 1 get tags 0 to 5: key 1 holds tags 1 and 5, key 2 holds 0, 2 and 4, and
    // key 3 holds 3.
    struct TNumber : TObject {
        TNumber(int key, int tag) : Key(key), Tag(tag) {}
        int Key;
        int Tag;
    };
    const auto ByKey = [](const TObject* A, const TObject* B) {
        return static_cast<const TNumber*>(A)->Key - static_cast<const TNumber*>(B)->Key;
    };
    TSortedList List(ByKey, false);
    const int Keys[] = {2, 1, 2, 3, 2, 1};
    for (int Tag = 0; Tag < 6; ++Tag) ASSERT_TRUE(List.Insert(new TNumber(Keys[Tag], Tag)));
    std::vector<int> Tags;
    for (List.First(); List.Cursor != nullptr; List.Next())
        Tags.push_back(static_cast<TNumber*>(List.Cursor->Item)->Tag);
    EXPECT_EQ(Tags, (std::vector<int>{1, 5, 0, 2, 4, 3}));
    EXPECT_FALSE(List.Insert(nullptr));

    TSortedList Unique(ByKey, true);
    ASSERT_TRUE(Unique.Insert(new TNumber(1, 0)));
    // A refused item stays with the caller, so the unique_ptr keeps it and only lends the raw
    // pointer.
    auto Again = std::make_unique<TNumber>(1, 1);
    EXPECT_FALSE(Unique.Insert(Again.get()));
    EXPECT_EQ(Unique.Count, 1);
}

// The walks as they were first written, step by step through the cursor operations,
// against the list's own SeekLevel and SpellAt, while the list changes.
void ReferenceSeekLevel(TSpellList& List, int Level) {
    while (List.Cursor != nullptr && List.CurrentLevel() >= Level) List.Prev();
    // Nil means that the cursor was nil at the start or has walked off the front; both go on from
    // the first spell. Otherwise it stands on the last spell below Level. With 1:a, 2:b, 2:c and
    // the cursor on c, seeking 2 steps back to a and then forward to b.
    if (List.Cursor == nullptr) List.First();
    while (List.Cursor != nullptr && List.CurrentLevel() < Level) List.Next();
}

// An index below 0 takes no step, and a large one calls Next on a cursor that is already nil,
// which must stay nil. Stepping may end in a later level; the result is then null although the
// cursor still stands there, so callers compare with the returned node and not with this cursor.
TListNode* ReferenceSpellAt(TSpellList& List, int Level, int Index) {
    ReferenceSeekLevel(List, Level);
    for (int I = 0; I < Index; ++I) List.Next();
    return List.Cursor != nullptr && List.CurrentLevel() == Level ? List.Cursor : nullptr;
}

TEST(SpellList, IndexedAccessMatchesTheStepByStepWalkWhileTheListChanges) {
    TSpellList List;
    SeedRandom(7);
    for (int Round = 0; Round < 3000; ++Round) {
        const int Level = static_cast<int>(RandomBelow(11));  // 0 and 10 hold no spells
        // The cast comes before the subtraction because the draw is unsigned; 0 - 2 would
        // otherwise wrap. The range is -2 to 9.
        const int Index = static_cast<int>(RandomBelow(12)) - 2;
        switch (RandomBelow(4)) {
            case 0: {
                std::string Name = "n";  // built in two steps: GCC 12 warns falsely on "n" + string
                Name += std::to_string(RandomBelow(40));
                List.InsertSpell(NewSpell(Level, Name));
                break;
            }
            case 1:
                List.SpellAt(Level, Index);
                List.RemoveCurrent();
                break;
            default: {
                const TListNode* Expected = ReferenceSpellAt(List, Level, Index);
                const PSpell Got = List.SpellAt(Level, Index);
                ASSERT_EQ(List.Cursor, Expected) << "round " << Round;
                ASSERT_EQ(Got, Expected == nullptr ? nullptr : Expected->Item);
                ReferenceSeekLevel(List, Level);
                const TListNode* Sought = List.Cursor;
                // Moves the cursor off the answer in most rounds, so that SeekLevel has to find
                // the node itself.
                List.SpellAt(Level, Index);
                List.SeekLevel(Level);
                ASSERT_EQ(List.Cursor, Sought) << "round " << Round;
            }
        }
        int Total = 0;
        for (int L = 1; L <= 9; ++L) Total += List.LevelCount[L];
        ASSERT_EQ(Total, List.Count);
    }
}

// A list that has only grown at its end has no ordered index yet; removals
// before it is made and insertions that make it must keep order and counts.
TEST(SpellList, OrderHoldsWhenTheFirstOutOfOrderInsertionComesLate) {
    TSpellList List;
    for (int Level = 1; Level <= 3; ++Level)
        Fill(List, {{Level, "b"}, {Level, "d"}, {Level, "f"}});  // each at the end
    EXPECT_FALSE(
        List.InsertSpell(std::make_unique<TSpell>(3, "F", ' ', 0, ' ', "")));  // the last one
    List.SpellAt(2, 1);  // 2:d, before any index exists
    List.RemoveCurrent();
    List.First();
    List.RemoveCurrent();  // 1:b
    auto Duplicate = std::make_unique<TSpell>(1, "D", ' ', 0, ' ', "");
    EXPECT_FALSE(List.InsertSpell(std::move(Duplicate)));  // found through the index made now
    // 2:d was removed above and must go in again; an index still holding it would refuse it as a
    // duplicate. The others land in front of, between and behind the spells that are left.
    Fill(List, {{2, "a"}, {1, "e"}, {2, "d"}, {3, "c"}, {1, "a"}});
    List.SpellAt(3, 0);  // 3:b, with the index
    List.RemoveCurrent();
    EXPECT_EQ(Walk(List), (std::vector<std::string>{"1:a", "1:d", "1:e", "1:f", "2:a", "2:b", "2:d",
                                                    "2:f", "3:c", "3:d", "3:f"}));
    EXPECT_EQ(List.LevelCount[1], 4);
    EXPECT_EQ(List.LevelCount[2], 4);
    EXPECT_EQ(List.LevelCount[3], 3);
    EXPECT_EQ(List.SpellAt(2, 3)->Name, "f");
    List.SeekLevel(3);
    EXPECT_EQ(List.CurrentName(), "c");
}

// Spells of other levels get in only through the sorted list's own Insert;
// seeking and walking still find them where the order puts them.
TEST(SpellList, SeekAndWalkAllowForLevelsOutsideOneToNine) {
    TSpellList List;
    Fill(List, {{2, "b"}, {5, "e"}});
    // Insert is given a raw pointer, so release() hands the spell over. The level check belongs to
    // InsertSpell, which would refuse these four.
    for (int Level : {-2, 0, 12, 15}) ASSERT_TRUE(List.Insert(NewSpell(Level, "odd").release()));
    for (int Start = 0; Start < 3; ++Start)
        for (int Level : {-5, -2, -1, 0, 1, 2, 3, 5, 6, 9, 10, 12, 13, 15, 16}) {
            List.SpellAt(Start == 0 ? 2 : Start == 1 ? 5 : 7, 0);  // level 7: a nil cursor
            ReferenceSeekLevel(List, Level);
            const TListNode* Expected = List.Cursor;
            // Starts SeekLevel from e whatever the reference walk did, so both must reach the same
            // node by different ways. Level 6, for instance, leads to the spell of level 12.
            List.SpellAt(5, 0);
            List.SeekLevel(Level);
            EXPECT_EQ(List.Cursor, Expected) << "level " << Level;
        }
    std::vector<std::string> Visited;
    List.ForEachSpell(
        [&](PSpell Spell) { Visited.push_back(std::to_string(Spell->Level) + ":" + Spell->Name); });
    EXPECT_EQ(Visited, Walk(List));
    EXPECT_EQ(List.Cursor, nullptr);
}

TEST(SpellList, ForEachSpellWalksInOrderWithTheCursorOnEachSpell) {
    TSpellList List;
    List.ForEachSpell([](PSpell) { ADD_FAILURE() << "an empty list has no spell"; });
    EXPECT_EQ(List.Cursor, nullptr);
    // The levels run 1, 5, 9, 4, 8, 3, 7, 2, 6 and repeat. 7 and 300 have no common factor, so I *
    // 7 % 300 gives 300 different names and no insertion is refused as a duplicate.
    for (int I = 0; I < 300; ++I)  // out of order, and more than the walk reads ahead
        ASSERT_TRUE(List.InsertSpell(NewSpell(1 + I * 4 % 9, "s" + std::to_string(I * 7 % 300))));
    // Leaves the cursor in the middle; the walk must still begin at the first spell.
    List.SpellAt(4, 2);
    std::vector<std::string> Visited;
    List.ForEachSpell([&](PSpell Spell) {
        EXPECT_EQ(List.CurrentSpell(), Spell);
        Visited.push_back(std::to_string(Spell->Level) + ":" + Spell->Name);
    });
    // Checked before the call to Walk below, which would leave the cursor nil by itself.
    EXPECT_EQ(List.Cursor, nullptr);
    EXPECT_EQ(Visited, Walk(List));
    EXPECT_EQ(Visited.size(), 300u);
}

}  // namespace
