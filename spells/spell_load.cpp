#include "spells/spell_load.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

#include "spells/large_memory.h"

namespace {

static_assert(kMaxTextLength <= 255, "a name's size fits an entry's byte");

constexpr std::size_t kTypicalLine = 40;  // bytes of a file per spell, a guess that still grows

// A hash of a short text, read a word or two at a time and never past its
// ends: schools are a few letters, and one is hashed for every line.
std::uint64_t TextHash(std::string_view text) {
    const char* const bytes = text.data();
    const std::size_t size = text.size();
    std::uint64_t first = 0;
    std::uint64_t last = 0;
    if (size >= 8) {
        std::memcpy(&first, bytes, 8);
        std::memcpy(&last, bytes + size - 8, 8);
        // The middle of a long text, a byte in eight.
        for (std::size_t at = 8; at + 8 < size; at += 8)
            first = (first ^ static_cast<unsigned char>(bytes[at])) * 0x100000001B3ULL;
    } else if (size >= 4) {
        std::uint32_t head = 0;
        std::uint32_t tail = 0;
        std::memcpy(&head, bytes, 4);
        std::memcpy(&tail, bytes + size - 4, 4);
        first = head;
        last = tail;
    } else if (size > 0) {
        first = static_cast<unsigned char>(bytes[0]) |
                static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[size / 2])) << 8 |
                static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[size - 1])) << 16;
    }
    const std::uint64_t value = (first + size) * 0x9E3779B97F4A7C15ULL ^
                                (last + 0x632BE59BD9B4E019ULL) * 0xC2B2AE3D27D4EB4FULL;
    return value ^ (value >> 29);
}

// The order of the load's sort: by key, then in file order. Names are
// stored in file order, so of equal spells the earlier line has the smaller
// offset and comes first.
constexpr auto kByKey = [](const auto& a, const auto& b) {
    if (!(a.Key == b.Key)) return a.Key < b.Key;
    return a.NameAt < b.NameAt;
};

}  // namespace

TSpellLoad::TEntries::~TEntries() { std::free(block_); }

void TSpellLoad::TEntries::Reserve(std::size_t count) {
    // Node At of the block covers entries 2 At and 2 At + 1: built from the
    // last, a node overwrites only entries already taken, and its own.
    static_assert(TSpellList::BuildNodeBytes() >= 2 * sizeof(TEntry),
                  "a node has the room of two entries");
    if (count <= capacity_) return;
    void* grown = std::realloc(block_, TSpellList::BuildBlockBytes(count));
    if (grown == nullptr) throw std::bad_alloc();
    block_ = grown;
    data_ = reinterpret_cast<TEntry*>(static_cast<char*>(grown) + TSpellList::BuildNodeAt(0));
    AdviseLargeBlock(static_cast<char*>(grown) + TSpellList::BuildNodeAt(capacity_),
                     (count - capacity_) * TSpellList::BuildNodeBytes());
    capacity_ = count;
}

void* TSpellLoad::TEntries::ReleaseAs(std::size_t count) {
    void* block = block_;
    // A large block shrinks where it lies; should it move, the entries kept
    // move with it.
    if (count < capacity_)
        if (void* smaller = std::realloc(block, TSpellList::BuildBlockBytes(count)))
            block = smaller;
    block_ = nullptr;
    data_ = nullptr;
    size_ = 0;
    capacity_ = 0;
    return block;
}

void TSpellLoad::Expect(std::size_t fileSize) {
    constexpr std::size_t mostExpected = std::size_t{1} << 30;
    const std::size_t bytes = std::min(fileSize, mostExpected);
    entries_.Reserve(bytes / kTypicalLine);
    // A name and a school are most of a line.
    list_.Texts().ExpectGrowing(bytes * 3 / 4);
}

