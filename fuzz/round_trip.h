// The export oracle shared by both targets.
#pragma once

#include "spells/spell_list.h"

// Exports List, checks the file line by line, and when no line passes 255
// characters reads it back and requires the same spells.
void CheckExportRoundTrip(TSpellList& list);
