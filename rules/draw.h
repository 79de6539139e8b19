// One random draw of a spell of one level from a list into another, the step
// that book and scroll generation repeat.
#pragma once

#include <array>
#include <vector>

#include "spells/spell_list.h"

// Spells to draw from by level (indexed 1..9; [0] unused), each level in
// list order: drawing from them draws as from a list that holds just them.
using TLevelSpells = std::array<std::vector<PSpell>, kMaxSpellLevel + 1>;

enum class TDrawOutcome {
    Added,      // a copy of the drawn spell went into the target
    Duplicate,  // the target already holds that spell: draw again
    Failed,     // no copy could be made: drawing again would never end
};

// Draws RandomSpell(Level) from Source and adds a copy to Target. Failed when
// the source gave no spell of that level (its counts disagree with its
// spells), when the target refused the copy without holding an equal spell
// (a shared target), or when memory ran out.
TDrawOutcome DrawCopy(TSpellList& target, TSpellList& source, int level);

// Draws until Target holds Limit spells of Level or as many as Source does.
// Stops early, with false, at the first draw that failed.
bool DrawUpTo(TSpellList& target, TSpellList& source, int level, int limit);

// The same for level spells.
TDrawOutcome DrawCopy(TSpellList& target, const TLevelSpells& source, int level);
bool DrawUpTo(TSpellList& target, const TLevelSpells& source, int level, int limit);

// Whether List holds a spell that compares equal to Spell; moves its cursor.
bool HoldsEqual(TSpellList& list, const TSpell& spell);
