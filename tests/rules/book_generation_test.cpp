#include <gtest/gtest.h>

#include <algorithm>

#include "rules/generation.h"
#include "rules/schools.h"
#include "rules/tables.h"
#include "rules/validity.h"
#include "spells/random.h"
#include "tests/rules/spell_lists.h"

namespace {

enum { Generalist, Illusionist };
enum { AllSpells, CommonOnly };

std::vector<int> Counts(std::initializer_list<int> firstLevels) {
    std::vector<int> result(firstLevels);
    result.resize(9, 0);
    return result;
}

// Plenty of candidates: 40 spells of every level.
std::unique_ptr<TSpellList> PlentifulMaster() {
    auto master = MakeList({});
    for (int level = 1; level <= 9; ++level)
        AddNumbered(*master, level, 40, "Spell " + std::to_string(level));
    return master;
}

bool Holds(TSpellList& list, const std::string& name) {
    const std::vector<std::string> all = Names(list);
    return std::find(all.begin(), all.end(), name) != all.end();
}

TEST(BuildBook, NoMasterListGivesNoBook) {
    EXPECT_EQ(BuildBook(5, 12, Generalist, AllSpells, nullptr), nullptr);
}

TEST(BuildBook, LevelCountsByCasterLevelAndIntelligence) {
    struct TCase {
        int CasterLevel;
        int Intelligence;
        std::vector<int> Expected;
    };
    const TCase cases[] = {
        {5, 12, Counts({8, 8, 5})},  // the first level castable now gets Min, older ones Max
        {1, 9, Counts({4})},
        {3, 9, Counts({6, 4})},
        {18, 21, Counts({30, 30, 30, 30, 30, 30, 30, 30, 12})},
        {29, 21, Counts({30, 30, 30, 30, 30, 30, 30, 30, 30})},
        {5, 8, Counts({})},  // intelligence outside the table: an empty book
        {5, 22, Counts({})},
        {0, 12, Counts({})},  // caster level outside the table
        {30, 12, Counts({})},
    };
    const auto master = PlentifulMaster();
    for (const TCase& testCase : cases) {
        SeedRandom(7);
        const auto book = BuildBook(static_cast<std::int16_t>(testCase.CasterLevel),
                                    static_cast<std::int16_t>(testCase.Intelligence), Generalist,
                                    AllSpells, master.get());
        ASSERT_NE(book, nullptr);
        EXPECT_EQ(LevelCounts(*book), testCase.Expected)
            << "caster level " << testCase.CasterLevel << ", intelligence "
            << testCase.Intelligence;
        EXPECT_EQ(book->CasterLevel, testCase.CasterLevel);
        EXPECT_EQ(book->Intelligence, testCase.Intelligence);
        EXPECT_FALSE(book->Shared);
    }
    EXPECT_EQ(master->Count, 9 * 40);  // the master list keeps its spells and counts
    EXPECT_EQ(LevelCounts(*master), std::vector<int>(9, 40));
}

TEST(BuildBook, BookOwnsCopiesOfTheMasterSpells) {
    auto plain = MakeList({{1, "Plain", "", 'C'}});
    auto copied = BuildBook(1, 9, Generalist, CommonOnly, plain.get());
    ASSERT_EQ(copied->Count, 1);
    copied->First();
    plain->First();
    EXPECT_NE(copied->CurrentSpell(), plain->CurrentSpell());
    copied.reset();  // the master's spell outlives the book
    EXPECT_EQ(plain->CurrentName(), "Plain");
}

TEST(BuildBook, FewerCandidatesThanTheMinimum) {
    const auto master = MakeList({{1, "Spark"}, {1, "Glow"}, {2, "Haze"}});
    SeedRandom(11);
    const auto book = BuildBook(1, 9, Generalist, AllSpells, master.get());
    EXPECT_EQ(Names(*book), (std::vector<std::string>{"Glow", "Spark"}));
}

TEST(BuildBook, CommonSpellsOnly) {
    // Lower-case c counts as common; blanks and other letters do not.
    const auto master = MakeList({{1, "Upper", "", 'C'},
                                  {1, "Lower", "", 'c'},
                                  {1, "Blank", "", ' '},
                                  {1, "Other", "", 'x'},
                                  {1, "Rare", "", 'R'}});
    SeedRandom(5);
    const auto book = BuildBook(1, 9, Generalist, CommonOnly, master.get());
    EXPECT_EQ(Names(*book), (std::vector<std::string>{"Lower", "Upper"}));

    // Any choice other than 0 means common only.
    const auto again = BuildBook(1, 9, Generalist, -3, master.get());
    EXPECT_EQ(Names(*again), (std::vector<std::string>{"Lower", "Upper"}));
}

TEST(BuildBook, NothingCommonGivesAnEmptyBook) {
    const auto master = PlentifulMaster();
    const auto book = BuildBook(20, 18, Generalist, CommonOnly, master.get());
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->Count, 0);
}

