/*
 * Checks how many spells FillScroll copies from a book to a scroll, and whether it and RandomSpell
 * draw evenly. The count tests compare totals per level, which do not depend on which spells were
 * drawn. The fairness tests seed once, draw thousands of times and measure the spread of names
 * with ChiSquare.
 */
#include <gtest/gtest.h>

#include <map>

#include "rules/generation.h"
#include "spells/random.h"
#include "tests/rules/spell_lists.h"

namespace {

// Position 0 stands for level 1, and levels left out stay zero because counts starts zeroed. The
// index is not checked, so pass no more values than Counts holds.
TScrollCounts Wanted(std::initializer_list<int> firstLevels) {
    TScrollCounts counts{};
    int index = 0;
    for (int count : firstLevels) counts.Counts[index++] = static_cast<std::int16_t>(count);
    return counts;
}

std::unique_ptr<TSpellList> SampleBook() {
    auto book = MakeList({}, 9, 14, 2);
    AddNumbered(*book, 1, 3, "Minor");
    AddNumbered(*book, 2, 6, "Lesser");
    AddNumbered(*book, 5, 2, "Greater");
    return book;
}

TEST(FillScroll, TakesTheSmallerOfWantedAndTheBooksCount) {
    struct TCase {
        TScrollCounts Wanted;
        std::vector<int> Expected;
    };
    // In the first case level 1 wants 99 but the book has 3, so 3 are copied. In the last, -5
    // gives none, and the 7 wanted of level 3 give 0 because the book has none there.
    const TCase cases[] = {
        {Wanted({99, 4, 0, 0, 1}), {3, 4, 0, 0, 1, 0, 0, 0, 0}},
        {Wanted({}), {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {Wanted({-5, 6, 7, 99, 99, 99, 99, 99, 99}), {0, 6, 0, 0, 2, 0, 0, 0, 0}},
    };
    const auto book = SampleBook();
    for (const TCase& testCase : cases) {
        SeedRandom(4);
        TSpellList scroll(book->CasterLevel, book->Intelligence, book->Specialty);
        FillScroll(scroll, *book, testCase.Wanted);
        EXPECT_EQ(LevelCounts(scroll), testCase.Expected);
        EXPECT_EQ(scroll.CasterLevel, 9);
    }
    EXPECT_EQ(book->Count, 11);  // the book gives copies and keeps its spells
}

TEST(FillScroll, EndsWhenTheScrollRefusesEveryCopy) {
    const auto book = SampleBook();
    TSpellList scroll;
    // A shared list refuses insertions, so Count never grows and FillScroll cannot rely on it to
    // end.
    scroll.MarkShared();
    FillScroll(scroll, *book, Wanted({99, 99, 99, 99, 99, 99, 99, 99, 99}));
    EXPECT_EQ(scroll.Count, 0);
}

// Chi-square of counts that should all be Expected; with 9 degrees of freedom
// a value above 50 has a chance far below one in a million.
double ChiSquare(const std::map<std::string, int>& seen, int categories, double expected) {
    double sum = 0;
    for (const auto& [Name, Count] : seen)
        sum += (Count - expected) * (Count - expected) / expected;
    // A name never drawn has no map entry, yet its term is (0 - expected)^2 / expected, which is
    // expected itself.
    sum += (categories - static_cast<int>(seen.size())) * expected;  // never seen
    return sum;
}

constexpr int kChoices = 10;
// Tied to kChoices: ten counts each off by 100 from 5000 sum to 20 and pass, while each off by 160
// sum to 51.2 and fail.
constexpr double kChiSquareBound = 50.0;

TEST(RandomChoice, RandomSpellGivesEverySpellAnEqualChance) {
    auto list = MakeList({});
    AddNumbered(*list, 2, 3, "Low");  // spells around the level must not matter
    AddNumbered(*list, 3, kChoices, "Pick");
    AddNumbered(*list, 4, 3, "High");
    SeedRandom(20240601);
    constexpr int draws = 50000;
    std::map<std::string, int> seen;
    for (int i = 0; i < draws; ++i) {
        const PSpell spell = list->RandomSpell(3);
        ASSERT_NE(spell, nullptr);
        ASSERT_EQ(spell->Level, 3);
        ++seen[spell->Name];
    }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(kChoices));
    EXPECT_LT(ChiSquare(seen, kChoices, static_cast<double>(draws) / kChoices), kChiSquareBound);
}

TEST(RandomChoice, FillScrollGivesEverySpellAnEqualChance) {
    auto book = MakeList({}, 5, 12, 0);
    AddNumbered(*book, 1, kChoices, "Pick");
    // Seeding stays outside the loop, since reseeding for each scroll would repeat the same draw.
    SeedRandom(1234);
    constexpr int scrolls = 20000;
    std::map<std::string, int> seen;
    for (int i = 0; i < scrolls; ++i) {
        TSpellList scroll(5, 12, 0);
        FillScroll(scroll, *book, Wanted({1}));
        ASSERT_EQ(scroll.Count, 1);
        scroll.First();
        ++seen[scroll.CurrentName()];
    }
    EXPECT_LT(ChiSquare(seen, kChoices, static_cast<double>(scrolls) / kChoices), kChiSquareBound);
}

}  // namespace
