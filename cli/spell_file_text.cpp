/*
 * Joins the spells' lines, walking the list with its own cursor.
 */
#include "cli/spell_file_text.h"

#include "spells/spell_line.h"

std::string SpellFileText(TSpellList& list) {
    std::string text;
    for (list.First(); list.Cursor != nullptr; list.Next()) text += SpellLine(*list.CurrentSpell());
    return text;
}
