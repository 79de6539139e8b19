/*
 * Joins the lines of a list's spells, moving the list's own cursor.
 */
#include "cli/spell_file_text.h"

#include "spells/spell_line.h"

std::string SpellFileText(TSpellList& List) {
    std::string Text;
    for (List.First(); List.Cursor != nullptr; List.Next()) Text += SpellLine(*List.CurrentSpell());
    return Text;
}