TEST(BuildBook, IllusionistTakesEveryIllusionFirst) {
    auto master = MakeList({});
    AddNumbered(*master, 1, 2, "Mirage", "ill");
    AddNumbered(*master, 1, 20, "Charm", "e/c");
    AddNumbered(*master, 1, 20, "Rot", "nec");  // opposed: never in the book
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        SeedRandom(seed);
        const auto book = BuildBook(1, 9, Illusionist, AllSpells, master.get());
        EXPECT_EQ(book->Count, 4) << "seed " << seed;
        EXPECT_TRUE(Holds(*book, "Mirage 1")) << "seed " << seed;
        EXPECT_TRUE(Holds(*book, "Mirage 2")) << "seed " << seed;
        for (const std::string& name : Names(*book)) EXPECT_NE(name.rfind("Rot", 0), 0u) << name;
    }
}

TEST(BuildBook, OtherSpellsOnlyFillBelowTheirOwnCount) {
    // Caster level 3, intelligence 9 (Min 4, Max 6): after the five illusions
    // the book's level-1 count is not below the four other spells.
    auto master = MakeList({});
    AddNumbered(*master, 1, 5, "Mirage", "ill");
    AddNumbered(*master, 1, 4, "Charm", "e/c");
    SeedRandom(9);
    const auto book = BuildBook(3, 9, Illusionist, AllSpells, master.get());
    EXPECT_EQ(Names(*book), (std::vector<std::string>{"Mirage 1", "Mirage 2", "Mirage 3",
                                                      "Mirage 4", "Mirage 5"}));
}

// A master list where every specialty finds own, neutral and opposed spells,
// some common, at every level.
std::unique_ptr<TSpellList> MixedMaster() {
    const char* schools[] = {"ill", "nec", "i/e", "abj",     "e/c", "c/s",
                             "div", "alt", "",    "ill/nec", "ALT", "div/alt"};
    auto master = MakeList({});
    for (int level = 1; level <= 9; ++level) {
        int serial = 0;
        for (const char* school : schools)
            for (int i = 0; i < 4; ++i, ++serial)
                AddSpell(*master,
                         {level, "S" + std::to_string(level) + "-" + std::to_string(serial), school,
                          serial % 3 == 0 ? 'C' : ' '});
    }
    return master;
}

TEST(BuildBook, FreshBooksSurviveValidation) {
    const auto master = MixedMaster();
    for (int specialty = 0; specialty < kSpecialtyCount; ++specialty) {
        for (std::uint32_t seed = 1; seed <= 30; ++seed) {
            SeedRandom(seed);
            const auto casterLevel = static_cast<std::int16_t>(1 + RandomBelow(29));
            const auto intelligence = static_cast<std::int16_t>(9 + RandomBelow(13));
            const auto choice = static_cast<std::int16_t>(seed % 2);
            const auto book = BuildBook(casterLevel, intelligence,
                                        static_cast<std::int16_t>(specialty), choice, master.get());
            const std::vector<int> before = LevelCounts(*book);
            for (int level = 1; level <= 9; ++level) {
                EXPECT_LE(before[level - 1], IntelligenceLimits[intelligence].MaxPerLevel);
                if (SpellsPerDay[casterLevel][level] > 0) {  // enough candidates for the minimum
                    EXPECT_GE(before[level - 1],
                              std::min<int>(IntelligenceLimits[intelligence].MinPerLevel, 4));
                }
            }
            ValidateBook(*book);
            EXPECT_EQ(LevelCounts(*book), before) << "specialty " << specialty << ", seed " << seed;
        }
    }
}

