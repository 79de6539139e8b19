#include "spells/spell_load.h"

#include <algorithm>

namespace {

constexpr std::size_t TypicalLine = 40;  // bytes of a file per spell, a guess that still grows

std::uint64_t TextHash(std::string_view Text)
{
    std::uint64_t Value = 0xCBF29CE484222325ULL;
    for (const char Byte : Text)
        Value = (Value ^ static_cast<unsigned char>(Byte)) * 0x100000001B3ULL;
    return Value;
}

}  // namespace

void TSpellLoad::Expect(std::size_t FileSize)
{
    constexpr std::size_t MostExpected = std::size_t{1} << 30;
    const std::size_t Bytes = std::min(FileSize, MostExpected);
    Entries_.reserve(Bytes / TypicalLine);
    // A name and a school are most of a line.
    List_.Texts().ExpectGrowing(Bytes * 3 / 4);
}

std::uint32_t TSpellLoad::SchoolOffset(std::string_view School)
{
    TTextStore& Texts = List_.Texts();
    // Past half full, schools are not shared any more: a file of many
    // distinct schools costs no more than one without sharing.
    if (SchoolsKept_ * 2 >= Schools_.size())
        return Texts.AddGrowing(School);
    const std::uint64_t Hash = TextHash(School);
    const std::size_t Mask = Schools_.size() - 1;
    for (std::size_t At = Hash & Mask;; At = (At + 1) & Mask) {
        TSchool& Slot = Schools_[At];
        if (Slot.At == 0) {
            Slot = {Texts.AddGrowing(School), Hash};
            ++SchoolsKept_;
            return Slot.At;
        }
        if (Slot.Hash == Hash && Texts.GrowingText(Slot.At) == School)
            return Slot.At;
    }
}

void TSpellLoad::Add(const TSpellFieldViews& Fields)
{
    TTextStore& Texts = List_.Texts();
    const std::uint32_t NameAt = Texts.AddGrowing(Fields.Name);
    const std::uint32_t SchoolAt = SchoolOffset(Fields.School);
    Entries_.push_back({TSpellKey::Of(Fields.Level, Fields.Name), NameAt, SchoolAt, Fields.Page, Fields.BookCode,
                        Fields.Common, false});
}

void TSpellLoad::Finish()
{
    const char* const Base = List_.Texts().Settle();
    const auto NameOf = [Base](const TEntry& Entry) { return TTextStore::At(Base, Entry.NameAt).view(); };
    // Names are stored in file order, so of equal spells the earlier line
    // has the smaller offset.
    const auto Before = [&NameOf](const TEntry& A, const TEntry& B) {
        if (!(A.Key == B.Key))
            return A.Key < B.Key;
        const int Names = CompareBeyondKey(NameOf(A), NameOf(B));
        if (Names != 0)
            return Names < 0;
        return A.NameAt < B.NameAt;
    };
    if (!std::is_sorted(Entries_.begin(), Entries_.end(), Before))
        std::sort(Entries_.begin(), Entries_.end(), Before);
    std::size_t Kept = 0;
    for (std::size_t At = 0; At < Entries_.size(); ++At) {
        TEntry& Entry = Entries_[At];
        Entry.Repeat = At > 0 && Entries_[At - 1].Key == Entry.Key &&
                       CompareBeyondKey(NameOf(Entries_[At - 1]), NameOf(Entry)) == 0;
        Kept += Entry.Repeat ? 0 : 1;
    }
    std::size_t Next = 0;
    List_.BuildInOrder(Kept, [&](std::size_t, void* Storage) {
        while (Entries_[Next].Repeat)
            ++Next;
        const TEntry& Entry = Entries_[Next++];
        const auto Level = static_cast<std::int16_t>(Entry.Key.High >> 56);
        return new (Storage) TSpell(TSpell::TBorrowed{}, Level, TTextStore::At(Base, Entry.NameAt), Entry.BookCode,
                                    Entry.Page, Entry.Common, TTextStore::At(Base, Entry.SchoolAt));
    });
    std::vector<TEntry>().swap(Entries_);
}
