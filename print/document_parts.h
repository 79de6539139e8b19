// Pieces the Markdown, HTML and JSON writers share: what they say of the
// caster and of each spell, as plain text that each writer escapes for its
// own format.
#pragma once

#include <string>
#include <vector>

#include "spells/book_file.h"
#include "spells/spell_list.h"

// One book or scroll as the document writers take it: the spells with
// their caster, and the spells memorised for the day (none for a scroll).
struct TDocumentBook {
    const TSpellList* List = nullptr;
    TBookKind Kind = TBookKind::Book;
    const std::vector<TMemorisedEntry>* Memorised = nullptr;  // nil for none

    const std::vector<TMemorisedEntry>& MemorisedEntries() const;
};

// "Wizard's Spell Book" or "Wizard's Scroll", as the text reports head them.
std::string DocumentTitle(TBookKind kind);

// "Level 9 · Intelligence 15 · Necromancer": a scroll keeps no intelligence,
// and a specialty outside the table is left out.
std::string CasterSummary(const TSpellList& list, TBookKind kind);

// "G 265": the book code and the page, as the text report's reference holds
// them without its brackets.
std::string ReferenceText(const TSpell& spell);

// 'C' or 'c' in the spell's common field.
bool IsCommonSpell(const TSpell& spell);