std::uint32_t TSpellLoad::SchoolOffset(std::string_view school) {
    TTextStore& texts = list_.Texts();
    // Past half full, schools are not shared any more: a file of many
    // distinct schools costs no more than one without sharing.
    if (schoolsKept_ * 2 >= schools_.size()) return texts.AddGrowing(school);
    const std::uint64_t hash = TextHash(school);
    const std::size_t mask = schools_.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        TSchool& slot = schools_[at];
        if (slot.At == kFreeSlot) {
            slot = {texts.AddGrowing(school), static_cast<std::uint32_t>(school.size()), hash};
            ++schoolsKept_;
            return slot.At;
        }
        if (slot.Hash == hash && slot.Size == school.size() &&
            (school.empty() ||
             std::memcmp(texts.GrowingText(slot.At).data(), school.data(), school.size()) == 0))
            return slot.At;
    }
}

void TSpellLoad::Add(const TSpellFieldViews& fields) {
    TTextStore& texts = list_.Texts();
    const TSpellKey key = TSpellKey::Of(fields.Level, fields.Name);
    if (inOrder_ && entries_.size() != 0) {
        // Most master lists are kept sorted: while every spell follows the
        // one before, the texts compared are still in the cache, and the
        // load needs no sort at all.
        const TEntry& last = entries_.back();
        inOrder_ = last.Key < key ||
                   (last.Key == key && !key.NameEnds() &&
                    CompareBeyondKey({texts.GrowingText(last.NameAt).data(), last.NameSize},
                                     fields.Name) < 0);
    }
    const std::uint32_t nameAt = texts.AddGrowing(fields.Name);
    const std::uint32_t schoolAt = SchoolOffset(fields.School);
    entries_.Add({key, nameAt, schoolAt, fields.Page, fields.BookCode, fields.Common,
                  static_cast<std::int8_t>(fields.Level), false, 0,
                  static_cast<std::uint8_t>(fields.Name.size())});
}

int TSpellLoad::FirstDifferentBit(const TEntry* begin, const TEntry* end) {
    std::uint64_t high = 0;
    std::uint64_t low = 0;
    for (const TEntry* entry = begin; entry != end; ++entry) {
        high |= entry->Key.High ^ begin->Key.High;
        low |= entry->Key.Low ^ begin->Key.Low;
    }
    if (high != 0) return __builtin_clzll(high);
    if (low != 0) return 64 + __builtin_clzll(low);
    return -1;
}

void TSpellLoad::SplitAt(TEntry* begin, TEntry* end, int bit, TEntry* spare) {
    constexpr int digitBits = 8;
    const auto digit = [bit](const TSpellKey& key) {
        const unsigned __int128 whole = static_cast<unsigned __int128>(key.High) << 64 | key.Low;
        return static_cast<std::size_t>((whole << bit) >> (128 - digitBits));
    };
    const auto count = static_cast<std::size_t>(end - begin);
    // Counts, then where each part starts, then (after the scatter) where
    // it ends; the scatter keeps the order within a part.
    std::array<std::uint32_t, std::size_t{1} << digitBits> ends{};
    for (const TEntry* entry = begin; entry != end; ++entry) ++ends[digit(entry->Key)];
    std::uint32_t start = 0;
    for (std::uint32_t& at : ends) at = std::exchange(start, start + at);
    for (const TEntry* entry = begin; entry != end; ++entry)
        spare[ends[digit(entry->Key)]++] = *entry;
    std::copy(spare, spare + count, begin);
    std::uint32_t partStart = 0;
    for (const std::uint32_t partEnd : ends) {
        if (partEnd > partStart) SortByKey(begin + partStart, begin + partEnd, spare);
        partStart = partEnd;
    }
}

