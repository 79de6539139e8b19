// The sort that puts the spells of a file into list order and finds the
// lines that repeat an earlier spell: shared by the loader, which builds a
// list from it, and by the file check, which only reports the repeats.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "spells/spell_key.h"

// One spell line as the sort sees it; its name lies in a block of names
// stored in file order, so that of equal spells the earlier line has the
// smaller offset. What else the caller keeps of a line it keeps beside the
// name, so that an entry is small: a large file's entries, twice over for
// the sort, are much of the memory a load touches.
struct TSortEntry {
    TSpellKey Key;         // of the name bytes the sort has come to
    std::uint32_t NameAt;  // offset in the names' block
    std::int8_t Level;
    bool Repeat;  // the same level and name as an earlier line
    // Whether its key equals a neighbour's, so that the sort reads
    // further: 0 no, 1 the first of such a run, 2 one after it.
    std::uint8_t Tied;
    std::uint8_t NameSize;  // so that no sort step looks for its end
};
static_assert(sizeof(TSortEntry) == 24, "a key, an offset and four bytes");

// The entry of a spell line, its key made from Level and Name.
TSortEntry SortEntryOf(int level, std::string_view name, std::uint32_t nameAt);

// Sorts [Begin, End), entries in file order with their names in Names, into
// list order and marks every repeat of an earlier line: by the keys, then
// by the following name bytes, 16 at a time, only where keys are equal.
// Spare is room for as many entries. Gives where the sorted entries are:
// Begin, or Spare. A shuffled file's entries are sorted on up to Threads
// threads.
TSortEntry* SortSpellEntries(TSortEntry* begin, TSortEntry* end, TSortEntry* spare,
                             const char* names, unsigned threads = 1);

// The buckets a shuffled file's sort begins with, by level and the first
// name byte: the top 16 bits of a key.
inline constexpr std::size_t kSortBuckets = std::size_t{1} << 16;
inline std::size_t SortBucketOf(const TSortEntry& entry) {
    return static_cast<std::size_t>(entry.Key.High >> 48);
}

// SortSpellEntries for entries put into their buckets already (in place,
// bucket B from Starts[B] to Starts[B + 1], Starts[kSortBuckets] their
// count), as a load in parts puts them while it gathers its parts: they
// are sorted where they are, and only as much of Spare is touched as the
// largest bucket of a thread's run needs.
void SortBucketedEntries(TSortEntry* begin, const std::vector<std::uint32_t>& starts,
                         TSortEntry* spare, const char* names, unsigned threads = 1);

// Where the entries of Parts, the parts of a file in file order, go in the
// sort's first buckets, so that each part can move its own entries there on
// a thread of its own: for each part, the place of its first entry in each
// bucket (to be counted on as its entries go in); Starts is made where each
// bucket begins. Within a bucket the parts' entries stand in part order,
// so in file order, as if they had all been gathered in one. Counts on up
// to Threads threads.
std::vector<std::vector<std::uint32_t>> PlacesInBuckets(
    const std::vector<std::span<const TSortEntry>>& parts, std::vector<std::uint32_t>& starts,
    unsigned threads);
