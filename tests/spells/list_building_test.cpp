// Lists made at once (a loaded file, generation's candidate lists) against
// lists made spell by spell, while both change; and insertion typed by
// ownership.
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "spells/random.h"
#include "spells/spell_file.h"
#include "spells/spell_line.h"
#include "temp_dir.h"

#if defined(__SANITIZE_ADDRESS__)
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

// Every spell with its level and its index in the level, through the walk
// and through SpellAt, and the counts.
std::vector<std::string> Everything(TSpellList& list) {
    std::vector<std::string> seen;
    for (list.First(); list.Cursor != nullptr; list.Next())
        seen.push_back(std::to_string(list.CurrentLevel()) + ":" + list.CurrentName() + ":" +
                       list.CurrentSchool());
    for (int level = 1; level <= 9; ++level) {
        seen.push_back("count " + std::to_string(list.LevelCount[level]));
        for (int index = 0; index <= list.LevelCount[level]; ++index) {
            const PSpell spell = list.SpellAt(level, index);
            seen.push_back(spell == nullptr
                               ? "nil"
                               : spell->Name +
                                     (list.CurrentSpell() == spell ? "" : " (cursor elsewhere)"));
        }
        list.SeekLevel(level);
        seen.push_back("seek " + list.CurrentName());
    }
    std::vector<std::string> visited;
    list.ForEachSpell([&](PSpell spell) { visited.push_back(spell->Name); });
    seen.insert(seen.end(), visited.begin(), visited.end());
    seen.push_back("count " + std::to_string(list.Count));
    return seen;
}

// The same random removals and copies on both lists, compared after each.
void ChangeBothAlike(TSpellList& built, TSpellList& oneByOne, int rounds) {
    for (int round = 0; round < rounds; ++round) {
        const int level = 1 + static_cast<int>(RandomBelow(9));
        const int index = static_cast<int>(RandomBelow(8));
        if (RandomBelow(3) == 0 && !built.Shared) {
            const auto madeSpell =
                TSpell::Make(static_cast<std::int16_t>(level),
                             "added " + std::to_string(RandomBelow(20)), 'P', 1, ' ', "alt");
            const TSpell& spell = *madeSpell;
            ASSERT_EQ(built.AddCopy(&spell), oneByOne.AddCopy(&spell));
        } else {
            built.SpellAt(level, index);
            oneByOne.SpellAt(level, index);
            built.RemoveCurrent();
            oneByOne.RemoveCurrent();
            ASSERT_EQ(built.CurrentName(), oneByOne.CurrentName()) << "round " << round;
        }
        ASSERT_EQ(Everything(built), Everything(oneByOne)) << "round " << round;
    }
}

using ListBuilding = TTempDirTest;

TEST_F(ListBuilding, ALoadedListBehavesAsOneBuiltSpellBySpell) {
    SeedRandom(11);
    std::string bytes;
    TSpellList oneByOne;
    for (int line = 0; line < 400; ++line) {
        const std::string text = std::to_string(1 + RandomBelow(9)) + ",\"" +
                                 (RandomBelow(2) ? "Fenwick's " : "fenwick's ") +
                                 "Mirefoot Doorknob " + std::to_string(RandomBelow(150)) + "\",P," +
                                 std::to_string(line) + ",C," + (RandomBelow(2) ? "alt" : "ill");
        bytes += text + "\r\n";
        oneByOne.InsertSpell(SpellFromLine(text));  // a repeat is refused: the first line wins
    }
    WriteFile(PathOf("list.dat"), bytes);
    const std::unique_ptr<TSpellList> loaded = LoadSpellFile(PathOf("list.dat"));
    ASSERT_NE(loaded, nullptr);
    ASSERT_GT(oneByOne.Count, 200);
    EXPECT_EQ(Everything(*loaded), Everything(oneByOne));
    ChangeBothAlike(*loaded, oneByOne, 300);
}

