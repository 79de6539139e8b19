/*
 * Checks how spells are drawn from a list: how many a scroll gets per level, that filling ends
 * when the scroll takes nothing, and that the choice is even. The count tests draw from SampleBook
 * with the numbers given by Wanted. The evenness tests draw many times from ten candidates after a
 * fixed seed, so a run is repeatable, and judge the tallies with ChiSquare.
 */
#include <gtest/gtest.h>

#include <map>

#include "rules/generation.h"
#include "spells/random.h"
#include "tests/rules/spell_lists.h"

namespace {

// Values are for spell levels 1, 2 and so on; levels not given stay 0. Pass no more values than
// Counts has entries, as the index is not checked.
TScrollCounts Wanted(std::initializer_list<int> FirstLevels) {
    TScrollCounts Counts{};
    int Index = 0;
    for (int Count : FirstLevels) Counts.Counts[Index++] = static_cast<std::int16_t>(Count);
    return Counts;
}

std::unique_ptr<TSpellList> SampleBook() {
    auto Book = MakeList({}, 9, 14, 2);
    AddNumbered(*Book, 1, 3, "Minor");
    AddNumbered(*Book, 2, 6, "Lesser");
    AddNumbered(*Book, 5, 2, "Greater");
    return Book;
}

TEST(FillScroll, TakesTheSmallerOfWantedAndTheBooksCount) {
    struct TCase {
        TScrollCounts Wanted;
        std::vector<int> Expected;
    };
    // The book holds 3, 6 and 2 spells at levels 1, 2 and 5, so wanting 99 at level 1 gives 3 and
    // wanting 4 at level 2 gives 4. A negative number counts as none.
    const TCase Cases[] = {
        {Wanted({99, 4, 0, 0, 1}), {3, 4, 0, 0, 1, 0, 0, 0, 0}},
        {Wanted({}), {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {Wanted({-5, 6, 7, 99, 99, 99, 99, 99, 99}), {0, 6, 0, 0, 2, 0, 0, 0, 0}},
    };
    const auto Book = SampleBook();
    for (const TCase& Case : Cases) {
        SeedRandom(4);
        TSpellList Scroll(Book->CasterLevel, Book->Intelligence, Book->Specialty);
        FillScroll(Scroll, *Book, Case.Wanted);
        EXPECT_EQ(LevelCounts(Scroll), Case.Expected);
        EXPECT_EQ(Scroll.CasterLevel, 9);
    }
    EXPECT_EQ(Book->Count, 11);  // the book gives copies and keeps its spells
}

TEST(FillScroll, EndsWhenTheScrollRefusesEveryCopy) {
    const auto Book = SampleBook();
    TSpellList Scroll;
    Scroll.MarkShared();
    // A fill that kept trying after each refusal would never return here.
    FillScroll(Scroll, *Book, Wanted({99, 99, 99, 99, 99, 99, 99, 99, 99}));
    EXPECT_EQ(Scroll.Count, 0);
}

// Chi-square of counts that should all be Expected; with 9 degrees of freedom
// a value above 50 has a chance far below one in a million.
double ChiSquare(const std::map<std::string, int>& Seen, int Categories, double Expected) {
    double Sum = 0;
    for (const auto& [Name, Count] : Seen)
        Sum += (Count - Expected) * (Count - Expected) / Expected;
    // A spell never drawn has no entry in Seen, yet its term is (0 - Expected) squared / Expected,
    // which is Expected.
    Sum += (Categories - static_cast<int>(Seen.size())) * Expected;  // never seen
    return Sum;
}

// Ten categories give the 9 degrees of freedom that the bound rests on, so the two belong
// together.
constexpr int Choices = 10;
constexpr double ChiSquareBound = 50.0;

TEST(RandomChoice, RandomSpellGivesEverySpellAnEqualChance) {
    auto List = MakeList({});
    AddNumbered(*List, 2, 3, "Low");  // spells around the level must not matter
    AddNumbered(*List, 3, Choices, "Pick");
    AddNumbered(*List, 4, 3, "High");
    SeedRandom(20240601);
    constexpr int Draws = 50000;
    std::map<std::string, int> Seen;
    for (int I = 0; I < Draws; ++I) {
        const PSpell Spell = List->RandomSpell(3);
        ASSERT_NE(Spell, nullptr);
        ASSERT_EQ(Spell->Level, 3);
        ++Seen[Spell->Name];
    }
    EXPECT_EQ(Seen.size(), static_cast<std::size_t>(Choices));
    EXPECT_LT(ChiSquare(Seen, Choices, static_cast<double>(Draws) / Choices), ChiSquareBound);
}

TEST(RandomChoice, FillScrollGivesEverySpellAnEqualChance) {
    auto Book = MakeList({}, 5, 12, 0);
    AddNumbered(*Book, 1, Choices, "Pick");
    SeedRandom(1234);
    constexpr int Scrolls = 20000;
    std::map<std::string, int> Seen;
    for (int I = 0; I < Scrolls; ++I) {
        // A fresh scroll for each draw keeps earlier picks out of it; each spell is expected 20000
        // / 10 = 2000 times.
        TSpellList Scroll(5, 12, 0);
        FillScroll(Scroll, *Book, Wanted({1}));
        ASSERT_EQ(Scroll.Count, 1);
        Scroll.First();
        ++Seen[Scroll.CurrentName()];
    }
    EXPECT_LT(ChiSquare(Seen, Choices, static_cast<double>(Scrolls) / Choices), ChiSquareBound);
}

}  // namespace
