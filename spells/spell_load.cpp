#include "spells/spell_load.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

#include "spells/large_memory.h"

namespace {

static_assert(MaxTextLength <= 255, "a name's size fits an entry's byte");

constexpr std::size_t TypicalLine = 40;  // bytes of a file per spell, a guess that still grows

// A hash of a short text, read a word or two at a time and never past its
// ends: schools are a few letters, and one is hashed for every line.
std::uint64_t TextHash(std::string_view Text) {
    const char* const Bytes = Text.data();
    const std::size_t Size = Text.size();
    std::uint64_t First = 0;
    std::uint64_t Last = 0;
    if (Size >= 8) {
        std::memcpy(&First, Bytes, 8);
        std::memcpy(&Last, Bytes + Size - 8, 8);
        // The middle of a long text, a byte in eight.
        for (std::size_t At = 8; At + 8 < Size; At += 8)
            First = (First ^ static_cast<unsigned char>(Bytes[At])) * 0x100000001B3ULL;
    } else if (Size >= 4) {
        std::uint32_t Head = 0;
        std::uint32_t Tail = 0;
        std::memcpy(&Head, Bytes, 4);
        std::memcpy(&Tail, Bytes + Size - 4, 4);
        First = Head;
        Last = Tail;
    } else if (Size > 0) {
        First = static_cast<unsigned char>(Bytes[0]) |
                static_cast<std::uint64_t>(static_cast<unsigned char>(Bytes[Size / 2])) << 8 |
                static_cast<std::uint64_t>(static_cast<unsigned char>(Bytes[Size - 1])) << 16;
    }
    const std::uint64_t Value = (First + Size) * 0x9E3779B97F4A7C15ULL ^
                                (Last + 0x632BE59BD9B4E019ULL) * 0xC2B2AE3D27D4EB4FULL;
    return Value ^ (Value >> 29);
}

// The order of the load's sort: by key, then in file order. Names are
// stored in file order, so of equal spells the earlier line has the smaller
// offset and comes first.
constexpr auto ByKey = [](const auto& A, const auto& B) {
    if (!(A.Key == B.Key)) return A.Key < B.Key;
    return A.NameAt < B.NameAt;
};

}  // namespace

TSpellLoad::TEntries::~TEntries() { std::free(Block_); }

void TSpellLoad::TEntries::Reserve(std::size_t Count) {
    // Node At of the block covers entries 2 At and 2 At + 1: built from the
    // last, a node overwrites only entries already taken, and its own.
    static_assert(TSpellList::BuildNodeBytes() >= 2 * sizeof(TEntry),
                  "a node has the room of two entries");
    if (Count <= Capacity_) return;
    void* Grown = std::realloc(Block_, TSpellList::BuildBlockBytes(Count));
    if (Grown == nullptr) throw std::bad_alloc();
    Block_ = Grown;
    Data_ = reinterpret_cast<TEntry*>(static_cast<char*>(Grown) + TSpellList::BuildNodeAt(0));
    AdviseLargeBlock(static_cast<char*>(Grown) + TSpellList::BuildNodeAt(Capacity_),
                     (Count - Capacity_) * TSpellList::BuildNodeBytes());
    Capacity_ = Count;
}

void* TSpellLoad::TEntries::ReleaseAs(std::size_t Count) {
    void* Block = Block_;
    // A large block shrinks where it lies; should it move, the entries kept
    // move with it.
    if (Count < Capacity_)
        if (void* Smaller = std::realloc(Block, TSpellList::BuildBlockBytes(Count)))
            Block = Smaller;
    Block_ = nullptr;
    Data_ = nullptr;
    Size_ = 0;
    Capacity_ = 0;
    return Block;
}

void TSpellLoad::Expect(std::size_t FileSize) {
    constexpr std::size_t MostExpected = std::size_t{1} << 30;
    const std::size_t Bytes = std::min(FileSize, MostExpected);
    Entries_.Reserve(Bytes / TypicalLine);
    // A name and a school are most of a line.
    List_.Texts().ExpectGrowing(Bytes * 3 / 4);
}

std::uint32_t TSpellLoad::SchoolOffset(std::string_view School) {
    TTextStore& Texts = List_.Texts();
    // Past half full, schools are not shared any more: a file of many
    // distinct schools costs no more than one without sharing.
    if (SchoolsKept_ * 2 >= Schools_.size()) return Texts.AddGrowing(School);
    const std::uint64_t Hash = TextHash(School);
    const std::size_t Mask = Schools_.size() - 1;
    for (std::size_t At = Hash & Mask;; At = (At + 1) & Mask) {
        TSchool& Slot = Schools_[At];
        if (Slot.At == FreeSlot) {
            Slot = {Texts.AddGrowing(School), static_cast<std::uint32_t>(School.size()), Hash};
            ++SchoolsKept_;
            return Slot.At;
        }
        if (Slot.Hash == Hash && Slot.Size == School.size() &&
            (School.empty() ||
             std::memcmp(Texts.GrowingText(Slot.At).data(), School.data(), School.size()) == 0))
            return Slot.At;
    }
}

