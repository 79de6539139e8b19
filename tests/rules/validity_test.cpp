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
    const TValidityCase Cases[] = {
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
    for (const TValidityCase& Case : Cases) {
        const auto Book = MakeList({}, Case.CasterLevel, 12, Case.Specialty);
        const TSpell Spell(static_cast<std::int16_t>(Case.Level), "Probe", 'P', 1, ' ',
                           Case.School);
        EXPECT_EQ(IsValidForBook(Spell, *Book), Case.Valid)
            << "caster level " << Case.CasterLevel << ", specialty " << Case.Specialty << ", level "
            << Case.Level << ", school " << Case.School;
    }
}

struct TValidateCase {
    const char* Title;
    std::vector<TSpellFields> Spells;
    std::vector<std::string> Kept;
};

// Illusionist, caster level 3: levels 1 and 2 castable; "nec" opposed.
TEST(ValidateBook, RemovesEveryInvalidSpellInOnePass) {
    const TValidateCase Cases[] = {
        {"empty book", {}, {}},
        {"first two invalid",
         {{1, "A", "nec"}, {1, "B", "abj"}, {1, "C", "ill"}, {2, "D", ""}},
         {"C", "D"}},
        {"all invalid", {{1, "A", "nec"}, {1, "B", "i/e"}, {3, "C", ""}}, {}},
        {"only spell invalid", {{1, "A", "nec"}}, {}},
        {"alternating",
         {{1, "A", ""}, {1, "B", "nec"}, {1, "C", ""}, {1, "D", "abj"}, {2, "E", ""}, {3, "F", ""}},
         {"A", "C", "E"}},
        {"last two invalid", {{1, "A", ""}, {4, "B", ""}, {5, "C", ""}}, {"A"}},
        {"nothing invalid", {{1, "A", "ill"}, {2, "B", "alt"}}, {"A", "B"}},
    };
    for (const TValidateCase& Case : Cases) {
        TSpellList Book(3, 12, 1);
        for (const TSpellFields& Fields : Case.Spells) AddSpell(Book, Fields);
        ValidateBook(Book);
        EXPECT_EQ(Names(Book), Case.Kept) << Case.Title;
        EXPECT_EQ(Book.Count, static_cast<int>(Case.Kept.size())) << Case.Title;
        EXPECT_EQ(Book.LevelCount[1] + Book.LevelCount[2], Book.Count) << Case.Title;

        ValidateBook(Book);  // a second pass finds nothing more
        EXPECT_EQ(Names(Book), Case.Kept) << Case.Title;
    }
}

TEST(ValidateBook, UsesTheListsOwnCasterFields) {
    // A scroll carries its book's caster level and specialty.
    TSpellList Scroll(5, 12, 4);  // Conjurer, caster level 5: levels 1 to 3
    AddSpells(
        Scroll,
        {{1, "Glimpse", "div"}, {3, "Farsight", "div"}, {2, "Bolt", "i/e"}, {4, "Gate", "c/s"}});
    ValidateBook(Scroll);
    EXPECT_EQ(Names(Scroll), (std::vector<std::string>{"Glimpse", "Farsight"}));
    EXPECT_EQ(LevelCounts(Scroll), (std::vector<int>{1, 0, 1, 0, 0, 0, 0, 0, 0}));
}

}  // namespace
