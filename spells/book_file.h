// A book file: a spell file that also keeps the wizard. Its extra lines have
// level field 0, which every spell-file reader skips, so the file still loads
// as a master list, imports into a book and opens in a spreadsheet.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "spells/result.h"
#include "spells/spell_list.h"

// The version this program writes; a file of a later version is refused.
inline constexpr int kBookFormatVersion = 1;

enum class TBookKind : std::uint8_t { Book, Scroll };

// One spell memorised for the day: a spell of the book at Level, memorised
// once; Cast once it was cast and not yet rested for. The same spell may be
// memorised more than once.
struct TMemorisedEntry {
    std::int16_t Level = 0;
    std::string Name;
    bool Cast = false;

    friend bool operator==(const TMemorisedEntry&, const TMemorisedEntry&) = default;
};

// What a book file keeps beside the spells. The caster fields are those of
// the book's TSpellList (a scroll keeps no intelligence).
struct TBookHeader {
    TBookKind Kind = TBookKind::Book;
    std::int16_t CasterLevel = 1;
    std::int16_t Intelligence = 12;
    std::int16_t Specialty = 0;              // TSpecialty's value
    std::int16_t ShownLevel = 1;             // the level the window showed, 1..9
    std::vector<TMemorisedEntry> Memorised;  // by level, then as memorised

    friend bool operator==(const TBookHeader&, const TBookHeader&) = default;
};

// How the header of a read file stood.
enum class TBookHeaderState : std::uint8_t {
    Good,     // a book: Header holds what the file kept
    Missing,  // a plain spell file: no header line at all
    Damaged,  // a header line that cannot be read, or a header cut short
    Newer,    // written by a later version of the format
};

struct TBookFileLoad {
    std::unique_ptr<TSpellList> Spells;  // nil when the file did not open
    TBookHeader Header;
    TResult Result;  // opening and reading the file
    TBookHeaderState State = TBookHeaderState::Missing;
    long ProblemLine = 0;  // the first bad header line (Damaged), from 1
    int Version = 0;       // the version the file names (Newer)

    // Opened as a book only when read whole with a good header.
    bool IsBook() const { return Spells && Result && State == TBookHeaderState::Good; }
};

// Reads a book file; the spells are read as ReadSpellFile reads them.
TBookFileLoad ReadBookFile(const std::string& fileName);

// Writes Header and every spell of Spells to FileName through the one file
// writer, replacing the file only when the whole book was written.
TResult WriteBookFile(const std::string& fileName, const TBookHeader& header, TSpellList& spells);
