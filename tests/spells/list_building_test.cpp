// Lists made at once (a loaded file, generation's candidate lists) against
// lists made spell by spell, while both change; and insertion typed by
// ownership.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "spells/random.h"
#include "spells/spell_file.h"
#include "spells/spell_line.h"
#include "temp_dir.h"

namespace {

// Every spell with its level and its index in the level, through the walk
// and through SpellAt, and the counts.
std::vector<std::string> Everything(TSpellList& List) {
    std::vector<std::string> Seen;
    // The walk moves the list's own cursor, so a dump changes the list's state. Code that compares
    // two lists has to dump both, or their cursors drift apart.
    for (List.First(); List.Cursor != nullptr; List.Next())
        Seen.push_back(std::to_string(List.CurrentLevel()) + ":" + List.CurrentName() + ":" +
                       List.CurrentSchool());
    for (int Level = 1; Level <= 9; ++Level) {
        Seen.push_back("count " + std::to_string(List.LevelCount[Level]));
        // Runs one index past the end on purpose: with a count of 2, index 2 records what SpellAt
        // gives for a spell that is not there.
        for (int Index = 0; Index <= List.LevelCount[Level]; ++Index) {
            const PSpell Spell = List.SpellAt(Level, Index);
            Seen.push_back(Spell == nullptr
                               ? "nil"
                               : Spell->Name +
                                     (List.CurrentSpell() == Spell ? "" : " (cursor elsewhere)"));
        }
        // Empty levels are sought too, so the dump also records where the cursor lands then.
        List.SeekLevel(Level);
        Seen.push_back("seek " + List.CurrentName());
    }
    std::vector<std::string> Visited;
    List.ForEachSpell([&](PSpell Spell) { Visited.push_back(Spell->Name); });
    Seen.insert(Seen.end(), Visited.begin(), Visited.end());
    Seen.push_back("count " + std::to_string(List.Count));
    return Seen;
}

// The same random removals and copies on both lists, compared after each.
void ChangeBothAlike(TSpellList& Built, TSpellList& OneByOne, int Rounds) {
    for (int Round = 0; Round < Rounds; ++Round) {
        // Each number is drawn once and used for both lists; a draw per list would give them
        // different changes. Index goes up to 7 whatever the level holds, so missing spells are
        // asked for as well.
        const int Level = 1 + static_cast<int>(RandomBelow(9));
        const int Index = static_cast<int>(RandomBelow(8));
        // An owning list adds in about one round of three. A shared list gets removals only, as
        // AddCopy is skipped for it.
        if (RandomBelow(3) == 0 && !Built.Shared) {
            // Only 20 names per level are possible, so repeats can come up; whatever AddCopy
            // answers, both lists must answer the same.
            const TSpell Spell(static_cast<std::int16_t>(Level),
                               "added " + std::to_string(RandomBelow(20)), 'P', 1, ' ', "alt");
            ASSERT_EQ(Built.AddCopy(&Spell), OneByOne.AddCopy(&Spell));
        } else {
            // SpellAt is called to place the cursor, which RemoveCurrent then works from; its
            // result is not needed.
            Built.SpellAt(Level, Index);
            OneByOne.SpellAt(Level, Index);
            Built.RemoveCurrent();
            OneByOne.RemoveCurrent();
            // Has to come before the dump below, which moves the cursor and would hide where the
            // removal left it.
            ASSERT_EQ(Built.CurrentName(), OneByOne.CurrentName()) << "round " << Round;
        }
        ASSERT_EQ(Everything(Built), Everything(OneByOne)) << "round " << Round;
    }
}

using ListBuilding = TTempDirTest;

TEST_F(ListBuilding, ALoadedListBehavesAsOneBuiltSpellBySpell) {
    SeedRandom(11);
    std::string Bytes;
    TSpellList OneByOne;
    for (int Line = 0; Line < 400; ++Line) {
        // Leaving case aside there are 9 x 150 = 1350 pairs of level and name for 400 lines, so
        // repeats are to be expected. The first letter's case and the school help to show which
        // line was kept.
        const std::string Text = std::to_string(1 + RandomBelow(9)) + ",\"" +
                                 (RandomBelow(2) ? "Fenwick's " : "fenwick's ") +
                                 "Mirefoot Doorknob " + std::to_string(RandomBelow(150)) + "\",P," +
                                 std::to_string(Line) + ",C," + (RandomBelow(2) ? "alt" : "ill");
        Bytes += Text + "\r\n";
        OneByOne.InsertSpell(SpellFromLine(Text));  // a repeat is refused: the first line wins
    }
    WriteFile(PathOf("list.dat"), Bytes);
    const std::unique_ptr<TSpellList> Loaded = LoadSpellFile(PathOf("list.dat"));
    ASSERT_NE(Loaded, nullptr);
    // Two nearly empty lists would match too easily, so the data must leave enough spells to
    // compare.
    ASSERT_GT(OneByOne.Count, 200);
    EXPECT_EQ(Everything(*Loaded), Everything(OneByOne));
    // Equal contents after loading do not prove that later removals and additions work alike, so
    // both lists are now changed in step.
    ChangeBothAlike(*Loaded, OneByOne, 300);
}

TEST_F(ListBuilding, ASharedListMadeAtOnceBehavesAsOneReferredSpellBySpell) {
    SeedRandom(12);
    TSpellList Owner;
    for (int I = 0; I < 300; ++I)
        Owner.InsertSpell(std::make_unique<TSpell>(static_cast<std::int16_t>(1 + RandomBelow(9)),
                                                   "Spell " + std::to_string(RandomBelow(1000)),
                                                   'P', 1, ' ', "div"));
    const std::vector<std::string> Before = Everything(Owner);
    {
        // Both shared lists end with this block, so the last comparison also covers what their
        // destructors do to Owner's spells.
        std::vector<PSpell> Spells;
        Owner.ForEachSpell([&](PSpell Spell) { Spells.push_back(Spell); });
        TSpellList Built;
        // Must come before the first spell is referred: a list that is not marked shared refuses
        // ReferSpell.
        Built.MarkShared();
        Built.ReferInOrder(Spells);
        TSpellList OneByOne;
        OneByOne.MarkShared();
        for (const PSpell Spell : Spells) ASSERT_TRUE(OneByOne.ReferSpell(Spell));
        EXPECT_EQ(Everything(Built), Everything(OneByOne));
        ChangeBothAlike(Built, OneByOne, 200);
    }
    // Under AddressSanitizer a spell freed by either shared list would show.
    EXPECT_EQ(Everything(Owner), Before);
}

TEST(SpellListOwnership, EachKindOfListTakesOnlyItsKindOfSpell) {
    TSpellList Owner;
    auto Spell = std::make_unique<TSpell>(2, "Ember Step", 'T', 45, ' ', "nec");
    const TSpell* Raw = Spell.get();
    EXPECT_FALSE(Owner.ReferSpell(Spell.get()));  // an owning list adopts, it does not refer
    ASSERT_TRUE(Owner.InsertSpell(std::move(Spell)));
    // Null here shows that the list took the pointer over, and the address check below that it
    // holds the same object.
    EXPECT_EQ(Spell, nullptr);  // moved on success
    EXPECT_EQ(Owner.SpellAt(2, 0), Raw);

    // Declared after Owner and so destroyed first: the spell it refers to outlives it.
    TSpellList Shared;
    Shared.MarkShared();
    auto Offered = std::make_unique<TSpell>(3, "Glimmer Veil", 'P', 127, 'C', "ill");
    // std::move alone moves nothing. Offered can keep its spell only because InsertSpell leaves
    // the pointer untouched when it refuses; a parameter taken by value would leave Offered null.
    EXPECT_FALSE(Shared.InsertSpell(std::move(Offered)));  // a shared list owns nothing
    ASSERT_NE(Offered, nullptr);                           // so the spell stays the caller's
    EXPECT_TRUE(Shared.ReferSpell(Owner.SpellAt(2, 0)));
    EXPECT_FALSE(Shared.ReferSpell(Owner.SpellAt(2, 0)));  // a duplicate
    EXPECT_FALSE(Shared.ReferSpell(nullptr));
    EXPECT_EQ(Shared.Count, 1);
    EXPECT_EQ(Owner.Count, 1);
}

}  // namespace

