// Random generation of a spell book from the master list, and of a scroll
// from a book.
#pragma once

#include <cstdint>
#include <memory>

#include "rules/scroll_counts.h"
#include "spells/spell_list.h"

// A new book for the wizard, filled at random from MasterList: own-school
// spells first for a specialist, common spells only when SpellChoice is not 0.
// Nil when MasterList is nil; otherwise a book, possibly empty. Only the
// master list's cursor moves. The spells a specialist or a common-only
// wizard may receive are kept with the master list (see
// TSpellList::Derived) until it changes, for the next book of that kind. Running out of memory
// while the book or its candidate lists are made throws std::bad_alloc; a copy that cannot be made
// only ends the drawing for its level.
std::unique_ptr<TSpellList> BuildBook(std::int16_t casterLevel, std::int16_t intelligence,
                                      std::int16_t specialty, std::int16_t spellChoice,
                                      TSpellList* masterList);

// Adds random copies of Candidates' spells to Book, up to the limits that
// Book's own intelligence and caster level allow.
void FillBook(TSpellList& book, TSpellList& candidates);

// Adds random copies of Book's spells to Scroll: per level the smaller of the
// wanted count and the book's count.
void FillScroll(TSpellList& scroll, TSpellList& book, const TScrollCounts& wanted);
