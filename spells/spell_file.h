#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "spells/result.h"
#include "spells/spell_file_source.h"
#include "spells/spell_list.h"

// The quote character of spell files; set once at start-up.
extern char QuoteChar;

// Field N (from 1) of a comma-separated line, empty when the line has fewer.
// Quoted fields may hold commas and doubled quotes; text after a closing
// quote is appended; a run of quotes in a field reads as one quote.
std::string CsvField(std::string_view line, int n);

// Length of the quoted text at the start of Text (the rest of a line after an
// opening quote), a doubled quote counting two; the length of Text when no
// closing quote follows.
std::size_t QuotedLength(std::string_view text);

// A spell file as read: the list (nil when nothing could be read) and how
// the reading ended. A read error keeps the spells of the lines before it,
// so List may be set beside a failed Result.
struct TSpellFileLoad {
    std::unique_ptr<TSpellList> List;
    TResult Result;
    long Lines = 0;  // read, whether they gave a spell or not

    // Lines were read and none gave a spell: surely not the file meant.
    bool FoundNoSpell() const { return List && List->Count == 0 && Lines > 0 && Result; }
};

// "No spells found in NAME: N lines, none a spell", NAME as the caller shows
// names.
std::string NoSpellsFoundText(std::string_view name, long lines);

// Reads a spell file opened already, from where it stands. Nothing when
// the source did not open (its Opened() is the result); otherwise a new
// list, possibly empty, and the count of lines read. Lines that give no spell are skipped; the
// first of two equal spells wins.
TSpellFileLoad ReadSpellFile(const TSpellFileSource& file);
// The list of ReadSpellFile over a file or pipe of that name; nil when it
// cannot be opened (or is a directory or device), for callers that need no
// reason.
std::unique_ptr<TSpellList> LoadSpellFile(const std::string& fileName);

// Writes every spell of List to FileName, replacing it only when the whole
// file was written (the old file stays untouched otherwise). The walk leaves
// the cursor nil.
TResult ExportSpellFile(TSpellList& list, const std::string& fileName);