namespace {

// A file large enough to be sorted in buckets first, shuffled, with names
// that share long beginnings (ties of the sort key), repeats in other case
// and names that are prefixes of others.
TEST_F(ListBuilding, ALargeShuffledFileLoadsAsInsertingLineByLine) {
    SeedRandom(13);
    std::string Bytes;
    TSpellList OneByOne;
    // The underscore lies between the upper and lower case letters in ASCII, so the place of
    // "_under" depends on which way a comparison folds case. Both ways of building have to agree
    // on it.
    const char* const Stems[] = {"Ysolde's Sable Sieve of the Deep",
                                 "ysolde's sable sieve of the deep",
                                 "Ysolde's Sable",
                                 "Ember",
                                 "Ember Step",
                                 "EMBER STEP",
                                 "_under",
                                 "Zephyr Riddle of Many Small Doors"};
    for (int Line = 0; Line < 20000; ++Line) {
        const std::size_t Stem = RandomBelow(8);
        // About a quarter of the lines use a bare stem, some 5000 lines for at most 8 x 9 = 72
        // pairs of stem and level, which guarantees many repeats.
        const std::string Suffix =
            RandomBelow(4) == 0 ? "" : " " + std::to_string(RandomBelow(3000));
        // Line stays below 20000, so the remainder changes nothing and each line has its own page
        // number. The school is quoted because "ill, e/c" holds a comma that would otherwise split
        // the field.
        const std::string Text = std::to_string(1 + RandomBelow(9)) + ",\"" + Stems[Stem] + Suffix +
                                 "\",P," + std::to_string(Line % 30000) + ",C,\"" +
                                 (RandomBelow(2) ? "alt" : "ill, e/c") + "\"";
        Bytes += Text + "\r\n";
        OneByOne.InsertSpell(SpellFromLine(Text));
    }
    WriteFile(PathOf("large.dat"), Bytes);
    const std::unique_ptr<TSpellList> Loaded = LoadSpellFile(PathOf("large.dat"));
    ASSERT_NE(Loaded, nullptr);
    ASSERT_GT(OneByOne.Count, 10000);
    std::vector<std::string> Got;
    std::vector<std::string> Expected;
    // Walks by hand because Everything leaves out the page, the one field that differs on every
    // line.
    for (Loaded->First(); Loaded->Cursor != nullptr; Loaded->Next())
        Got.push_back(std::to_string(Loaded->CurrentLevel()) + ":" + Loaded->CurrentName() + ":" +
                      std::to_string(Loaded->CurrentPage()) + ":" + Loaded->CurrentSchool());
    for (OneByOne.First(); OneByOne.Cursor != nullptr; OneByOne.Next())
        Expected.push_back(std::to_string(OneByOne.CurrentLevel()) + ":" + OneByOne.CurrentName() +
                           ":" + std::to_string(OneByOne.CurrentPage()) + ":" +
                           OneByOne.CurrentSchool());
    EXPECT_EQ(Got, Expected);  // the page tells which line won
    EXPECT_EQ(Loaded->LevelCount, OneByOne.LevelCount);
}

}  // namespace
