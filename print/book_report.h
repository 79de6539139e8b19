// The spell book report: the book level by level, its spells filled down one
// to four columns.
#pragma once

#include <string>
#include <vector>

#include "spells/book_file.h"  // TMemorisedEntry
#include "spells/result.h"
#include "spells/spell_list.h"

// The report's exact bytes. A column count below 1 is taken as 1. The
// book's cursor stays where it is. With Memorised, the day's entries follow
// the book (FormatMemorisedSection); without, the report is the book alone.
std::string FormatBookReport(const TSpellList& book, int columns, bool showReferences,
                             const std::vector<TMemorisedEntry>* memorised = nullptr);

// The spells memorised for the day, one line each with its level and a mark
// for those cast, under a heading; "none" on the heading's line when the day
// is empty.
std::string FormatMemorisedSection(const std::vector<TMemorisedEntry>& memorised);

// What parts two reports in one file or on one screen: a rule of hyphens
// across the report's columns (each cell with its reference when shown),
// then a blank line before the next heading.
std::string BookReportRule(int columns, bool showReferences);

// What parts two reports sent to a printer: each book on a page of its own.
inline constexpr const char* kReportPageBreak = "\f";

// The name of the book's print job: "Quillory spell book, level 9 Necromancer".
std::string BookJobTitle(const TSpellList& book);

// Writes the report to a file name or to "LPT1" to "LPT3"; what failed,
// if anything, as WriteReport gives it.
TResult PrintBook(const TSpellList& book, const std::string& destination, int columns,
                  bool showReferences, const std::vector<TMemorisedEntry>* memorised = nullptr);
