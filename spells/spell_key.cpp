#include "spells/spell_key.h"

#include <algorithm>

#include "spells/spell_list.h"

int CompareBeyondKey(std::string_view A, std::string_view B) {
    // Equal keys: both names are shorter than the key and equal, or both
    // reach past it.
    const std::size_t Skip = std::min({A.size(), B.size(), TSpellKey::NameBytes});
    return CompareSpellNames(A.substr(Skip), B.substr(Skip));
}

TFirstSpellLines::TFirstSpellLines() : Slots_(1024) {}

std::uint64_t TFirstSpellLines::Hash(const TSpellKey& Key, std::string_view Name) {
    std::uint64_t Value = Key.High * 0x9E3779B97F4A7C15ULL ^
                          (Key.Low + 0x632BE59BD9B4E019ULL) * 0xC2B2AE3D27D4EB4FULL;
    // The folded rest of a long name, so that names with one long prefix
    // spread too.
    for (std::size_t At = TSpellKey::NameBytes; At < Name.size(); ++At) {
        Value = (Value ^ FoldAsciiUpper(static_cast<unsigned char>(Name[At]))) * 0x100000001B3ULL;
    }
    return Value ^ (Value >> 29);
}

long TFirstSpellLines::Earlier(int Level, std::string_view Name, long Line) {
    const std::uint64_t Wanted = Hash(TSpellKey::Of(Level, Name), Name);
    const std::size_t Mask = Slots_.size() - 1;
    for (std::size_t At = Wanted & Mask;; At = (At + 1) & Mask) {
        TSlot& Slot = Slots_[At];
        if (Slot.Name == nullptr) {
            Slot = {Wanted, Names_.Add(Name).data(), Line, static_cast<std::uint8_t>(Name.size()),
                    static_cast<std::int8_t>(Level)};
            if (++Used_ * 2 > Slots_.size()) Grow(Slots_.size() * 2);
            return 0;
        }
        if (Slot.Hash == Wanted && Slot.Level == Level &&
            CompareSpellNames(std::string_view(Slot.Name, Slot.NameSize), Name) == 0)
            return Slot.Line;
    }
}

void TFirstSpellLines::Grow(std::size_t Slots) {
    std::vector<TSlot> Old(Slots);
    Old.swap(Slots_);
    const std::size_t Mask = Slots_.size() - 1;
    for (const TSlot& Slot : Old) {
        if (Slot.Name == nullptr) continue;
        std::size_t At = Slot.Hash & Mask;
        while (Slots_[At].Name != nullptr) At = (At + 1) & Mask;
        Slots_[At] = Slot;
    }
}
