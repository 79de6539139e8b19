/*
 * Checks the sorted spell list through its cursor: order, refusal of duplicates and bad levels,
 * removal, seeking, indexed access, random draws and sharing. Fill loads a list and Walk turns it
 * into "level:name" strings, so an expected order can be written as a vector. Count, LevelCount
 * and Cursor are read directly, because insertion and removal have to keep them in step with the
 * nodes. A small list of numbers covers how the base class treats equal items, and slow walks
 * built on First, Next and Prev are the standard for SeekLevel and SpellAt.
 */
#include "spells/spell_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "spells/random.h"

namespace {

// Order and duplicates depend on level and name alone, so the other fields are fixed.
std::unique_ptr<TSpell> NewSpell(int level, const std::string& name) {
    return TSpell::Make(static_cast<std::int16_t>(level), name, 'P', 10, 'C', "alt");
}

// Names in list order, walked the way every caller walks.
std::vector<std::string> Walk(TSpellList& list) {
    std::vector<std::string> names;
    // The loop ends when Next runs off the last spell, so Walk leaves the cursor nil; a test that
    // needs it afterwards must place it again.
    for (list.First(); list.Cursor != nullptr; list.Next())
        names.push_back(std::to_string(list.CurrentLevel()) + ":" + list.CurrentName());
    return names;
}

// ASSERT_TRUE needs a void function, and on failure it returns from Fill only, not from the test
// that called it.
void Fill(TSpellList& list, const std::vector<std::pair<int, std::string>>& spells) {
    for (const auto& [Level, Name] : spells)
        ASSERT_TRUE(list.InsertSpell(NewSpell(Level, Name))) << Name;
}

TEST(SpellList, EmptyListGivesTheNilDefaults) {
    TSpellList list;
    list.First();
    EXPECT_EQ(list.Cursor, nullptr);
    EXPECT_EQ(list.CurrentSpell(), nullptr);
    // With a nil cursor the text accessors answer one blank, not an empty string.
    EXPECT_EQ(list.CurrentName(), " ");
    EXPECT_EQ(list.CurrentSchool(), " ");
    EXPECT_EQ(list.CurrentLevel(), 0);
    EXPECT_EQ(list.CurrentPage(), 0);
    EXPECT_EQ(list.CurrentBookCode(), ' ');
    EXPECT_EQ(list.CurrentCommon(), ' ');
    EXPECT_EQ(list.Count, 0);
    EXPECT_FALSE(list.Shared);
}

TEST(SpellList, AccessorsReadTheSpellUnderTheCursorAndLeaveItThere) {
    // Three different values, so constructor arguments stored in the wrong field would show below.
    TSpellList list(7, 15, 3);
    list.InsertSpell(TSpell::Make(4, "Brindle Knot", 'W', -12, 'c', "alt, e/c"));
    list.First();
    TListNode* before = list.Cursor;
    EXPECT_EQ(list.CurrentName(), "Brindle Knot");
    EXPECT_EQ(list.CurrentLevel(), 4);
    EXPECT_EQ(list.CurrentBookCode(), 'W');
    EXPECT_EQ(list.CurrentPage(), -12);
    EXPECT_EQ(list.CurrentCommon(), 'c');
    EXPECT_EQ(list.CurrentSchool(), "alt, e/c");
    EXPECT_EQ(list.Cursor, before);
    EXPECT_EQ(list.CasterLevel, 7);
    EXPECT_EQ(list.Intelligence, 15);
    EXPECT_EQ(list.Specialty, 3);
}

TEST(CompareSpells, OrdersByLevelThenFoldedUnsignedBytes) {
    struct Case {
        int LevelA;
        const char* NameA;
        int LevelB;
        const char* NameB;
        int Sign;
    };
    // The "_" cases fix the direction of the fold: "_" is 95, above "Z" at 90 but below "a" at 97,
    // so it follows "zzz" only if letters fold to upper case. Byte E9 is 233 unsigned, above "Z",
    // but would be negative as a signed char.
    const Case cases[] = {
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
    for (const Case& c : cases) {
        const auto madeA =
            TSpell::Make(static_cast<std::int16_t>(c.LevelA), c.NameA, ' ', 0, ' ', "");
        const TSpell& a = *madeA;
        const auto madeB =
            TSpell::Make(static_cast<std::int16_t>(c.LevelB), c.NameB, ' ', 0, ' ', "");
        const TSpell& b = *madeB;
        const int result = CompareSpells(&a, &b);
        // Only the sign of a result matters for sorting, so this reduces it to -1, 0 or 1.
        EXPECT_EQ((result > 0) - (result < 0), c.Sign) << c.NameA << " vs " << c.NameB;
        // Swapping the arguments must flip the sign, or the place of a spell would depend on which
        // side of the comparison it stood.
        const int reverse = CompareSpells(&b, &a);
        EXPECT_EQ((reverse > 0) - (reverse < 0), -c.Sign) << c.NameB << " vs " << c.NameA;
    }
    const auto lower = TSpell::Make(3, "b", ' ', 0, ' ', "");
    const auto upper = TSpell::Make(3, "A", ' ', 0, ' ', "");
    // Folded, the bytes are 66 and 65 and the result is 1; unfolded they would give 98 - 65 = 33.
    EXPECT_EQ(CompareSpells(lower.get(), upper.get()), 'B' - 'A');  // the folded byte difference
}

TEST(SpellList, KeepsSortedOrderAndRefusesDuplicatesWithoutCounting) {
    TSpellList list;
    // The two apples differ in level, so they are not duplicates and all seven go in.
    Fill(list, {{3, "cherry"},
                {3, "_under"},
                {3, "Banana"},
                {5, "Fireball"},
                {5, "Fire"},
                {3, "apple"},
                {1, "apple"}});
    EXPECT_EQ(Walk(list), (std::vector<std::string>{"1:apple", "3:apple", "3:Banana", "3:cherry",
                                                    "3:_under", "5:Fire", "5:Fireball"}));
    EXPECT_EQ(list.LevelCount[3], 4);

    // The cursor waits on 5:Fireball, away from the place of the duplicate, so a cursor moved by
    // the insertion would be noticed.
    list.SpellAt(5, 1);
    TListNode* cursor = list.Cursor;
    // Equal to 3:Banana once the case is folded; the different book code and page do not make it
    // another spell.
    auto duplicate = TSpell::Make(3, "BANANA", 'T', 1, ' ', "");
    EXPECT_FALSE(list.InsertSpell(std::move(duplicate)));  // stays ours: unique_ptr frees it
    // std::move only casts, so a refused spell must still be in the pointer; AddCopy reads it
    // next.
    ASSERT_NE(duplicate, nullptr);
    EXPECT_FALSE(list.AddCopy(duplicate.get()));
    EXPECT_EQ(list.Count, 7);
    EXPECT_EQ(list.LevelCount[3], 4);
    EXPECT_EQ(list.Cursor, cursor);  // refused or not, insertion leaves the cursor
    // This SpellAt moves the cursor, so it has to come after the cursor check above.
    EXPECT_TRUE(list.AddCopy(list.SpellAt(3, 0)) == false);
    EXPECT_FALSE(list.InsertSpell(nullptr));
    EXPECT_FALSE(list.AddCopy(nullptr));
}

TEST(SpellList, RefusesLevelsOutsideOneToNine) {
    TSpellList list;
    // 0 and 10 are the nearest levels on either side of the allowed range.
    for (int level : {0, 10, -3}) {
        auto spell = TSpell::Make(static_cast<std::int16_t>(level), "Odd", ' ', 0, ' ', "");
        EXPECT_FALSE(list.InsertSpell(std::move(spell)));
        ASSERT_NE(spell, nullptr);
        EXPECT_FALSE(list.AddCopy(spell.get()));
    }
    EXPECT_EQ(list.Count, 0);
}

TEST(SpellList, AddCopyLinksAnIndependentCopy) {
    TSpellList list;
    const auto madeOriginal = TSpell::Make(2, "Russet Chime", 'G', 33, 'C', "div");
    const TSpell& original = *madeOriginal;
    ASSERT_TRUE(list.AddCopy(&original));
    PSpell copy = list.SpellAt(2, 0);
    ASSERT_NE(copy, nullptr);
    // The list frees the spells it owns, so linking the original itself would have it freed twice,
    // here and by madeOriginal.
    EXPECT_NE(copy, &original);
    EXPECT_EQ(copy->Name, "Russet Chime");
    EXPECT_EQ(copy->School, "div");
    EXPECT_EQ(copy->Page, 33);
    EXPECT_EQ(TSpellList::CloneSpell(nullptr), nullptr);
}

TEST(SpellList, RemoveCurrentMovesTheCursorBackOrOnAndCountsOff) {
    TSpellList list;
    Fill(list, {{2, "a"}, {2, "b"}, {2, "c"}});

    list.SpellAt(2, 1);  // b: the cursor goes back to a
    // Removal prefers the spell before. A caller that removes while walking forward has to allow
    // for that: Next from a gives c, the spell after the removed one.
    list.RemoveCurrent();
    EXPECT_EQ(list.CurrentName(), "a");
    EXPECT_EQ(list.LevelCount[2], 2);
    EXPECT_EQ(list.Count, 2);

    list.First();  // the first spell: the cursor goes on to c
    list.RemoveCurrent();
    EXPECT_EQ(list.CurrentName(), "c");

    list.RemoveCurrent();  // the only spell: nil
    EXPECT_EQ(list.Cursor, nullptr);
    EXPECT_EQ(list.Count, 0);
    EXPECT_EQ(list.LevelCount[2], 0);

    list.RemoveCurrent();  // nothing to remove
    list.First();
    EXPECT_EQ(list.Cursor, nullptr);
    EXPECT_TRUE(Walk(list).empty());
    EXPECT_EQ(list.SpellAt(2, 0), nullptr);
}

TEST(SpellList, SeekLevelLandsOnTheFirstSpellOfAtLeastTheLevel) {
    TSpellList list;
    Fill(list, {{1, "a"}, {2, "b"}, {2, "c"}, {5, "d"}, {5, "e"}});
    struct Case {
        int Level;
        const char* Expected;  // nullptr: cursor nil
    };
    // Level 3 has no spell, so the seek goes on to d at level 5; from 6 up there is nothing left
    // and the cursor ends nil.
    const Case cases[] = {{0, "a"}, {1, "a"},     {2, "b"},     {3, "d"},
                          {5, "d"}, {6, nullptr}, {10, nullptr}};
    for (int start = 0; start < 6; ++start)  // from every cursor position, nil included
        for (const Case& c : cases) {
            // Start 3, for example, gives level 2 and index 1, so c; start 1 asks for a second
            // spell of level 1 and makes the cursor nil.
            list.SpellAt(start / 2 + 1, start % 2);
            list.SeekLevel(c.Level);
            if (c.Expected == nullptr)
                EXPECT_EQ(list.Cursor, nullptr) << c.Level;
            else
                EXPECT_EQ(list.CurrentName(), c.Expected) << c.Level;
        }
}

TEST(SpellList, SpellAtGivesTheIndexedSpellOrNilWithNilCursor) {
    TSpellList list;
    Fill(list, {{1, "a"}, {3, "b"}, {3, "c"}, {4, "d"}});
    struct Case {
        int Level;
        int Index;
        const char* Expected;
    };
    // For {3, 2}, two steps on from b stand on d, a spell of level 4, so the index has to be held
    // against the level and not just the end of the list.
    const Case cases[] = {
        {3, 0, "b"},     {3, 1, "c"},     {3, -4, "b"},  // no step for an index below 0
        {3, 2, nullptr},                                 // LevelCount[3]
        {2, 0, nullptr},                                 // empty level
        {9, 0, nullptr}, {0, 0, nullptr}, {12, 0, nullptr},
    };
    for (const Case& c : cases) {
        // Starting on a spell makes sure that a nil cursor after a failed lookup is the work of
        // SpellAt.
        list.First();
        const PSpell spell = list.SpellAt(c.Level, c.Index);
        if (c.Expected == nullptr) {
            EXPECT_EQ(spell, nullptr) << c.Level << "," << c.Index;
            EXPECT_EQ(list.Cursor, nullptr) << c.Level << "," << c.Index;
        } else {
            ASSERT_NE(spell, nullptr) << c.Level << "," << c.Index;
            EXPECT_EQ(spell->Name, c.Expected);
            EXPECT_EQ(list.CurrentSpell(), spell);
        }
    }
}

TEST(SpellList, RandomSpellDrawsEverySpellOfTheLevelAndOnlyThose) {
    TSpellList list;
    Fill(list, {{1, "a"}, {2, "b"}, {2, "c"}, {2, "d"}, {3, "e"}});
    // A fixed seed repeats the same draws on each run, so the tolerance below cannot fail by
    // chance now and then.
    SeedRandom(20240613);
    std::vector<int> seen(3);
    for (int i = 0; i < 3000; ++i) {
        const PSpell spell = list.RandomSpell(2);
        ASSERT_NE(spell, nullptr);
        ASSERT_EQ(spell->Level, 2);
        ASSERT_EQ(list.CurrentSpell(), spell);
        // Maps b, c and d to 0, 1 and 2. The level check above returns first if a or e is drawn,
        // which would index outside the vector.
        ++seen[static_cast<std::size_t>(spell->Name[0] - 'b')];
    }
    // 3000 draws over three spells give 1000 each, with a standard deviation of about 26, so 150
    // leaves wide room for chance but not for a spell that is favoured.
    for (const int times : seen) EXPECT_NEAR(times, 1000, 150);
    EXPECT_EQ(list.RandomSpell(4), nullptr);
    EXPECT_EQ(list.Cursor, nullptr);
}

TEST(SpellList, SharedListLeavesItsSpellsToTheOwner) {
    TSpellList owner;
    Fill(owner, {{1, "a"}, {1, "b"}, {2, "c"}});
    {
        // Declared in an inner block so that it is destroyed while the owner still holds the
        // spells it refers to.
        TSpellList shared;
        shared.MarkShared();
        for (owner.First(); owner.Cursor != nullptr; owner.Next())
            ASSERT_TRUE(shared.ReferSpell(owner.CurrentSpell()));
        EXPECT_FALSE(shared.AddCopy(owner.SpellAt(1, 0)));
        EXPECT_EQ(shared.Count, 3);
        shared.SpellAt(1, 1);
        // Takes off the shared list's own node and count; b itself must survive for the walk of
        // the owner below.
        shared.RemoveCurrent();
        EXPECT_EQ(shared.LevelCount[1], 1);
        EXPECT_EQ(shared.CurrentName(), "a");
    }
    // Under AddressSanitizer a freed spell would show here.
    EXPECT_EQ(Walk(owner), (std::vector<std::string>{"1:a", "1:b", "2:c"}));
}

// The list sorts by Key; Tag records the insertion an item came from, so items with equal keys can
// be told apart.
struct TNumber : TObject {
    TNumber(int key, int tag) : Key(key), Tag(tag) {}
    int Key;
    int Tag;
};

// A sorted list of items of its own kind, which it says how to dispose of.
class TNumberList : public TSortedList {
public:
    explicit TNumberList(bool noDuplicates) : TSortedList(ByKey, noDuplicates) {}
    // Items are disposed of here because in the base destructor a virtual call no longer reaches
    // this class's DisposeItem.
    ~TNumberList() override { DisposeAllItems(); }

protected:
    void DisposeItem(TObject* item) override { delete static_cast<TNumber*>(item); }

private:
    // The difference serves as the comparison result, so keys must be close enough for it to fit
    // an int.
    static int ByKey(const TObject* a, const TObject* b) {
        return static_cast<const TNumber*>(a)->Key - static_cast<const TNumber*>(b)->Key;
    }
};

// Equal items, where a sorted list allows them, keep the order of insertion.
TEST(SortedList, EqualItemsStandInInsertionOrder) {
    TNumberList list(false);
    const int keys[] = {2, 1, 2, 3, 2, 1};
    for (int tag = 0; tag < 6; ++tag) ASSERT_TRUE(list.Insert(new TNumber(keys[tag], tag)));
    std::vector<int> tags;
    for (list.First(); list.Cursor != nullptr; list.Next())
        tags.push_back(static_cast<TNumber*>(list.Cursor->Item)->Tag);
    // Key 1 came with tags 1 and 5, key 2 with 0, 2 and 4, key 3 with 3.
    EXPECT_EQ(tags, (std::vector<int>{1, 5, 0, 2, 4, 3}));
    EXPECT_FALSE(list.Insert(nullptr));
    // An item goes with its node the list's way; a leak or a delete of the
    // wrong kind would show under the sanitizers.
    list.First();
    list.DeleteCurrent();
    EXPECT_EQ(list.Count, 5);

    TNumberList unique(true);
    ASSERT_TRUE(unique.Insert(new TNumber(1, 0)));
    auto again = std::make_unique<TNumber>(1, 1);
    // Insert gets a plain pointer and does not take over a refused item, so the unique_ptr remains
    // the one to free it.
    EXPECT_FALSE(unique.Insert(again.get()));
    EXPECT_EQ(unique.Count, 1);
}

// The walks as they were first written, step by step through the cursor operations,
// against the list's own SeekLevel and SpellAt, while the list changes.
void ReferenceSeekLevel(TSpellList& list, int level) {
    while (list.Cursor != nullptr && list.CurrentLevel() >= level) list.Prev();
    // The cursor is nil if it began so or if no spell lies below the level; First then gives a
    // starting point. With 1:a, 2:b, 2:c, the cursor on c and level 2, the walk goes back to a and
    // then on to b.
    if (list.Cursor == nullptr) list.First();
    while (list.Cursor != nullptr && list.CurrentLevel() < level) list.Next();
}

// An index below 0 takes no step and gives the level's first spell. Unlike SpellAt, a miss can
// leave the cursor on a spell of another level, so callers compare the returned node.
TListNode* ReferenceSpellAt(TSpellList& list, int level, int index) {
    ReferenceSeekLevel(list, level);
    for (int i = 0; i < index; ++i) list.Next();
    return list.Cursor != nullptr && list.CurrentLevel() == level ? list.Cursor : nullptr;
}

TEST(SpellList, IndexedAccessMatchesTheStepByStepWalkWhileTheListChanges) {
    TSpellList list;
    SeedRandom(7);
    for (int round = 0; round < 3000; ++round) {
        const int level = static_cast<int>(RandomBelow(11));  // 0 and 10 hold no spells
        // Gives -2 to 9, so indexes below 0 and past the end of a level both come up.
        const int index = static_cast<int>(RandomBelow(12)) - 2;
        switch (RandomBelow(4)) {
            case 0: {
                std::string name = "n";  // built in two steps: GCC 12 warns falsely on "n" + string
                // Just 40 names per level, so duplicates occur often and the list stays at 360
                // spells or fewer.
                name += std::to_string(RandomBelow(40));
                list.InsertSpell(NewSpell(level, name));
                break;
            }
            case 1:
                list.SpellAt(level, index);
                // When SpellAt found nothing the cursor is nil and this removes nothing.
                list.RemoveCurrent();
                break;
            default: {
                const TListNode* expected = ReferenceSpellAt(list, level, index);
                const PSpell got = list.SpellAt(level, index);
                ASSERT_EQ(list.Cursor, expected) << "round " << round;
                ASSERT_EQ(got, expected == nullptr ? nullptr : expected->Item);
                ReferenceSeekLevel(list, level);
                const TListNode* sought = list.Cursor;
                // Moves the cursor off the reference's result, so SeekLevel has to find its own
                // way there.
                list.SpellAt(level, index);
                list.SeekLevel(level);
                ASSERT_EQ(list.Cursor, sought) << "round " << round;
            }
        }
        int total = 0;
        // InsertSpell admits levels 1 to 9 alone, so these nine counts must add up to Count.
        for (int l = 1; l <= 9; ++l) total += list.LevelCount[l];
        ASSERT_EQ(total, list.Count);
    }
}

// A list that has only grown at its end has no ordered index yet; removals
// before it is made and insertions that make it must keep order and counts.
TEST(SpellList, OrderHoldsWhenTheFirstOutOfOrderInsertionComesLate) {
    TSpellList list;
    for (int level = 1; level <= 3; ++level)
        Fill(list, {{level, "b"}, {level, "d"}, {level, "f"}});             // each at the end
    EXPECT_FALSE(list.InsertSpell(TSpell::Make(3, "F", ' ', 0, ' ', "")));  // the last one
    list.SpellAt(2, 1);  // 2:d, before any index exists
    list.RemoveCurrent();
    list.First();
    list.RemoveCurrent();  // 1:b
    auto duplicate = TSpell::Make(1, "D", ' ', 0, ' ', "");
    EXPECT_FALSE(list.InsertSpell(std::move(duplicate)));  // found through the index made now
    // 2:d was removed above and must be accepted again; an index that still knew it would refuse
    // it.
    Fill(list, {{2, "a"}, {1, "e"}, {2, "d"}, {3, "c"}, {1, "a"}});
    list.SpellAt(3, 0);  // 3:b, with the index
    list.RemoveCurrent();
    EXPECT_EQ(Walk(list), (std::vector<std::string>{"1:a", "1:d", "1:e", "1:f", "2:a", "2:b", "2:d",
                                                    "2:f", "3:c", "3:d", "3:f"}));
    // Level 1 began with three spells, lost b and gained e and a: 3 - 1 + 2 = 4.
    EXPECT_EQ(list.LevelCount[1], 4);
    EXPECT_EQ(list.LevelCount[2], 4);
    EXPECT_EQ(list.LevelCount[3], 3);
    EXPECT_EQ(list.SpellAt(2, 3)->Name, "f");
    list.SeekLevel(3);
    EXPECT_EQ(list.CurrentName(), "c");
}

// Spells of other levels get in only through the sorted list's own Insert;
// seeking and walking still find them where the order puts them.
TEST(SpellList, SeekAndWalkAllowForLevelsOutsideOneToNine) {
    TSpellList list;
    Fill(list, {{2, "b"}, {5, "e"}});
    // Insert takes a plain pointer and the list owns the spell once it is linked, hence release.
    for (int level : {-2, 0, 12, 15}) ASSERT_TRUE(list.Insert(NewSpell(level, "odd").release()));
    for (int start = 0; start < 3; ++start)
        for (int level : {-5, -2, -1, 0, 1, 2, 3, 5, 6, 9, 10, 12, 13, 15, 16}) {
            list.SpellAt(start == 0 ? 2 : start == 1 ? 5 : 7, 0);  // level 7: a nil cursor
            ReferenceSeekLevel(list, level);
            const TListNode* expected = list.Cursor;
            // SeekLevel sets out from 5:e whatever place the reference began at, since the result
            // may depend on the level alone: 6 lands on 12, 13 on 15, and 16 on nil.
            list.SpellAt(5, 0);
            list.SeekLevel(level);
            EXPECT_EQ(list.Cursor, expected) << "level " << level;
        }
    std::vector<std::string> visited;
    list.ForEachSpell(
        [&](PSpell spell) { visited.push_back(std::to_string(spell->Level) + ":" + spell->Name); });
    EXPECT_EQ(visited, Walk(list));
    EXPECT_EQ(list.Cursor, nullptr);
}

TEST(SpellList, ForEachSpellWalksInOrderWithTheCursorOnEachSpell) {
    TSpellList list;
    list.ForEachSpell([](PSpell) { ADD_FAILURE() << "an empty list has no spell"; });
    EXPECT_EQ(list.Cursor, nullptr);
    // 7 and 300 share no factor, so the 300 names all differ and none is refused; the levels run
    // 1, 5, 9, 4, 8, 3, 7, 2, 6 and begin again.
    for (int i = 0; i < 300; ++i)  // out of order, and more than the walk reads ahead
        ASSERT_TRUE(list.InsertSpell(NewSpell(1 + i * 4 % 9, "s" + std::to_string(i * 7 % 300))));
    // Leaves the cursor in the middle: ForEachSpell must still begin at the first spell.
    list.SpellAt(4, 2);
    std::vector<std::string> visited;
    list.ForEachSpell([&](PSpell spell) {
        EXPECT_EQ(list.CurrentSpell(), spell);
        visited.push_back(std::to_string(spell->Level) + ":" + spell->Name);
    });
    // Checked before Walk, which would itself leave the cursor nil.
    EXPECT_EQ(list.Cursor, nullptr);
    EXPECT_EQ(visited, Walk(list));
    EXPECT_EQ(visited.size(), 300u);
}

}  // namespace
