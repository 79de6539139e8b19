/*
 * Stores a spell book or scroll as comma-separated text: level 0 header lines first, then the
 * spells. For reading, a header reader is handed to the spell line reader as a callback and claims
 * the lines that are the header's. It collects values, a bit for each key seen and the line of
 * each memorised entry, and checks them as a whole once the header ends. Finish has to follow the
 * last line, before the state is asked for. Memorised entries are then matched against the spells,
 * and header values reach the list only when all of this held. Writing sends both parts through
 * one output file, whose Commit gives the result.
 */
#include "spells/book_file.h"

#include <algorithm>
#include <numeric>
#include <optional>

#include "spells/atomic_file.h"
#include "spells/csv_field.h"
#include "spells/spell_lines.h"

namespace {

// The header's keys, as the second field of a line names them. The bit of
// each is set once it was read; memorised entries may repeat.
constexpr std::string_view kKindKey = "kind";
constexpr std::string_view kCasterLevelKey = "caster level";
constexpr std::string_view kIntelligenceKey = "intelligence";
constexpr std::string_view kSpecialtyKey = "specialty";
constexpr std::string_view kShownLevelKey = "shown level";
constexpr std::string_view kMemorisedKey = "memorised";

constexpr unsigned kKindBit = 1;
constexpr unsigned kCasterLevelBit = 2;
constexpr unsigned kIntelligenceBit = 4;
constexpr unsigned kSpecialtyBit = 8;
constexpr unsigned kShownLevelBit = 16;

// Trims spaces only, not tabs, and returns a view into the caller's text. Text of nothing but
// spaces gives an empty view; without that early return substr would throw on npos.
std::string_view WithoutBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A field of decimal digits (blanks around allowed, as a spreadsheet may
// pad), or nothing. Values past any the header keeps read as 1000000.
std::optional<long> PlainNumber(std::string_view field) {
    field = WithoutBlanks(field);
    if (field.empty()) return std::nullopt;
    long value = 0;
    for (const char digit : field) {
        if (digit < '0' || digit > '9') return std::nullopt;
        // Capping at each digit keeps the product within a 32-bit long however many digits come,
        // while later characters are still checked: 12345678 reaches 1234567, is cut to 1000000,
        // and ends at 1000000 again.
        value = std::min(value * 10 + (digit - '0'), 1000000L);
    }
    return value;
}

// Both limits must fit 16 bits, since the cast relies on the range check alone.
std::optional<std::int16_t> NumberIn(std::string_view field, long low, long high) {
    const std::optional<long> value = PlainNumber(field);
    if (!value || *value < low || *value > high) return std::nullopt;
    return static_cast<std::int16_t>(*value);
}

// The fields of one line, split as the spell reader splits them.
std::vector<std::string> FieldsOf(std::string_view line) {
    std::vector<std::string> fields;
    TFieldSplitter split(line);
    std::string field;
    while (split.Next(field)) fields.push_back(field);
    // A spreadsheet may pad every line to its widest with empty fields.
    while (fields.size() > 1 && WithoutBlanks(fields.back()).empty()) fields.pop_back();
    return fields;
}

// Reads only the first field. "0", " 0 " and "00" all mark a header line, while an empty or
// non-numeric field does not.
bool IsHeaderLevel(std::string_view line) {
    TFieldSplitter split(line);
    std::string level;
    if (!split.Next(level)) return false;
    const std::optional<long> value = PlainNumber(level);
    return value && *value == 0;
}

// The value goes out unquoted, so it must hold no comma or quote; callers pass digits or fixed
// words.
std::string KeyLine(std::string_view key, std::string_view value) {
    return "0," + std::string(key) + "," + std::string(value) + "\r\n";
}

std::string MemorisedLine(const TMemorisedEntry& entry) {
    std::string line = "0," + std::string(kMemorisedKey) + "," + std::to_string(entry.Level) + ",";
    AppendQuoted(line, entry.Name);
    line += entry.Cast ? ",cast\r\n" : ",ready\r\n";
    return line;
}

}  // namespace

std::string BookHeaderLines(const TBookHeader& header) {
    std::string lines = "0,";
    AppendQuoted(lines, kBookFormatName);
    lines += "," + std::to_string(kBookFormatVersion) + "\r\n";
    const bool book = header.Kind == TBookKind::Book;
    lines += KeyLine(kKindKey, book ? "book" : "scroll");
    lines += KeyLine(kCasterLevelKey, std::to_string(header.CasterLevel));
    // A scroll gets no such line, and EndHeader asks for one only from a book.
    if (book) lines += KeyLine(kIntelligenceKey, std::to_string(header.Intelligence));
    lines += KeyLine(kSpecialtyKey, std::to_string(header.Specialty));
    lines += KeyLine(kShownLevelKey, std::to_string(header.ShownLevel));
    for (const TMemorisedEntry& entry : header.Memorised) lines += MemorisedLine(entry);
    return lines;
}

namespace {

// Looks only among spells of the entry's own level, so the same name at another level does not
// count.
bool BookHoldsSpell(const TSpellList& book, const TMemorisedEntry& entry) {
    const TSpellRange level = book.SpellsOfLevel(entry.Level);
    return std::any_of(level.begin(), level.end(), [&](const TSpell& spell) {
        return CompareSpellNames(spell.Name, entry.Name) == 0;
    });
}

}  // namespace

bool TBookHeaderReader::Take(std::string_view line, long number) {
    if (number == 1) return TakeFirst(line);
    if (!inHeader_) return false;
    if (!IsHeaderLevel(line)) {
        EndHeader(number);
        return false;
    }
    // Once the header is known to be unreadable its other lines are still
    // its own, not lines of spells that failed to read.
    if (state_ == TBookHeaderState::Good && !TakeField(line, number)) Damage(number);
    return true;
}

// False means the file does not begin with a book header at all. Once the format name matches the
// line is claimed, even when its version is missing or unusable.
bool TBookHeaderReader::TakeFirst(std::string_view line) {
    if (!IsHeaderLevel(line)) return false;
    const std::vector<std::string> fields = FieldsOf(line);
    if (fields.size() < 2 || fields[1] != kBookFormatName) return false;
    inHeader_ = true;
    state_ = TBookHeaderState::Good;
    const std::optional<long> version = fields.size() == 3 ? PlainNumber(fields[2]) : std::nullopt;
    if (!version || *version < 1) {
        Damage(1);
    } else if (*version > kBookFormatVersion) {
        // Any state but Good makes Take claim the remaining header lines without parsing them, and
        // EndHeader skip its check for missing keys.
        state_ = TBookHeaderState::Newer;
        version_ = static_cast<int>(*version);
    } else {
        version_ = static_cast<int>(*version);
    }
    return true;
}

bool TBookHeaderReader::TakeField(std::string_view line, long lineNumber) {
    const std::vector<std::string> fields = FieldsOf(line);
    if (fields.size() < 3) return false;
    const std::string& key = fields[1];
    if (key == kMemorisedKey) {
        if (fields.size() != 5) return false;
        const std::optional<std::int16_t> level = NumberIn(fields[2], 1, 9);
        const std::string& state = fields[4];
        if (!level || fields[3].empty() || (state != "ready" && state != "cast")) return false;
        header_.Memorised.push_back({*level, fields[3], state == "cast"});
        // Kept in step with header_.Memorised, index for index, so that a bad entry can be traced
        // to its line.
        memorisedLines_.push_back(lineNumber);
        return true;
    }
    if (fields.size() != 3) return false;
    const std::string& value = fields[2];
    unsigned bit = 0;
    std::optional<std::int16_t> number;
    if (key == kKindKey) {
        bit = kKindBit;
        if (value != "book" && value != "scroll") return false;
        header_.Kind = value == "book" ? TBookKind::Book : TBookKind::Scroll;
        // The kind has no number; any value here lets it pass the shared check below.
        number = 0;
    } else if (key == kCasterLevelKey) {
        bit = kCasterLevelBit;
        number = NumberIn(value, 1, kBookMaxCasterLevel);
        if (number) header_.CasterLevel = *number;
    } else if (key == kIntelligenceKey) {
        bit = kIntelligenceBit;
        number = NumberIn(value, kBookMinIntelligence, kBookMaxIntelligence);
        if (number) header_.Intelligence = *number;
    } else if (key == kSpecialtyKey) {
        bit = kSpecialtyBit;
        number = NumberIn(value, 0, kBookSpecialtyCount - 1);
        if (number) header_.Specialty = *number;
    } else if (key == kShownLevelKey) {
        bit = kShownLevelBit;
        number = NumberIn(value, 1, 9);
        if (number) header_.ShownLevel = *number;
    }
    // An unknown key in a version this program reads is no key it wrote.
    if (bit == 0 || !number || (seen_ & bit) != 0) return false;
    // Reached only by a known key with a valid value, seen for the first time. After kind and
    // caster level seen_ is 3, so a second kind line meets 3 & 1 and is refused.
    seen_ |= bit;
    return true;
}

// Called only while the state is Good, so the first problem's line is the one kept.
void TBookHeaderReader::Damage(long number) {
    state_ = TBookHeaderState::Damaged;
    problemLine_ = number;
}

void TBookHeaderReader::EndHeader(long nextLine) {
    inHeader_ = false;
    if (state_ != TBookHeaderState::Good) return;
    // These bits add up to 27, and a book needs 31. A header that has seen 27 is thus complete for
    // a scroll but cut short for a book.
    unsigned needed = kKindBit | kCasterLevelBit | kSpecialtyBit | kShownLevelBit;
    if (header_.Kind == TBookKind::Book) needed |= kIntelligenceBit;
    if ((seen_ & needed) != needed) {
        Damage(nextLine);
        cutShort_ = true;
        return;
    }
    // An intelligence line in a scroll is accepted, but its value is dropped.
    if (header_.Kind == TBookKind::Scroll) header_.Intelligence = 0;
    // Kept by level, each level's entries in the order they were memorised.
    std::vector<std::size_t> order(header_.Memorised.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return header_.Memorised[a].Level < header_.Memorised[b].Level;
    });
    std::vector<TMemorisedEntry> entries;
    std::vector<long> entryLines;
    entries.reserve(order.size());
    entryLines.reserve(order.size());
    for (const std::size_t i : order) {
        entries.push_back(std::move(header_.Memorised[i]));
        entryLines.push_back(memorisedLines_[i]);
    }
    header_.Memorised = std::move(entries);
    memorisedLines_ = std::move(entryLines);
}

