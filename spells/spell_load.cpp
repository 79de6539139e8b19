#include "spells/spell_load.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#include "spells/large_memory.h"

namespace {

constexpr std::size_t TypicalLine = 40;  // bytes of a file per spell, a guess that still grows

std::uint64_t TextHash(std::string_view Text) {
    std::uint64_t Value = 0xCBF29CE484222325ULL;
    for (const char Byte : Text)
        Value = (Value ^ static_cast<unsigned char>(Byte)) * 0x100000001B3ULL;
    return Value;
}

// The order of the load's sort: by key, then in file order. Names are
// stored in file order, so of equal spells the earlier line has the smaller
// offset and comes first.
constexpr auto ByKey = [](const auto& A, const auto& B) {
    if (!(A.Key == B.Key)) return A.Key < B.Key;
    return A.NameAt < B.NameAt;
};

}  // namespace

TSpellLoad::TEntries::~TEntries() { std::free(Data_); }

void TSpellLoad::TEntries::Reserve(std::size_t Count) {
    if (Count <= Capacity_) return;
    void* Grown = std::realloc(Data_, Count * sizeof(TEntry));
    if (Grown == nullptr) throw std::bad_alloc();
    Data_ = static_cast<TEntry*>(Grown);
    AdviseLargeBlock(Data_ + Capacity_, (Count - Capacity_) * sizeof(TEntry));
    Capacity_ = Count;
}

void TSpellLoad::TEntries::ShrinkTo(std::size_t Count) {
    Size_ = std::min(Size_, Count);
    if (Count == 0) {
        std::free(Data_);
        Data_ = nullptr;
        Capacity_ = 0;
        return;
    }
    // A large block shrinks where it lies; should it move, the entries kept
    // move with it.
    if (void* Smaller = std::realloc(Data_, Count * sizeof(TEntry))) {
        Data_ = static_cast<TEntry*>(Smaller);
        Capacity_ = Count;
    }
}

void TSpellLoad::TEntries::Swap(TEntries& Other) {
    std::swap(Data_, Other.Data_);
    std::swap(Size_, Other.Size_);
    std::swap(Capacity_, Other.Capacity_);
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
            Slot = {Texts.AddGrowing(School), Hash};
            ++SchoolsKept_;
            return Slot.At;
        }
        if (Slot.Hash == Hash && Texts.GrowingText(Slot.At) == School) return Slot.At;
    }
}

void TSpellLoad::Add(const TSpellFieldViews& Fields) {
    TTextStore& Texts = List_.Texts();
    const std::uint32_t NameAt = Texts.AddGrowing(Fields.Name);
    const std::uint32_t SchoolAt = SchoolOffset(Fields.School);
    Entries_.Add({TSpellKey::Of(Fields.Level, Fields.Name), NameAt, SchoolAt, Fields.Page,
                  Fields.BookCode, Fields.Common, static_cast<std::int8_t>(Fields.Level), false,
                  0});
}

void TSpellLoad::SortFrom(TEntry* Begin, TEntry* End, std::size_t Covered, const char* Base) {
    constexpr std::uint8_t NotTied = 0;
    constexpr std::uint8_t FirstTied = 1;
    constexpr std::uint8_t MoreTied = 2;
    if (!std::is_sorted(Begin, End, ByKey)) std::sort(Begin, End, ByKey);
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
    constexpr std::ptrdiff_t Ahead = 12;
    for (TEntry* Entry = Begin; Entry != End; ++Entry) {
        if (End - Entry > Ahead && Entry[Ahead].Tied != NotTied)
            __builtin_prefetch(Base + Entry[Ahead].NameAt + Covered);
        if (Entry->Tied != NotTied)
            Entry->Key = TSpellKey::Beyond(TTextStore::At(Base, Entry->NameAt).view(), Covered);
    }
    for (TEntry* Run = Begin; Run != End;) {
        if (Run->Tied != FirstTied) {
            ++Run;
            continue;
        }
        TEntry* RunEnd = Run + 1;
        while (RunEnd != End && RunEnd->Tied == MoreTied) ++RunEnd;
        SortFrom(Run, RunEnd, Covered + 16, Base);
        Run = RunEnd;
    }
}

void TSpellLoad::SortAll(const char* Base) {
    constexpr std::size_t Few = 4096;
    if (Entries_.size() > Few && !std::is_sorted(Entries_.begin(), Entries_.end(), ByKey)) {
        // A shuffled file: first into buckets by level and the first two
        // name bytes, in one pass, so that every sort after it is small and
        // stays in the cache.
        constexpr int BucketBits = 16;
        constexpr int Shift = 64 - BucketBits;
        std::vector<std::uint32_t> Starts((std::size_t{1} << BucketBits) + 1);
        for (const TEntry& Entry : Entries_) ++Starts[(Entry.Key.High >> Shift) + 1];
        for (std::size_t Bucket = 1; Bucket < Starts.size(); ++Bucket)
            Starts[Bucket] += Starts[Bucket - 1];
        TEntries Bucketed;
        Bucketed.Resize(Entries_.size());  // every entry is put in place below
        std::vector<std::uint32_t> Fill(Starts.begin(), Starts.end() - 1);
        for (const TEntry& Entry : Entries_) Bucketed[Fill[Entry.Key.High >> Shift]++] = Entry;
        Entries_.Swap(Bucketed);
        Bucketed.ShrinkTo(0);
        std::vector<std::uint32_t>().swap(Fill);
        TEntry* const All = Entries_.begin();
        for (std::size_t Bucket = 0; Bucket + 1 < Starts.size(); ++Bucket)
            if (Starts[Bucket + 1] > Starts[Bucket])
                SortFrom(All + Starts[Bucket], All + Starts[Bucket + 1], TSpellKey::NameBytes,
                         Base);
        return;
    }
    SortFrom(Entries_.begin(), Entries_.end(), TSpellKey::NameBytes, Base);
}

void TSpellLoad::Finish() {
    const char* const Base = List_.Texts().Settle();
    SortAll(Base);
    // The spells kept, in list order, at the front.
    std::size_t Kept = 0;
    for (const TEntry& Entry : Entries_)
        if (!Entry.Repeat) Entries_[Kept++] = Entry;
    Entries_.ShrinkTo(Kept);
    // Built from the last spell back, the entries' block giving its end
    // back a step at a time: the nodes grow as the entries go, and the
    // load's memory never holds both whole.
    constexpr std::size_t Step = (std::size_t{1} << 20) / sizeof(TEntry);
    List_.BuildInOrder(Kept, [&](std::size_t At, void* Storage) {
        const TEntry Entry = Entries_[At];
        if (At % Step == 0) Entries_.ShrinkTo(At);
        return new (Storage)
            TSpell(TSpell::TBorrowed{}, Entry.Level, TTextStore::At(Base, Entry.NameAt),
                   Entry.BookCode, Entry.Page, Entry.Common, TTextStore::At(Base, Entry.SchoolAt));
    });
    Entries_.ShrinkTo(0);
}
