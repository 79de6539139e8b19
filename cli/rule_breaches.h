// Which of a wizard's rules a spell breaks, in words.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "spells/spell.h"

// The rules to judge by; a rule whose value was not given is not judged.
struct TCasterRules {
    std::optional<int> CasterLevel;  // 1 to 29
    std::optional<int> Specialty;    // 0 to 8
};

// One text per rule broken: the spell's level not castable at the caster
// level, its school opposed to the specialty (naming each abbreviation).
// Empty exactly when IsValidForBook would take the spell, both values given.
std::vector<std::string> RuleBreaches(const TSpell& spell, const TCasterRules& rules);
