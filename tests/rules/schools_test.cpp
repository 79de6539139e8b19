/*
 * Checks how a spell's school text and level decide whether a specialty opposes the spell or
 * counts it as its own. Both tests build a small spell for each case and put it to IsOpposedSchool
 * and IsOwnSchool. The first goes through the specialties, the second through ways of writing the
 * school.
 */
#include "rules/schools.h"

#include <gtest/gtest.h>

namespace {

// The values 0 to 8 are passed as specialty numbers, so the order must stay that of the program's
// tables.
enum {
    Generalist,
    Illusionist,
    Invoker,
    Diviner,
    Conjurer,
    Necromancer,
    Abjurer,
    Enchanter,
    Transmuter
};

// Opposed and Own are separate answers: a spell of two schools can be both, and one of an
// unrelated school is neither.
struct TSchoolCase {
    int Specialty;
    int Level;
    const char* School;
    bool Opposed;
    bool Own;
};

TEST(SpecialtySchools, OpposedAndOwnSchools) {
    const TSchoolCase cases[] = {
        {Illusionist, 1, "nec", true, false},
        {Illusionist, 1, "i/e", true, false},
        {Illusionist, 1, "abj", true, false},
        {Illusionist, 1, "ill", false, true},
        {Illusionist, 1, "ill/abj", true, true},  // own and opposed: opposed wins in the book
        {Illusionist, 1, "alt", false, false},
        {Invoker, 1, "e/c", true, false},
        {Invoker, 1, "c/s", true, false},
        {Invoker, 1, "i/e", false, true},
        {Invoker, 1, "nec", false, false},
        {Diviner, 1, "c/s", true, false},
        {Diviner, 1, "div", false, true},
        {Diviner, 1, "i/e", false, false},
        {Conjurer, 4, "div", false, false},  // divination only from level 5
        {Conjurer, 5, "div", true, false},
        {Conjurer, 9, "div", true, false},
        {Conjurer, 1, "i/e", true, false},
        {Conjurer, 9, "i/e", true, false},
        {Conjurer, 1, "c/s", false, true},
        {Necromancer, 1, "ill", true, false},
        {Necromancer, 1, "e/c", true, false},
        {Necromancer, 1, "nec", false, true},
        {Abjurer, 1, "alt", true, false},
        {Abjurer, 1, "ill", true, false},
        {Abjurer, 1, "abj", false, true},
        {Enchanter, 1, "nec", true, false},
        {Enchanter, 1, "i/e", true, false},
        {Enchanter, 1, "e/c", false, true},
        {Transmuter, 1, "nec", true, false},
        {Transmuter, 1, "abj", true, false},
        {Transmuter, 1, "alt", false, true},
        {Transmuter, 1, "ill", false, false},
        // Generalist and values outside 1 to 8: no opposition, no own school.
        {Generalist, 1, "nec/ill/abj/alt/i/e/e/c/c/s/div", false, false},
        {9, 1, "nec", false, false},
        {-1, 1, "nec", false, false},
    };
    // The spells differ only in level and school. The level matters for the Conjurer, where "div"
    // is accepted at 4 and opposed at 5.
    for (const TSchoolCase& testCase : cases) {
        const auto madeSpell = TSpell::Make(static_cast<std::int16_t>(testCase.Level), "Probe", 'P',
                                            1, ' ', testCase.School);
        const TSpell& spell = *madeSpell;
        EXPECT_EQ(IsOpposedSchool(spell, testCase.Specialty), testCase.Opposed)
            << "specialty " << testCase.Specialty << ", level " << testCase.Level << ", school "
            << testCase.School;
        EXPECT_EQ(IsOwnSchool(spell, testCase.Specialty), testCase.Own)
            << "specialty " << testCase.Specialty << ", level " << testCase.Level << ", school "
            << testCase.School;
    }
}

// An abbreviation counts wherever it occurs in the text, even inside a longer word, but only in
// lower case and unbroken.
TEST(SpecialtySchools, MatchesSubstringsWithExactCase) {
    struct TCase {
        const char* School;
        bool Illusion;
    };
    const TCase cases[] = {
        {"ill", true},  {"alt/ill", true}, {"xillx", true}, {"ILL", false},
        {"Ill", false}, {"il", false},     {"", false},     {"i l l", false},
    };
    for (const TCase& testCase : cases) {
        const auto madeSpell = TSpell::Make(1, "Probe", 'P', 1, ' ', testCase.School);
        const TSpell& spell = *madeSpell;
        // One expected value serves both checks, because "ill" is the Illusionist's own school and
        // one the Abjurer opposes. Both functions thus have to match text in the same way.
        EXPECT_EQ(IsOwnSchool(spell, Illusionist), testCase.Illusion) << testCase.School;
        EXPECT_EQ(IsOpposedSchool(spell, Abjurer), testCase.Illusion) << testCase.School;
    }
}

}  // namespace