void TSpellLoad::SortByKey(TEntry* begin, TEntry* end, TEntry* spare) {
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

void TSpellLoad::ResolveTies(TEntry* begin, TEntry* end, std::size_t covered, const char* base,
                             TEntry* spare) {
    constexpr std::uint8_t notTied = 0;
    constexpr std::uint8_t firstTied = 1;
    constexpr std::uint8_t moreTied = 2;
    bool anyTied = false;
    for (TEntry* run = begin; run != end;) {
        TEntry* runEnd = run + 1;
        while (runEnd != end && runEnd->Key == run->Key) ++runEnd;
        const bool ended = run->Key.NameEnds();
        const bool tied = !ended && runEnd - run > 1;
        for (TEntry* entry = run; entry != runEnd; ++entry) {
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
    for (TEntry* entry = begin; entry != end; ++entry) {
        if (end - entry > ahead && entry[ahead].Tied != notTied)
            __builtin_prefetch(base + entry[ahead].NameAt + covered);
        if (entry->Tied != notTied)
            entry->Key = TSpellKey::Beyond({base + entry->NameAt, entry->NameSize}, covered);
    }
    for (TEntry* run = begin; run != end;) {
        if (run->Tied != firstTied) {
            ++run;
            continue;
        }
        TEntry* runEnd = run + 1;
        while (runEnd != end && runEnd->Tied == moreTied) ++runEnd;
        SortByKey(run, runEnd, spare);
        ResolveTies(run, runEnd, covered + 16, base, spare);
        run = runEnd;
    }
}

TSpellLoad::TEntry* TSpellLoad::SortAll(const char* base) {
    constexpr std::size_t few = 4096;
    TEntry* const all = entries_.begin();
    TEntry* const end = entries_.end();
    TEntry* sorted = all;
    TEntry* spare = entries_.Spare();
    if (entries_.size() > few && !std::is_sorted(all, end, kByKey)) {
        // A shuffled file: first into buckets by level and the first name
        // byte, in one pass into the room after the entries, so that every
        // sort after it is small and stays in the cache.
        constexpr int bucketBits = 16;
        constexpr int shift = 64 - bucketBits;
        std::vector<std::uint32_t> starts((std::size_t{1} << bucketBits) + 1);
        for (const TEntry* entry = all; entry != end; ++entry)
            ++starts[(entry->Key.High >> shift) + 1];
        for (std::size_t bucket = 1; bucket < starts.size(); ++bucket)
            starts[bucket] += starts[bucket - 1];
        std::vector<std::uint32_t> fill(starts.begin(), starts.end() - 1);
        for (const TEntry* entry = all; entry != end; ++entry)
            spare[fill[entry->Key.High >> shift]++] = *entry;
        std::vector<std::uint32_t>().swap(fill);
        std::swap(sorted, spare);
        for (std::size_t bucket = 0; bucket + 1 < starts.size(); ++bucket)
            if (starts[bucket + 1] > starts[bucket])
                SortByKey(sorted + starts[bucket], sorted + starts[bucket + 1], spare);
    } else {
        SortByKey(all, end, spare);
    }
    // Equal keys never span two buckets: the ties are resolved in one pass
    // over all, which fetches the names far enough ahead.
    ResolveTies(sorted, sorted + entries_.size(), TSpellKey::kNameBytes, base, spare);
    return sorted;
}

void TSpellLoad::Finish() {
    const char* const base = list_.Texts().Settle();
    TEntry* const all = entries_.begin();
    std::size_t kept = entries_.size();
    if (!inOrder_) {
        // The spells kept, in list order, at the front.
        const TEntry* const sorted = SortAll(base);
        kept = 0;
        for (std::size_t at = 0; at < entries_.size(); ++at)
            if (!sorted[at].Repeat) all[kept++] = sorted[at];
    }
    void* const block = entries_.ReleaseAs(kept);
    if (kept == 0) {
        std::free(block);
        return;
    }
    const auto* const entries =
        reinterpret_cast<const TEntry*>(static_cast<char*>(block) + TSpellList::BuildNodeAt(0));
    list_.BuildInBlock(
        block, kept, [entries](std::size_t at) { return entries[at]; },
        [base](const TEntry& entry, void* storage) {
            return new (storage) TSpell(
                TSpell::TBorrowed{}, entry.Level, TTextStore::At(base, entry.NameAt),
                entry.BookCode, entry.Page, entry.Common, TTextStore::At(base, entry.SchoolAt));
        });
}
