// Books and a scroll drawn for fixed seeds, as the generator has always drawn
// them: any change to the list order, the level indexing or the draws shows
// here as a different book.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/generation.h"
#include "spells/random.h"
#include "tests/rules/spell_lists.h"

namespace {

// 540 spells named "Rune 0" to "Rune 540" (a few numbers missing), spread
// over the levels and schools out of order, every third one common.
std::unique_ptr<TSpellList> RuneMaster() {
    const char* schools[] = {"ill", "nec", "i/e", "abj",     "e/c", "c/s",
                             "div", "alt", "",    "ill/nec", "ALT", "div/alt"};
    auto master = MakeList({});
    for (int i = 0; i < 9 * 60; ++i)
        AddSpell(*master, {1 + i * 7 % 9, "Rune " + std::to_string(i * 37 % 541), schools[i % 12],
                           i % 3 == 0 ? 'c' : ' '});
    return master;
}

// The rune numbers of List in list order, comma separated.
std::string RuneNumbers(TSpellList& list) {
    std::string numbers;
    for (const std::string& name : Names(list))
        numbers += (numbers.empty() ? "" : ",") + name.substr(name.find(' ') + 1);
    return numbers;
}

struct TSeededBook {
    std::int16_t CasterLevel;
    std::int16_t Intelligence;
    std::int16_t Specialty;
    std::int16_t SpellChoice;
    std::uint32_t Seed;
    const char* Runes;
};

const TSeededBook kSeededBooks[] = {
    {7, 14, 0, 0, 3,
     "0,1,128,168,252,333,377,4,419,458,149,150,233,26,317,398,443,485,524,527,216,258,381,382,423,"
     "464,50,508,6,88,"
     "113,115,198,322,404,529"},
    {7, 14, 0, 1, 4, "169,170,212,254,337,420,501,502,84,87,155,195,198,363,70,72"},
    {9, 16, 1, 0, 5,
     "0,127,168,209,250,336,377,4,418,45,459,86,110,151,191,234,25,274,316,319,360,482,483,69,132,"
     "214,258,297,381,"
     "422,464,465,50,505,508,90,112,153,157,239,280,30,321,362,403,444,489,71,180,260,262,303,304,"
     "346,512"},
    {9, 16, 4, 1, 6,
     "126,127,129,250,251,254,375,377,459,460,461,85,113,114,153,236,28,32,320,362,364,365,531,70"},
    {12, 18, 7, 0, 8,
     "0,126,167,168,209,211,212,252,254,294,376,417,418,420,43,44,45,500,107,148,150,152,193,234,"
     "25,275,316,357,398,"
     "402,443,484,525,527,65,66,131,132,172,174,213,214,256,258,296,297,341,342,464,465,47,49,6,8,"
     "112,157,196,237,"
     "238,29,32,361,364,405,406,444,446,448,528,529,530,73,10,135,137,178,218,219,260,301,305,346,"
     "386,387,428,469,51,"
     "510,55,96,161,241,284,326,35,368,491,494,76"},
    {3, 9, 2, 1, 9, "125,168,170,250,334,502"},
};

TEST(SeededGeneration, TheSameSeedGivesTheSameBooks) {
    const auto master = RuneMaster();
    for (const TSeededBook& testCase : kSeededBooks) {
        SeedRandom(testCase.Seed);
        const auto book = BuildBook(testCase.CasterLevel, testCase.Intelligence, testCase.Specialty,
                                    testCase.SpellChoice, master.get());
        EXPECT_EQ(RuneNumbers(*book), testCase.Runes)
            << "specialty " << testCase.Specialty << ", seed " << testCase.Seed;
    }
}

TEST(SeededGeneration, TheSameSeedGivesTheSameScroll) {
    const auto master = RuneMaster();
    SeedRandom(8);
    const auto book = BuildBook(12, 18, 7, 0, master.get());
    TSpellList scroll(book->CasterLevel, book->Intelligence, book->Specialty);
    SeedRandom(10);
    FillScroll(scroll, *book, TScrollCounts{{3, 5, 2, 9, 1, 0, 4, 2, 1}});
    EXPECT_EQ(RuneNumbers(scroll),
              "168,211,212,25,402,484,65,66,174,465,157,196,237,29,364,406,444,528,530,386");
}

}  // namespace
