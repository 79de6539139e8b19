// The line about the spell under a list's focus, shown on the status line:
// the full name first (the list cuts long ones), then what the list's
// columns have no room for.
#pragma once

#include <string>

#include "spells/spell_list.h"

// "Name, school, book B page 12, common".
std::string SpellDetail(const TSpell& spell);

// The name, whether `book` holds the spell already and whether its rules
// allow it, then the rest: "Name, in the book, allowed, school, ..." or
// "Name, not allowed (opposed school ill), school, ...".
std::string SpellDetailForBook(const TSpell& spell, const TSpellList& book);

// The book holds a spell the list takes for this one (the same level and
// name, whatever the case).
bool BookHolds(const TSpellList& book, const TSpell& spell);
