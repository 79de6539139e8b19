// The spell book report: the book level by level, its spells filled down one
// to four columns.
#pragma once

#include <string>

#include "spells/result.h"
#include "spells/spell_list.h"

// The report's exact bytes. A column count below 1 is taken as 1. The
// book's cursor stays where it is.
std::string FormatBookReport(const TSpellList& book, int columns, bool showReferences);

// The name of the book's print job: "Quillory spell book, level 9 Necromancer".
std::string BookJobTitle(const TSpellList& book);

// Writes the report to a file name or to "LPT1" to "LPT3"; what failed,
// if anything, as WriteReport gives it.
TResult PrintBook(const TSpellList& book, const std::string& destination, int columns,
                  bool showReferences);