void TSpellLoad::Add(const TSpellFieldViews& Fields) {
    TTextStore& Texts = List_.Texts();
    const TSpellKey Key = TSpellKey::Of(Fields.Level, Fields.Name);
    if (InOrder_ && Entries_.size() != 0) {
        // Most master lists are kept sorted: while every spell follows the
        // one before, the texts compared are still in the cache, and the
        // load needs no sort at all.
        const TEntry& Last = Entries_.back();
        InOrder_ = Last.Key < Key ||
                   (Last.Key == Key && !Key.NameEnds() &&
                    CompareBeyondKey({Texts.GrowingText(Last.NameAt).data(), Last.NameSize},
                                     Fields.Name) < 0);
    }
    const std::uint32_t NameAt = Texts.AddGrowing(Fields.Name);
    const std::uint32_t SchoolAt = SchoolOffset(Fields.School);
    Entries_.Add({Key, NameAt, SchoolAt, Fields.Page, Fields.BookCode, Fields.Common,
                  static_cast<std::int8_t>(Fields.Level), false, 0,
                  static_cast<std::uint8_t>(Fields.Name.size())});
}

int TSpellLoad::FirstDifferentBit(const TEntry* Begin, const TEntry* End) {
    std::uint64_t High = 0;
    std::uint64_t Low = 0;
    for (const TEntry* Entry = Begin; Entry != End; ++Entry) {
        High |= Entry->Key.High ^ Begin->Key.High;
        Low |= Entry->Key.Low ^ Begin->Key.Low;
    }
    if (High != 0) return __builtin_clzll(High);
    if (Low != 0) return 64 + __builtin_clzll(Low);
    return -1;
}

void TSpellLoad::SplitAt(TEntry* Begin, TEntry* End, int Bit, TEntry* Spare) {
    constexpr int DigitBits = 8;
    const auto Digit = [Bit](const TSpellKey& Key) {
        const unsigned __int128 Whole = static_cast<unsigned __int128>(Key.High) << 64 | Key.Low;
        return static_cast<std::size_t>((Whole << Bit) >> (128 - DigitBits));
    };
    const auto Count = static_cast<std::size_t>(End - Begin);
    // Counts, then where each part starts, then (after the scatter) where
    // it ends; the scatter keeps the order within a part.
    std::array<std::uint32_t, std::size_t{1} << DigitBits> Ends{};
    for (const TEntry* Entry = Begin; Entry != End; ++Entry) ++Ends[Digit(Entry->Key)];
    std::uint32_t Start = 0;
    for (std::uint32_t& At : Ends) At = std::exchange(Start, Start + At);
    for (const TEntry* Entry = Begin; Entry != End; ++Entry)
        Spare[Ends[Digit(Entry->Key)]++] = *Entry;
    std::copy(Spare, Spare + Count, Begin);
    std::uint32_t PartStart = 0;
    for (const std::uint32_t PartEnd : Ends) {
        if (PartEnd > PartStart) SortByKey(Begin + PartStart, Begin + PartEnd, Spare);
        PartStart = PartEnd;
    }
}

void TSpellLoad::SortByKey(TEntry* Begin, TEntry* End, TEntry* Spare) {
    // Many entries are split by the first bits in which their keys differ,
    // so that the work grows with their number and not faster; a few are
    // sorted by comparing.
    constexpr std::ptrdiff_t FewToSplit = 64;
    if (std::is_sorted(Begin, End, ByKey)) return;
    const int Bit = End - Begin > FewToSplit ? FirstDifferentBit(Begin, End) : -1;
    if (Bit >= 0)
        SplitAt(Begin, End, Bit, Spare);
    else
        std::sort(Begin, End, ByKey);
}