TEST_F(ListBuilding, ASharedListMadeAtOnceBehavesAsOneReferredSpellBySpell) {
    SeedRandom(12);
    TSpellList owner;
    for (int i = 0; i < 300; ++i)
        owner.InsertSpell(TSpell::Make(static_cast<std::int16_t>(1 + RandomBelow(9)),
                                       "Spell " + std::to_string(RandomBelow(1000)), 'P', 1, ' ',
                                       "div"));
    const std::vector<std::string> before = Everything(owner);
    {
        std::vector<PSpell> spells;
        owner.ForEachSpell([&](PSpell spell) { spells.push_back(spell); });
        TSpellList built;
        built.MarkShared();
        built.ReferInOrder(spells);
        TSpellList oneByOne;
        oneByOne.MarkShared();
        for (const PSpell spell : spells) ASSERT_TRUE(oneByOne.ReferSpell(spell));
        EXPECT_EQ(Everything(built), Everything(oneByOne));
        ChangeBothAlike(built, oneByOne, 200);
    }
    // Under AddressSanitizer a spell freed by either shared list would show.
    EXPECT_EQ(Everything(owner), before);
}

TEST(SpellListOwnership, EachKindOfListTakesOnlyItsKindOfSpell) {
    TSpellList owner;
    auto spell = TSpell::Make(2, "Ember Step", 'T', 45, ' ', "nec");
    const TSpell* raw = spell.get();
    EXPECT_FALSE(owner.ReferSpell(spell.get()));  // an owning list adopts, it does not refer
    ASSERT_TRUE(owner.InsertSpell(std::move(spell)));
    EXPECT_EQ(spell, nullptr);  // moved on success
    EXPECT_EQ(owner.SpellAt(2, 0), raw);

    TSpellList shared;
    shared.MarkShared();
    auto offered = TSpell::Make(3, "Glimmer Veil", 'P', 127, 'C', "ill");
    EXPECT_FALSE(shared.InsertSpell(std::move(offered)));  // a shared list owns nothing
    ASSERT_NE(offered, nullptr);                           // so the spell stays the caller's
    EXPECT_TRUE(shared.ReferSpell(owner.SpellAt(2, 0)));
    EXPECT_FALSE(shared.ReferSpell(owner.SpellAt(2, 0)));  // a duplicate
    EXPECT_FALSE(shared.ReferSpell(nullptr));
    EXPECT_EQ(shared.Count, 1);
    EXPECT_EQ(owner.Count, 1);
}

}  // namespace

