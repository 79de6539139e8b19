// A list as the bytes of a spell file, as ExportSpellFile writes them.
#pragma once

#include <string>

#include "spells/spell_list.h"

// One line per spell in list order; the walk leaves the cursor nil.
std::string SpellFileText(TSpellList& list);
