#include "spells/spell_sort.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "spells/parallel.h"

namespace {

// The order of the sort: by key, then in file order.
constexpr auto kByKey = [](const TSortEntry& a, const TSortEntry& b) {
    if (!(a.Key == b.Key)) return a.Key < b.Key;
    return a.NameAt < b.NameAt;
};

void SortByKey(TSortEntry* begin, TSortEntry* end, TSortEntry* spare);

// The first bit, from the top, in which the keys of [Begin, End) are not
// all the same; -1 when they all are.
int FirstDifferentBit(const TSortEntry* begin, const TSortEntry* end) {
    std::uint64_t high = 0;
    std::uint64_t low = 0;
    for (const TSortEntry* entry = begin; entry != end; ++entry) {
        high |= entry->Key.High ^ begin->Key.High;
        low |= entry->Key.Low ^ begin->Key.Low;
    }
    if (high != 0) return __builtin_clzll(high);
    if (low != 0) return 64 + __builtin_clzll(low);
    return -1;
}

// SortByKey for entries whose keys agree above Bit: into parts by the few
// bits from Bit on, each part sorted on from there.
void SplitAt(TSortEntry* begin, TSortEntry* end, int bit, TSortEntry* spare) {
    constexpr int digitBits = 8;
    const auto digit = [bit](const TSpellKey& key) {
        const unsigned __int128 whole = static_cast<unsigned __int128>(key.High) << 64 | key.Low;
        return static_cast<std::size_t>((whole << bit) >> (128 - digitBits));
    };
    const auto count = static_cast<std::size_t>(end - begin);
    // Counts, then where each part starts, then (after the scatter) where
    // it ends; the scatter keeps the order within a part.
    std::array<std::uint32_t, std::size_t{1} << digitBits> ends{};
    for (const TSortEntry* entry = begin; entry != end; ++entry) ++ends[digit(entry->Key)];
    std::uint32_t start = 0;
    for (std::uint32_t& at : ends) at = std::exchange(start, start + at);
    for (const TSortEntry* entry = begin; entry != end; ++entry)
        spare[ends[digit(entry->Key)]++] = *entry;
    std::copy(spare, spare + count, begin);
    std::uint32_t partStart = 0;
    for (const std::uint32_t partEnd : ends) {
        if (partEnd > partStart) SortByKey(begin + partStart, begin + partEnd, spare);
        partStart = partEnd;
    }
}

// Sorts [Begin, End) by key, and entries of equal keys in file order;
// Spare is room for as many entries.
void SortByKey(TSortEntry* begin, TSortEntry* end, TSortEntry* spare) {
    // Many entries are split by the first bits in which their keys differ,
    // so that the work grows with their number and not faster; a few are
    // sorted by comparing.
    constexpr std::ptrdiff_t fewToSplit = 64;
    if (std::is_sorted(begin, end, kByKey)) return;
    const int bit = end - begin > fewToSplit ? FirstDifferentBit(begin, end) : -1;
    if (bit >= 0)
        SplitAt(begin, end, bit, spare);
    else
        std::sort(begin, end, kByKey);
}

// For [Begin, End) sorted by keys that cover the first Covered name bytes:
// marks the repeats, and orders each run of equal keys by the name bytes
// beyond them.
void ResolveTies(TSortEntry* begin, TSortEntry* end, std::size_t covered, const char* base,
                 TSortEntry* spare) {
    constexpr std::uint8_t notTied = 0;
    constexpr std::uint8_t firstTied = 1;
    constexpr std::uint8_t moreTied = 2;
    bool anyTied = false;
    for (TSortEntry* run = begin; run != end;) {
        TSortEntry* runEnd = run + 1;
        while (runEnd != end && runEnd->Key == run->Key) ++runEnd;
        const bool ended = run->Key.NameEnds();
        const bool tied = !ended && runEnd - run > 1;
        for (TSortEntry* entry = run; entry != runEnd; ++entry) {
            // The same level and the same name: the first line wins.
            entry->Repeat = entry->Repeat || (ended && entry != run);
            entry->Tied = !tied ? notTied : entry == run ? firstTied : moreTied;
        }
        anyTied = anyTied || tied;
        run = runEnd;
    }
    if (!anyTied) return;
    // The next bytes of every tied name, fetched well ahead: the names lie
    // in file order, the entries in list order.
    constexpr std::ptrdiff_t ahead = 16;
    for (TSortEntry* entry = begin; entry != end; ++entry) {
        if (end - entry > ahead && entry[ahead].Tied != notTied)
            __builtin_prefetch(base + entry[ahead].NameAt + covered);
        if (entry->Tied != notTied)
            entry->Key = TSpellKey::Beyond({base + entry->NameAt, entry->NameSize}, covered);
    }
    for (TSortEntry* run = begin; run != end;) {
        if (run->Tied != firstTied) {
            ++run;
            continue;
        }
        TSortEntry* runEnd = run + 1;
        while (runEnd != end && runEnd->Tied == moreTied) ++runEnd;
        SortByKey(run, runEnd, spare);
        ResolveTies(run, runEnd, covered + 16, base, spare);
        run = runEnd;
    }
}

// Buckets in runs of about equal entries, a few runs for each thread:
// where each run begins, and the end of the last.
std::vector<std::size_t> BucketGroups(const std::vector<std::uint32_t>& starts, unsigned threads) {
    const std::size_t buckets = starts.size() - 1;
    const std::size_t runs = threads <= 1 ? 1 : std::size_t{4} * threads;
    const std::size_t each = starts.back() / runs + 1;
    std::vector<std::size_t> groups{0};
    for (std::size_t bucket = 1; bucket < buckets; ++bucket)
        if (starts[bucket] - starts[groups.back()] >= each) groups.push_back(bucket);
    groups.push_back(buckets);
    return groups;
}

// Sorts each bucket of Sorted (bucket B from Starts[B] to Starts[B + 1])
// and resolves its ties: equal keys never span two buckets, so runs of
// buckets go apart on up to Threads threads. Each run works in the spare
// room at its own place, which every bucket of the run uses again, so
// that no more of it is touched than its largest bucket needs.
void SortBuckets(TSortEntry* sorted, const std::vector<std::uint32_t>& starts, TSortEntry* spare,
                 const char* names, unsigned threads) {
    const std::vector<std::size_t> groups = BucketGroups(starts, threads);
    RunInParallel(groups.size() - 1, threads, [&](std::size_t group) {
        const std::size_t first = starts[groups[group]];
        TSortEntry* const room = spare + first;
        for (std::size_t bucket = groups[group]; bucket < groups[group + 1]; ++bucket)
            if (starts[bucket + 1] > starts[bucket])
                SortByKey(sorted + starts[bucket], sorted + starts[bucket + 1], room);
        const std::size_t last = starts[groups[group + 1]];
        ResolveTies(sorted + first, sorted + last, TSpellKey::kNameBytes, names, room);
    });
}

}  // namespace

