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

std::vector<int> Counts(std::initializer_list<int> FirstLevels) {
    std::vector<int> Result(FirstLevels);
    Result.resize(9, 0);
    return Result;
}

// Plenty of candidates: 40 spells of every level.
std::unique_ptr<TSpellList> PlentifulMaster() {
    auto Master = MakeList({});
    for (int Level = 1; Level <= 9; ++Level)
        AddNumbered(*Master, Level, 40, "Spell " + std::to_string(Level));
    return Master;
}

bool Holds(TSpellList& List, const std::string& Name) {
    const std::vector<std::string> All = Names(List);
    return std::find(All.begin(), All.end(), Name) != All.end();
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
    const TCase Cases[] = {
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
    const auto Master = PlentifulMaster();
    for (const TCase& Case : Cases) {
        SeedRandom(7);
        const auto Book = BuildBook(static_cast<std::int16_t>(Case.CasterLevel),
                                    static_cast<std::int16_t>(Case.Intelligence), Generalist,
                                    AllSpells, Master.get());
        ASSERT_NE(Book, nullptr);
        EXPECT_EQ(LevelCounts(*Book), Case.Expected)
            << "caster level " << Case.CasterLevel << ", intelligence " << Case.Intelligence;
        EXPECT_EQ(Book->CasterLevel, Case.CasterLevel);
        EXPECT_EQ(Book->Intelligence, Case.Intelligence);
        EXPECT_FALSE(Book->Shared);
    }
    EXPECT_EQ(Master->Count, 9 * 40);  // the master list keeps its spells and counts
    EXPECT_EQ(LevelCounts(*Master), std::vector<int>(9, 40));
}

TEST(BuildBook, BookOwnsCopiesOfTheMasterSpells) {
    auto Plain = MakeList({{1, "Plain", "", 'C'}});
    auto Copied = BuildBook(1, 9, Generalist, CommonOnly, Plain.get());
    ASSERT_EQ(Copied->Count, 1);
    Copied->First();
    Plain->First();
    EXPECT_NE(Copied->CurrentSpell(), Plain->CurrentSpell());
    Copied.reset();  // the master's spell outlives the book
    EXPECT_EQ(Plain->CurrentName(), "Plain");
}

TEST(BuildBook, FewerCandidatesThanTheMinimum) {
    const auto Master = MakeList({{1, "Spark"}, {1, "Glow"}, {2, "Haze"}});
    SeedRandom(11);
    const auto Book = BuildBook(1, 9, Generalist, AllSpells, Master.get());
    EXPECT_EQ(Names(*Book), (std::vector<std::string>{"Glow", "Spark"}));
}

TEST(BuildBook, CommonSpellsOnly) {
    // Lower-case c counts as common; blanks and other letters do not.
    const auto Master = MakeList({{1, "Upper", "", 'C'},
                                  {1, "Lower", "", 'c'},
                                  {1, "Blank", "", ' '},
                                  {1, "Other", "", 'x'},
                                  {1, "Rare", "", 'R'}});
    SeedRandom(5);
    const auto Book = BuildBook(1, 9, Generalist, CommonOnly, Master.get());
    EXPECT_EQ(Names(*Book), (std::vector<std::string>{"Lower", "Upper"}));

    // Any choice other than 0 means common only.
    const auto Again = BuildBook(1, 9, Generalist, -3, Master.get());
    EXPECT_EQ(Names(*Again), (std::vector<std::string>{"Lower", "Upper"}));
}

TEST(BuildBook, NothingCommonGivesAnEmptyBook) {
    const auto Master = PlentifulMaster();
    const auto Book = BuildBook(20, 18, Generalist, CommonOnly, Master.get());
    ASSERT_NE(Book, nullptr);
    EXPECT_EQ(Book->Count, 0);
}

TEST(BuildBook, IllusionistTakesEveryIllusionFirst) {
    auto Master = MakeList({});
    AddNumbered(*Master, 1, 2, "Mirage", "ill");
    AddNumbered(*Master, 1, 20, "Charm", "e/c");
    AddNumbered(*Master, 1, 20, "Rot", "nec");  // opposed: never in the book
    for (std::uint32_t Seed = 1; Seed <= 20; ++Seed) {
        SeedRandom(Seed);
        const auto Book = BuildBook(1, 9, Illusionist, AllSpells, Master.get());
        EXPECT_EQ(Book->Count, 4) << "seed " << Seed;
        EXPECT_TRUE(Holds(*Book, "Mirage 1")) << "seed " << Seed;
        EXPECT_TRUE(Holds(*Book, "Mirage 2")) << "seed " << Seed;
        for (const std::string& Name : Names(*Book)) EXPECT_NE(Name.rfind("Rot", 0), 0u) << Name;
    }
}

TEST(BuildBook, OtherSpellsOnlyFillBelowTheirOwnCount) {
    // Caster level 3, intelligence 9 (Min 4, Max 6): after the five illusions
    // the book's level-1 count is not below the four other spells.
    auto Master = MakeList({});
    AddNumbered(*Master, 1, 5, "Mirage", "ill");
    AddNumbered(*Master, 1, 4, "Charm", "e/c");
    SeedRandom(9);
    const auto Book = BuildBook(3, 9, Illusionist, AllSpells, Master.get());
    EXPECT_EQ(Names(*Book), (std::vector<std::string>{"Mirage 1", "Mirage 2", "Mirage 3",
                                                      "Mirage 4", "Mirage 5"}));
}

// A master list where every specialty finds own, neutral and opposed spells,
// some common, at every level.
std::unique_ptr<TSpellList> MixedMaster() {
    const char* Schools[] = {"ill", "nec", "i/e", "abj",     "e/c", "c/s",
                             "div", "alt", "",    "ill/nec", "ALT", "div/alt"};
    auto Master = MakeList({});
    for (int Level = 1; Level <= 9; ++Level) {
        int Serial = 0;
        for (const char* School : Schools)
            for (int I = 0; I < 4; ++I, ++Serial)
                AddSpell(*Master,
                         {Level, "S" + std::to_string(Level) + "-" + std::to_string(Serial), School,
                          Serial % 3 == 0 ? 'C' : ' '});
    }
    return Master;
}

TEST(BuildBook, FreshBooksSurviveValidation) {
    const auto Master = MixedMaster();
    for (int Specialty = 0; Specialty < SpecialtyCount; ++Specialty) {
        for (std::uint32_t Seed = 1; Seed <= 30; ++Seed) {
            SeedRandom(Seed);
            const auto CasterLevel = static_cast<std::int16_t>(1 + RandomBelow(29));
            const auto Intelligence = static_cast<std::int16_t>(9 + RandomBelow(13));
            const auto Choice = static_cast<std::int16_t>(Seed % 2);
            const auto Book = BuildBook(CasterLevel, Intelligence,
                                        static_cast<std::int16_t>(Specialty), Choice, Master.get());
            const std::vector<int> Before = LevelCounts(*Book);
            for (int Level = 1; Level <= 9; ++Level) {
                EXPECT_LE(Before[Level - 1], IntelligenceLimits[Intelligence].MaxPerLevel);
                if (SpellsPerDay[CasterLevel][Level] > 0) {  // enough candidates for the minimum
                    EXPECT_GE(Before[Level - 1],
                              std::min<int>(IntelligenceLimits[Intelligence].MinPerLevel, 4));
                }
            }
            ValidateBook(*Book);
            EXPECT_EQ(LevelCounts(*Book), Before) << "specialty " << Specialty << ", seed " << Seed;
        }
    }
}

TEST(FillBook, EndsWhenTheCandidateCountsOverstateTheSpells) {
    // Counts that promise more spells than the list holds: the draws that find
    // no spell must end the level instead of drawing for ever.
    auto Candidates = MakeList({{1, "Spark"}, {1, "Glow"}, {2, "Haze"}});
    Candidates->LevelCount[1] = 12;
    Candidates->LevelCount[2] = 12;
    Candidates->LevelCount[3] = 12;  // no level-3 spell at all
    TSpellList Book(5, 12, 0);
    SeedRandom(2);
    FillBook(Book, *Candidates);
    EXPECT_LE(Book.LevelCount[1], 2);
    EXPECT_LE(Book.LevelCount[2], 1);
    EXPECT_EQ(Book.LevelCount[3], 0);
    EXPECT_EQ(Book.Count, Book.LevelCount[1] + Book.LevelCount[2]);
}

TEST(FillBook, EndsWhenTheBookRefusesEveryCopy) {
    // A shared list refuses every copy: a refusal that is no duplicate ends
    // the level at once.
    const auto Candidates = PlentifulMaster();
    TSpellList Book(29, 21, 0);
    Book.MarkShared();
    FillBook(Book, *Candidates);
    EXPECT_EQ(Book.Count, 0);
}

}  // namespace
