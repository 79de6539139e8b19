// Which schools oppose each specialist, and which school is its own.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "rules/tables.h"
#include "spells/spell.h"

// An abbreviation that excludes a spell from a specialist's book when the
// spell's School text contains it and the spell is at least FromLevel.
struct TOpposedSchool {
    std::string_view Abbreviation;
    std::int16_t FromLevel;
};

struct TSpecialtySchool {
    std::array<TOpposedSchool, 3> Opposed;
    int OpposedCount;
    std::string_view Own;
};

// Indexed by TSpecialty; the Generalist's row (0) is empty.
extern const std::array<TSpecialtySchool, kSpecialtyCount> SpecialtySchools;

// Specialties 1 to 8; the Generalist (0) and values outside the table are none.
bool IsSpecialist(int specialty);

// Substring test with exact case, anywhere in School: "ILL" is no illusion.
bool SchoolContains(const TSpell& spell, std::string_view abbreviation);

// False for the Generalist and for any Specialty outside 1 to 8.
bool IsOpposedSchool(const TSpell& spell, int specialty);
bool IsOwnSchool(const TSpell& spell, int specialty);
