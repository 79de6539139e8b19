// The spell book report: the book level by level, its spells filled down one
// to four columns.
#pragma once

#include <string>

#include "spells/spell_list.h"

// The report's exact bytes. A column count below 1 is taken as 1. The
// book's cursor stays where it is.
std::string FormatBookReport(const TSpellList& Book, int Columns, bool ShowReferences);

// The name of the book's print job: "Quillory spell book, level 9 Necromancer".
std::string BookJobTitle(const TSpellList& Book);

// Writes the report to a file name or to "LPT1" to "LPT3". False when the
// destination cannot be opened or the report could not be written in full;
// Problem, when given, then says what was tried and why (see WriteReport).
bool PrintBook(const TSpellList& Book, const std::string& Destination, int Columns,
               bool ShowReferences, std::string* Problem = nullptr);
