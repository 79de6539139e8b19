/*
 * Checks the functions that supply the reasons behind a rule: which schools of a spell a specialty
 * opposes, and from which caster level a spell level can be cast. Both are compared with fixed
 * cases and with the simpler rule they must agree with, IsOpposedSchool and PerDay.
 */
#include "rules/rule_reasons.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "rules/schools.h"
#include "rules/tables.h"

namespace {

using ::testing::ElementsAreArray;

struct TOpposedCase {
    int Specialty;
    int Level;
    const char* School;
    // The expected names in order, since ElementsAreArray compares position by position.
    std::vector<std::string_view> Opposed;
};

TEST(OpposedSchoolsOf, NamesWhatIsOpposedSchoolFinds) {
    const TOpposedCase cases[] = {
        {0, 1, "nec/abj", {}},              // nothing opposes a Generalist
        {1, 1, "abj/nec", {"nec", "abj"}},  // the table's order, not the text's
        {1, 1, "ill/i/e", {"i/e"}},         // the own school saves nothing
        {1, 1, "NEC", {}},                  // capitals name no school
        {4, 4, "div", {}},                  // Conjurer: divination only from level 5
        {4, 5, "div/i/e", {"div", "i/e"}},
        {9, 1, "nec", {}},  // outside the table
    };
    for (const TOpposedCase& c : cases) {
        const auto madeSpell =
            TSpell::Make(static_cast<std::int16_t>(c.Level), "Probe", 'P', 1, ' ', c.School);
        const TSpell& spell = *madeSpell;
        EXPECT_THAT(OpposedSchoolsOf(spell, c.Specialty), ElementsAreArray(c.Opposed))
            << "specialty " << c.Specialty << ", level " << c.Level << ", school " << c.School;
        // The list must be empty exactly when IsOpposedSchool says no, so the two can't drift
        // apart.
        EXPECT_EQ(OpposedSchoolsOf(spell, c.Specialty).empty(),
                  !IsOpposedSchool(spell, c.Specialty))
            << c.School;
    }
}

TEST(FirstCasterLevelFor, IsTheLowestCasterLevelOfTheTableThatCastsTheLevel) {
    for (int level = kMinSpellLevel; level <= kMaxSpellLevel; ++level) {
        const std::optional<int> first = FirstCasterLevelFor(level);
        ASSERT_TRUE(first.has_value()) << level;
        EXPECT_GT(PerDay(*first, level), 0) << level;
        // Caster level 1 has no level below it to look up. Otherwise the level just before must
        // cast nothing: spell level 5 starts at 9, where the table goes from 0 to 1.
        if (*first > kMinCasterLevel) {
            EXPECT_EQ(PerDay(*first - 1, level), 0) << level;
        }
    }
    EXPECT_EQ(FirstCasterLevelFor(1), 1);
    EXPECT_EQ(FirstCasterLevelFor(5), 9);
    EXPECT_EQ(FirstCasterLevelFor(9), 18);
    EXPECT_EQ(FirstCasterLevelFor(0), std::nullopt);
    EXPECT_EQ(FirstCasterLevelFor(10), std::nullopt);
}

}  // namespace
