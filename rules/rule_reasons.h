// The grounds of the rules' verdicts, so that whoever refuses a spell can say
// why. The words are the caller's.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "spells/spell.h"

// The abbreviations opposed to the specialty that the spell's School holds,
// in the table's order, as IsOpposedSchool finds them: empty exactly when it
// finds none.
std::vector<std::string_view> OpposedSchoolsOf(const TSpell& spell, int specialty);

// The lowest caster level that casts spells of `level`; nothing when no
// caster level of the table does.
std::optional<int> FirstCasterLevelFor(int level);
