/*
 * Tests which spells a wizard may keep. IsValidForBook judges one spell against the caster level
 * and specialty stored in a list, and ValidateBook applies such rules to a whole list, removing
 * what fails and returning the removed names. The single-spell cases settle the rules, and the
 * list cases then check that removal leaves names, order and counts consistent.
 */
#include "rules/validity.h"

#include <gtest/gtest.h>

#include "tests/rules/spell_lists.h"

namespace {

struct TValidityCase {
    int CasterLevel;
    int Specialty;
    int Level;
    const char* School;
    bool Valid;
};

TEST(IsValidForBook, CastabilityThenOpposition) {
    // Pairs of cases sit on either side of a limit: level 9 fails at caster level 17 and passes at
    // 18. Where the school is under test the level is castable, so only the school can decide: a
    // Conjurer of caster level 9 can cast level 5, yet "div" is refused there.
    const TValidityCase cases[] = {
        {1, 0, 1, "nec", true},  // a Generalist only needs to cast it
        {1, 0, 2, "", false},        {3, 0, 2, "", true},
        {3, 0, 3, "", false},        {17, 0, 9, "", false},
        {18, 0, 9, "", true},        {29, 0, 9, "alt", true},
        {7, 4, 4, "div", true},  // Conjurer: divination allowed below level 5
        {9, 4, 5, "div", false},     {1, 4, 1, "i/e", false},
        {1, 1, 1, "ill/abj", false},  // the own school does not save an opposed spell
        {1, 1, 1, "ILL/ABJ", true},   // capitals name no school
        {0, 0, 1, "", false},         // a list that belongs to no wizard casts nothing
    };
    for (const TValidityCase& testCase : cases) {
        // The book stays empty; it only supplies the caster level and specialty, and the probe
        // spell is never inserted.
        const auto book = MakeList({}, testCase.CasterLevel, 12, testCase.Specialty);
        const auto madeSpell = TSpell::Make(static_cast<std::int16_t>(testCase.Level), "Probe", 'P',
                                            1, ' ', testCase.School);
        const TSpell& spell = *madeSpell;
        EXPECT_EQ(IsValidForBook(spell, *book), testCase.Valid)
            << "caster level " << testCase.CasterLevel << ", specialty " << testCase.Specialty
            << ", level " << testCase.Level << ", school " << testCase.School;
    }
}

struct TValidateCase {
    const char* Title;
    std::vector<TSpellFields> Spells;
    std::vector<std::string> Kept;
    std::vector<std::string> Removed;
};

// Illusionist, caster level 3: levels 1 and 2 castable; "nec" opposed.
TEST(ValidateBook, RemovesEveryInvalidSpellInOnePass) {
    // Neighbouring invalid spells, at the start, at the end or throughout, catch a walk that loses
    // its place after a removal and skips the next spell.
    const TValidateCase cases[] = {
        {"empty book", {}, {}, {}},
        {"first two invalid",
         {{1, "A", "nec"}, {1, "B", "abj"}, {1, "C", "ill"}, {2, "D", ""}},
         {"C", "D"},
         {"A", "B"}},
        {"all invalid", {{1, "A", "nec"}, {1, "B", "i/e"}, {3, "C", ""}}, {}, {"A", "B", "C"}},
        {"only spell invalid", {{1, "A", "nec"}}, {}, {"A"}},
        {"alternating",
         {{1, "A", ""}, {1, "B", "nec"}, {1, "C", ""}, {1, "D", "abj"}, {2, "E", ""}, {3, "F", ""}},
         {"A", "C", "E"},
         {"B", "D", "F"}},
        {"last two invalid", {{1, "A", ""}, {4, "B", ""}, {5, "C", ""}}, {"A"}, {"B", "C"}},
        {"nothing invalid", {{1, "A", "ill"}, {2, "B", "alt"}}, {"A", "B"}, {}},
    };
    for (const TValidateCase& testCase : cases) {
        TSpellList book(3, 12, 1);
        for (const TSpellFields& fields : testCase.Spells) AddSpell(book, fields);
        // This call must come first, since it changes the book that the checks below read.
        EXPECT_EQ(ValidateBook(book), testCase.Removed) << testCase.Title;
        EXPECT_EQ(Names(book), testCase.Kept) << testCase.Title;
        EXPECT_EQ(book.Count, static_cast<int>(testCase.Kept.size())) << testCase.Title;
        // Only levels 1 and 2 are castable here, so their counts must add up to Count; a removal
        // that missed LevelCount would show.
        EXPECT_EQ(book.LevelCount[1] + book.LevelCount[2], book.Count) << testCase.Title;

        // A second pass finds nothing more.
        EXPECT_EQ(ValidateBook(book), std::vector<std::string>{}) << testCase.Title;
        EXPECT_EQ(Names(book), testCase.Kept) << testCase.Title;
    }
}

TEST(ValidateBook, UsesTheListsOwnCasterFields) {
    // A scroll carries its book's caster level and specialty.
    TSpellList scroll(5, 12, 4);  // Conjurer, caster level 5: levels 1 to 3
    // Farsight stays because divination is opposed only from level 5. Bolt goes for its school
    // although level 2 is castable, and Gate goes because level 4 needs caster level 7.
    AddSpells(
        scroll,
        {{1, "Glimpse", "div"}, {3, "Farsight", "div"}, {2, "Bolt", "i/e"}, {4, "Gate", "c/s"}});
    ValidateBook(scroll);
    EXPECT_EQ(Names(scroll), (std::vector<std::string>{"Glimpse", "Farsight"}));
    EXPECT_EQ(LevelCounts(scroll), (std::vector<int>{1, 0, 1, 0, 0, 0, 0, 0, 0}));
}

}  // namespace
