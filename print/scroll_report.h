// The scroll report: one spell per line, in list order.
#pragma once

#include <string>

#include "spells/result.h"
#include "spells/spell_list.h"

// The report's exact bytes. The scroll's cursor stays where it is.
std::string FormatScrollReport(const TSpellList& scroll, bool showReferences);

// The name of the scroll's print job: "Quillory scroll, level 9 Necromancer".
std::string ScrollJobTitle(const TSpellList& scroll);

// Writes the report to a file name or to "LPT1" to "LPT3"; what failed,
// if anything, as WriteReport gives it.
TResult PrintScroll(const TSpellList& scroll, const std::string& destination, bool showReferences);