void TSpellLoad::ResolveTies(TEntry* Begin, TEntry* End, std::size_t Covered, const char* Base,
                             TEntry* Spare) {
    constexpr std::uint8_t NotTied = 0;
    constexpr std::uint8_t FirstTied = 1;
    constexpr std::uint8_t MoreTied = 2;
    bool AnyTied = false;
    for (TEntry* Run = Begin; Run != End;) {
        TEntry* RunEnd = Run + 1;
        while (RunEnd != End && RunEnd->Key == Run->Key) ++RunEnd;
        const bool Ended = Run->Key.NameEnds();
        const bool Tied = !Ended && RunEnd - Run > 1;
        for (TEntry* Entry = Run; Entry != RunEnd; ++Entry) {
            // The same level and the same name: the first line wins.
            Entry->Repeat = Entry->Repeat || (Ended && Entry != Run);
            Entry->Tied = !Tied ? NotTied : Entry == Run ? FirstTied : MoreTied;
        }
        AnyTied = AnyTied || Tied;
        Run = RunEnd;
    }
    if (!AnyTied) return;
    // The next bytes of every tied name, fetched well ahead: the names lie
    // in file order, the entries in list order.
    constexpr std::ptrdiff_t Ahead = 16;
    for (TEntry* Entry = Begin; Entry != End; ++Entry) {
        if (End - Entry > Ahead && Entry[Ahead].Tied != NotTied)
            __builtin_prefetch(Base + Entry[Ahead].NameAt + Covered);
        if (Entry->Tied != NotTied)
            Entry->Key = TSpellKey::Beyond({Base + Entry->NameAt, Entry->NameSize}, Covered);
    }
    for (TEntry* Run = Begin; Run != End;) {
        if (Run->Tied != FirstTied) {
            ++Run;
            continue;
        }
        TEntry* RunEnd = Run + 1;
        while (RunEnd != End && RunEnd->Tied == MoreTied) ++RunEnd;
        SortByKey(Run, RunEnd, Spare);
        ResolveTies(Run, RunEnd, Covered + 16, Base, Spare);
        Run = RunEnd;
    }
}

TSpellLoad::TEntry* TSpellLoad::SortAll(const char* Base) {
    constexpr std::size_t Few = 4096;
    TEntry* const All = Entries_.begin();
    TEntry* const End = Entries_.end();
    TEntry* Sorted = All;
    TEntry* Spare = Entries_.Spare();
    if (Entries_.size() > Few && !std::is_sorted(All, End, ByKey)) {
        // A shuffled file: first into buckets by level and the first name
        // byte, in one pass into the room after the entries, so that every
        // sort after it is small and stays in the cache.
        constexpr int BucketBits = 16;
        constexpr int Shift = 64 - BucketBits;
        std::vector<std::uint32_t> Starts((std::size_t{1} << BucketBits) + 1);
        for (const TEntry* Entry = All; Entry != End; ++Entry)
            ++Starts[(Entry->Key.High >> Shift) + 1];
        for (std::size_t Bucket = 1; Bucket < Starts.size(); ++Bucket)
            Starts[Bucket] += Starts[Bucket - 1];
        std::vector<std::uint32_t> Fill(Starts.begin(), Starts.end() - 1);
        for (const TEntry* Entry = All; Entry != End; ++Entry)
            Spare[Fill[Entry->Key.High >> Shift]++] = *Entry;
        std::vector<std::uint32_t>().swap(Fill);
        std::swap(Sorted, Spare);
        for (std::size_t Bucket = 0; Bucket + 1 < Starts.size(); ++Bucket)
            if (Starts[Bucket + 1] > Starts[Bucket])
                SortByKey(Sorted + Starts[Bucket], Sorted + Starts[Bucket + 1], Spare);
    } else {
        SortByKey(All, End, Spare);
    }
    // Equal keys never span two buckets: the ties are resolved in one pass
    // over all, which fetches the names far enough ahead.
    ResolveTies(Sorted, Sorted + Entries_.size(), TSpellKey::NameBytes, Base, Spare);
    return Sorted;
}

void TSpellLoad::Finish() {
    const char* const Base = List_.Texts().Settle();
    TEntry* const All = Entries_.begin();
    std::size_t Kept = Entries_.size();
    if (!InOrder_) {
        // The spells kept, in list order, at the front.
        const TEntry* const Sorted = SortAll(Base);
        Kept = 0;
        for (std::size_t At = 0; At < Entries_.size(); ++At)
            if (!Sorted[At].Repeat) All[Kept++] = Sorted[At];
    }
    void* const Block = Entries_.ReleaseAs(Kept);
    if (Kept == 0) {
        std::free(Block);
        return;
    }
    const auto* const Entries =
        reinterpret_cast<const TEntry*>(static_cast<char*>(Block) + TSpellList::BuildNodeAt(0));
    List_.BuildInBlock(
        Block, Kept, [Entries](std::size_t At) { return Entries[At]; },
        [Base](const TEntry& Entry, void* Storage) {
            return new (Storage) TSpell(
                TSpell::TBorrowed{}, Entry.Level, TTextStore::At(Base, Entry.NameAt),
                Entry.BookCode, Entry.Page, Entry.Common, TTextStore::At(Base, Entry.SchoolAt));
        });
}