namespace {

// The spells of a shuffled file of Lines lines loaded and inserted line by
// line (the first of equal spells wins, which its page tells): names that
// share long beginnings (ties of the sort key), repeats in other case and
// names that are prefixes of others, Suffixes numbers after them and
// Schools schools.
struct TLoaded {
    int Distinct = 0;      // spells kept
    std::size_t Held = 0;  // heap bytes the loaded list holds
};

std::size_t HeapInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

void ExpectLoadedAsInserted(const std::string& path, int lines, std::uint32_t suffixes,
                            std::uint32_t schools, TLoaded& result) {
    SeedRandom(13);
    std::string bytes;
    TSpellList oneByOne;
    const char* const stems[] = {"Ysolde's Sable Sieve of the Deep",
                                 "ysolde's sable sieve of the deep",
                                 "Ysolde's Sable",
                                 "Ember",
                                 "Ember Step",
                                 "EMBER STEP",
                                 "_under",
                                 "Zephyr Riddle of Many Small Doors"};
    for (int line = 0; line < lines; ++line) {
        const std::size_t stem = RandomBelow(8);
        const std::string suffix =
            RandomBelow(4) == 0 ? "" : " " + std::to_string(RandomBelow(suffixes));
        const std::string school = schools == 2 ? (RandomBelow(2) ? "alt" : "ill, e/c")
                                                : "school " + std::to_string(RandomBelow(schools));
        const std::string text = std::to_string(1 + RandomBelow(9)) + ",\"" + stems[stem] + suffix +
                                 "\",P," + std::to_string(line % 30000) + ",C,\"" + school + "\"";
        bytes += text + "\r\n";
        oneByOne.InsertSpell(SpellFromLine(text));
    }
    result.Distinct = oneByOne.Count;
    WriteFile(path, bytes);
    const std::size_t before = HeapInUse();
    const std::unique_ptr<TSpellList> loaded = LoadSpellFile(path);
    result.Held = HeapInUse() - before;
    ASSERT_NE(loaded, nullptr);
    std::vector<std::string> got;
    std::vector<std::string> expected;
    for (loaded->First(); loaded->Cursor != nullptr; loaded->Next())
        got.push_back(std::to_string(loaded->CurrentLevel()) + ":" + loaded->CurrentName() + ":" +
                      std::to_string(loaded->CurrentPage()) + ":" + loaded->CurrentSchool());
    for (oneByOne.First(); oneByOne.Cursor != nullptr; oneByOne.Next())
        expected.push_back(std::to_string(oneByOne.CurrentLevel()) + ":" + oneByOne.CurrentName() +
                           ":" + std::to_string(oneByOne.CurrentPage()) + ":" +
                           oneByOne.CurrentSchool());
    EXPECT_EQ(got, expected);  // the page tells which line won
    EXPECT_EQ(loaded->LevelCount, oneByOne.LevelCount);
}

// A file large enough to be sorted in buckets first, most of its spells
// distinct.
TEST_F(ListBuilding, ALargeShuffledFileLoadsAsInsertingLineByLine) {
    TLoaded loaded;
    ExpectLoadedAsInserted(PathOf("large.dat"), 20000, 3000, 2, loaded);
    EXPECT_GT(loaded.Distinct, 10000);
}

// A master list as they come (names of 8 to 40 bytes, 24 on average, a few
// schools), sorted and shuffled: the loaded list holds at most 64 bytes a
// spell, its node and the spell with its name.
TEST_F(ListBuilding, ALoadedListHoldsAtMost64BytesASpell) {
    setenv("QUILLORY_THREADS", "1", 1);
    SeedRandom(14);
    constexpr int kSpells = 20000;
    std::vector<std::string> lines;
    std::size_t nameBytes = 0;
    for (int spell = 0; spell < kSpells; ++spell) {
        // Four letters of its number make the name its own; random ones
        // bring it to its length.
        std::string name;
        for (int digit = 0, rest = spell; digit < 4; ++digit, rest /= 26)
            name += static_cast<char>('A' + rest % 26);
        const std::size_t size = 8 + RandomBelow(33);
        while (name.size() < size) name += static_cast<char>('a' + RandomBelow(26));
        nameBytes += size;
        lines.push_back(std::to_string(1 + spell * 9 / kSpells) + ",\"" + name + "\",\"P\"," +
                        std::to_string(spell % 400) + ",\"C\",\"" +
                        (RandomBelow(3) == 0 ? "alt" : "ill, e/c") + "\"\r\n");
    }
    ASSERT_NEAR(static_cast<double>(nameBytes) / kSpells, 24.0, 0.5);
    for (const bool shuffled : {false, true}) {
        if (shuffled)
            for (std::size_t at = lines.size() - 1; at > 0; --at)
                std::swap(lines[at], lines[RandomBelow(static_cast<std::uint32_t>(at + 1))]);
        std::string bytes;
        for (const std::string& line : lines) bytes += line;
        WriteFile(PathOf("master.dat"), bytes);
        const std::size_t before = HeapInUse();
        const std::unique_ptr<TSpellList> loaded = LoadSpellFile(PathOf("master.dat"));
        const std::size_t held = HeapInUse() - before;
        ASSERT_NE(loaded, nullptr);
        ASSERT_EQ(loaded->Count, kSpells);
        EXPECT_LE(held, 64u * kSpells) << (shuffled ? "shuffled: " : "sorted: ")
                                       << static_cast<double>(held) / kSpells << " bytes a spell";
    }
    unsetenv("QUILLORY_THREADS");
}

// Files that repeat few spells many times, whose repeats the loader drops
// while it reads, texts and all: with schools shared, and with more schools
// than it shares. The list then holds what its spells need (a node of 24
// bytes and a spell of some 40, and the schools the process had not met),
// not what the lines read did.
TEST_F(ListBuilding, AFileOfManyRepeatsLoadsAsInsertingLineByLine) {
    // On one thread, and on as many as the machine has.
    for (const char* threads : {"1", ""}) {
        setenv("QUILLORY_THREADS", threads, 1);
        for (const std::uint32_t schools : {2u, 3000u}) {
            TLoaded loaded;
            ExpectLoadedAsInserted(PathOf("repeats.dat"), 300000, 400, schools, loaded);
            EXPECT_LT(loaded.Distinct, 30000);
            EXPECT_LT(loaded.Held, 80u * static_cast<std::size_t>(loaded.Distinct))
                << schools << " schools, threads '" << threads << "'";
        }
    }
    unsetenv("QUILLORY_THREADS");
}

}  // namespace
