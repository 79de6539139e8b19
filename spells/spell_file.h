#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "spells/spell_file_source.h"
#include "spells/spell_list.h"

// The quote character of spell files; set once at start-up.
extern char QuoteChar;

// Field N (from 1) of a comma-separated line, empty when the line has fewer.
// Quoted fields may hold commas and doubled quotes; text after a closing
// quote is appended; a run of quotes in a field reads as one quote.
std::string CsvField(std::string_view Line, int N);

// Length of the quoted text at the start of Text (the rest of a line after an
// opening quote), a doubled quote counting two; the length of Text when no
// closing quote follows.
std::size_t QuotedLength(std::string_view Text);

// Reads a spell file. Nil when the file cannot be opened (or is a directory);
// otherwise a new list, possibly empty. Lines that give no spell are skipped;
// the first of two equal spells wins; a read error keeps what was read.
std::unique_ptr<TSpellList> LoadSpellFile(const std::string& FileName);
// The same for a file opened already, read from where it stands.
std::unique_ptr<TSpellList> LoadSpellFile(const TSpellFileSource& File);

// Writes every spell of List to FileName, replacing it only when the whole
// file was written (the old file stays untouched otherwise). The walk leaves
// the cursor nil. True when the file was written in full.
bool ExportSpellFile(TSpellList& List, const std::string& FileName);