TSortEntry SortEntryOf(int level, std::string_view name, std::uint32_t nameAt) {
    return {TSpellKey::Of(level, name),
            nameAt,
            static_cast<std::int8_t>(level),
            false,
            0,
            static_cast<std::uint8_t>(name.size())};
}

TSortEntry* SortSpellEntries(TSortEntry* begin, TSortEntry* end, TSortEntry* spare,
                             const char* names, unsigned threads) {
    constexpr std::size_t few = 4096;
    const auto count = static_cast<std::size_t>(end - begin);
    if (count > few && !std::is_sorted(begin, end, kByKey)) {
        // A shuffled file: first into buckets by level and the first name
        // byte, in one pass into the room after the entries, so that every
        // sort after it is small and stays in the cache.
        std::vector<std::uint32_t> starts(kSortBuckets + 1);
        for (const TSortEntry* entry = begin; entry != end; ++entry)
            ++starts[SortBucketOf(*entry) + 1];
        for (std::size_t bucket = 1; bucket < starts.size(); ++bucket)
            starts[bucket] += starts[bucket - 1];
        std::vector<std::uint32_t> fill(starts.begin(), starts.end() - 1);
        for (const TSortEntry* entry = begin; entry != end; ++entry)
            spare[fill[SortBucketOf(*entry)]++] = *entry;
        std::vector<std::uint32_t>().swap(fill);
        SortBuckets(spare, starts, begin, names, threads);
        return spare;
    }
    SortByKey(begin, end, spare);
    ResolveTies(begin, end, TSpellKey::kNameBytes, names, spare);
    return begin;
}

void SortBucketedEntries(TSortEntry* begin, const std::vector<std::uint32_t>& starts,
                         TSortEntry* spare, const char* names, unsigned threads) {
    SortBuckets(begin, starts, spare, names, threads);
}

std::vector<std::vector<std::uint32_t>> PlacesInBuckets(
    const std::vector<std::span<const TSortEntry>>& parts, std::vector<std::uint32_t>& starts,
    unsigned threads) {
    std::vector<std::vector<std::uint32_t>> places(parts.size());
    RunInParallel(parts.size(), threads, [&](std::size_t part) {
        places[part].assign(kSortBuckets, 0);
        for (const TSortEntry& entry : parts[part]) ++places[part][SortBucketOf(entry)];
    });
    starts.assign(kSortBuckets + 1, 0);
    std::uint32_t start = 0;
    for (std::size_t bucket = 0; bucket < kSortBuckets; ++bucket) {
        starts[bucket] = start;
        for (std::vector<std::uint32_t>& counts : places)
            start += std::exchange(counts[bucket], start);
    }
    starts[kSortBuckets] = start;
    return places;
}
