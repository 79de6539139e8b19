// Whether a spell may stand in a book, and the clean-up of a whole book.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "spells/spell_list.h"

// Castable at the book's caster level and not of a school opposed to its
// specialty. The own school plays no part.
bool IsValidForBook(const TSpell& spell, const TSpellList& book);

// Removes every spell that is not valid for the book, examining each spell
// exactly once in list order, and gives the names of those removed in that
// order. A name is kept before its spell goes, so running out of memory
// leaves every spell not yet named in the book.
std::vector<std::string> ValidateBook(TSpellList& book);
// The same, handing each spell to BeforeRemove just before it goes; when
// BeforeRemove throws, that spell stays and the exception goes on.
std::vector<std::string> ValidateBook(TSpellList& book,
                                      const std::function<void(const TSpell&)>& beforeRemove);
