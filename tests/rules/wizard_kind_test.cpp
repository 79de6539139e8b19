#include "rules/wizard_kind.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <utility>

#include "rules/tables.h"

namespace {

TEST(SpecialtyName, NamesEachValueOfTheEnumAndNothingOutsideTheTable) {
    const std::pair<TSpecialty, const char*> named[] = {
        {TSpecialty::Generalist, "Generalist"}, {TSpecialty::Illusionist, "Illusionist"},
        {TSpecialty::Invoker, "Invoker"},       {TSpecialty::Diviner, "Diviner"},
        {TSpecialty::Conjurer, "Conjurer"},     {TSpecialty::Necromancer, "Necromancer"},
        {TSpecialty::Abjurer, "Abjurer"},       {TSpecialty::Enchanter, "Enchanter"},
        {TSpecialty::Transmuter, "Transmuter"},
    };
    ASSERT_EQ(std::size(named), static_cast<std::size_t>(kSpecialtyCount));
    for (const auto& [specialty, name] : named) {
        EXPECT_EQ(SpecialtyName(specialty), name);
        // A window's header keeps a pointer to the name: the table's own text.
        EXPECT_EQ(&SpecialtyName(specialty), &SpecialtyNames[static_cast<std::size_t>(specialty)]);
    }
    // Any 16-bit value a book file holds converts; those outside have no name.
    for (const int value : {-1, kSpecialtyCount, INT16_MIN, INT16_MAX})
        EXPECT_EQ(SpecialtyName(static_cast<TSpecialty>(value)), "") << value;
}

}  // namespace