// Covers a file that ends inside its header, where no spell line came to close it; a missing key
// is then reported one past the given count.
void TBookHeaderReader::Finish(long lines) {
    if (inHeader_) EndHeader(lines + 1);
}

TBookFileLoad ReadBookFile(const std::string& fileName) {
    return ReadBookFile(TSpellFileSource(fileName, TSourceKinds::RegularOnly));
}

TBookFileLoad ReadBookFile(const TSpellFileSource& file) {
    TBookFileLoad load;
    load.Result = file.Opened();
    if (!file.IsReadableFile()) return load;
    auto list = std::make_unique<TSpellList>(0, 0, 0);
    TBookHeaderReader header;
    const long count = ReadSpellLines(
        file, *list, [&](std::string_view line, long number) { return header.Take(line, number); });
    // Without this a file of header lines only would skip the check for missing keys and the
    // sorting.
    header.Finish(count);
    load.Result = file.ReadResult();
    load.Header = header.Header();
    load.State = header.State();
    load.ProblemLine = header.ProblemLine();
    load.CutShort = header.CutShort();
    load.Version = header.Version();
    if (load.State == TBookHeaderState::Good) {
        // The first entry, by line, that names no spell of the book.
        const std::vector<long>& entryLines = header.MemorisedLines();
        for (std::size_t i = 0; i < load.Header.Memorised.size(); ++i) {
            if (BookHoldsSpell(*list, load.Header.Memorised[i])) continue;
            if (load.State == TBookHeaderState::Good || entryLines[i] < load.ProblemLine)
                load.ProblemLine = entryLines[i];
            load.State = TBookHeaderState::Damaged;
        }
    }
    if (load.State == TBookHeaderState::Good) {
        // With any other state the list keeps the zeros it was built with.
        list->CasterLevel = load.Header.CasterLevel;
        list->Intelligence = load.Header.Intelligence;
        list->Specialty = load.Header.Specialty;
    }
    load.Spells = std::move(list);
    return load;
}

// Each memorised entry should name a spell of its level in the list, or ReadBookFile will report
// the written file as damaged. The list is not const because the walk moves its cursor.
TResult WriteBookFile(const std::string& fileName, const TBookHeader& header, TSpellList& spells) {
    const TOpenedOutput output = OpenOutputFile(fileName);
    if (output.File) output.File->Write(BookHeaderLines(header));
    // Walked even when nothing opened, so that the cursor always ends nil.
    for (spells.First(); spells.Cursor != nullptr; spells.Next())
        if (output.File) output.File->Write(SpellLine(*spells.CurrentSpell()));
    // The results of the Write calls can be ignored above, since Commit returns the first failure.
    // With no file, the reason it could not be opened is returned instead.
    return output.File ? output.File->Commit() : output.Result;
}
