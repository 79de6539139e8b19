// A book file: a spell file that also keeps the wizard. Its extra lines have
// level field 0, which every spell-file reader skips, so the file still loads
// as a master list, imports into a book and opens in a spreadsheet.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "spells/result.h"
#include "spells/spell_file_source.h"
#include "spells/spell_list.h"

// The version this program writes; a file of a later version is refused.
inline constexpr int kBookFormatVersion = 1;

// What the first line of a book file names, before its version.
inline constexpr std::string_view kBookFormatName = "Quillory book";

// The extension book files have by custom; any name opens as a book.
inline constexpr const char* kBookExtension = ".qbk";

// The ranges a good header keeps to: the rules' own, which spells/ cannot
// see (the windows check that both agree).
inline constexpr int kBookMaxCasterLevel = 29;
inline constexpr int kBookMinIntelligence = 9;
inline constexpr int kBookMaxIntelligence = 21;
inline constexpr int kBookSpecialtyCount = 9;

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
// the book's TSpellList (a scroll keeps no intelligence: it is 0 there).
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
    long ProblemLine = 0;   // the first bad header line (Damaged), from 1
    bool CutShort = false;  // Damaged: the header ended before ProblemLine, missing a field
    int Version = 0;        // the version the file names (Newer)

    // Opened as a book only when read whole with a good header.
    bool IsBook() const { return Spells && Result && State == TBookHeaderState::Good; }
};

// Reads the header of a book file one line at a time, for readers that see
// each line once (the book reader, the file check). The header is the run
// of lines whose level field is 0 at the start of a file whose first line
// names the format; a file whose first line does not is a plain spell file.
class TBookHeaderReader {
public:
    // Line Number (from 1) in file order; true when it is a header line, so
    // no spell line.
    bool Take(std::string_view line, long number);
    // After the last line (Lines of them): a header cut short is Damaged at
    // the line after it.
    void Finish(long lines);

    TBookHeaderState State() const { return state_; }
    long ProblemLine() const { return problemLine_; }
    bool CutShort() const { return cutShort_; }
    int Version() const { return version_; }
    const TBookHeader& Header() const { return header_; }
    // The line each memorised entry came from, in Header().Memorised order.
    const std::vector<long>& MemorisedLines() const { return memorisedLines_; }

private:
    bool TakeFirst(std::string_view line);
    bool TakeField(std::string_view line, long lineNumber);
    void Damage(long number);
    void EndHeader(long nextLine);

    TBookHeader header_;
    TBookHeaderState state_ = TBookHeaderState::Missing;
    long problemLine_ = 0;
    bool cutShort_ = false;
    int version_ = 0;
    bool inHeader_ = false;
    unsigned seen_ = 0;  // a bit per field read, so a repeat is Damaged
    std::vector<long> memorisedLines_;
};

// Reads a book file; the spells are read as ReadSpellFile reads them. The
// file must be a regular file (the screen's rule); memorised entries must
// name spells of the book, else the header is Damaged at the entry's line.
TBookFileLoad ReadBookFile(const std::string& fileName);
// The same from a source opened already (a pipe on the command line).
TBookFileLoad ReadBookFile(const TSpellFileSource& file);

// The header's lines as a book file begins, each ending in CR LF.
std::string BookHeaderLines(const TBookHeader& header);

// Writes Header and every spell of Spells to FileName through the one file
// writer, replacing the file only when the whole book was written.
TResult WriteBookFile(const std::string& fileName, const TBookHeader& header, TSpellList& spells);