// The spells a kind of wizard may receive are kept with the master list:
// a book drawn from them is the book drawn without them, seed for seed,
// and a change to the master list is seen by the next book (a spell
// removed must never be copied again: AddressSanitizer would tell).
TEST(BuildBook, KeptCandidatesFollowTheMasterList) {
    auto master = MakeList({});
    AddNumbered(*master, 1, 6, "Mirage", "ill", 'C');
    AddNumbered(*master, 1, 30, "Charm", "e/c", 'c');
    AddNumbered(*master, 1, 30, "Rare", "e/c");
    AddNumbered(*master, 2, 30, "Veil", "ill", 'C');
    for (const int commonOnly : {AllSpells, CommonOnly}) {
        for (std::uint32_t seed = 1; seed <= 5; ++seed) {
            auto fresh = MakeList({});
            for (master->First(); master->CurrentSpell() != nullptr; master->Next())
                fresh->AddCopy(master->CurrentSpell());
            SeedRandom(seed);
            const auto first = BuildBook(9, 14, Illusionist, commonOnly, fresh.get());
            SeedRandom(seed);
            const auto kept = BuildBook(9, 14, Illusionist, commonOnly, fresh.get());
            EXPECT_EQ(Names(*kept), Names(*first)) << "seed " << seed;
        }
    }
    SeedRandom(3);
    EXPECT_FALSE(Holds(*BuildBook(1, 9, Illusionist, CommonOnly, master.get()), "Fresh 1"));
    AddNumbered(*master, 1, 40, "Fresh", "ill", 'C');
    bool seen = false;
    for (int book = 0; book < 20 && !seen; ++book)
        seen = Holds(*BuildBook(1, 9, Illusionist, CommonOnly, master.get()), "Fresh 1");
    EXPECT_TRUE(seen) << "a spell added to the master list never came into a book";
    for (master->SeekLevel(1); master->CurrentSpell() != nullptr;) {
        if (master->CurrentName().rfind("Mirage", 0) == 0 ||
            master->CurrentName().rfind("Fresh", 0) == 0)
            master->RemoveCurrent();
        else
            master->Next();
    }
    for (int book = 0; book < 20; ++book)
        for (const std::string& name :
             Names(*BuildBook(1, 9, Illusionist, CommonOnly, master.get()))) {
            EXPECT_NE(name.rfind("Mirage", 0), 0u) << name;
            EXPECT_NE(name.rfind("Fresh", 0), 0u) << name;
        }
}

TEST(FillBook, EndsWhenTheCandidateCountsOverstateTheSpells) {
    // Counts that promise more spells than the list holds: the draws that find
    // no spell must end the level instead of drawing for ever.
    auto candidates = MakeList({{1, "Spark"}, {1, "Glow"}, {2, "Haze"}});
    candidates->LevelCount[1] = 12;
    candidates->LevelCount[2] = 12;
    candidates->LevelCount[3] = 12;  // no level-3 spell at all
    TSpellList book(5, 12, 0);
    SeedRandom(2);
    FillBook(book, *candidates);
    EXPECT_LE(book.LevelCount[1], 2);
    EXPECT_LE(book.LevelCount[2], 1);
    EXPECT_EQ(book.LevelCount[3], 0);
    EXPECT_EQ(book.Count, book.LevelCount[1] + book.LevelCount[2]);
}

TEST(FillBook, EndsWhenTheBookRefusesEveryCopy) {
    // A shared list refuses every copy: a refusal that is no duplicate ends
    // the level at once.
    const auto candidates = PlentifulMaster();
    TSpellList book(29, 21, 0);
    book.MarkShared();
    FillBook(book, *candidates);
    EXPECT_EQ(book.Count, 0);
}

}  // namespace
