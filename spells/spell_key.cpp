#include "spells/spell_key.h"

#include <algorithm>

#include "spells/spell_list.h"

int CompareBeyondKey(std::string_view A, std::string_view B)
{
    // Equal keys: both names are shorter than the key and equal, or both
    // reach past it.
    const std::size_t Skip = std::min({A.size(), B.size(), TSpellKey::NameBytes});
    return CompareSpellNames(A.substr(Skip), B.substr(Skip));
}

TFirstSpellLines::TFirstSpellLines() : Slots_(1024) {}

std::uint64_t TFirstSpellLines::Hash(const TSpellKey& Key, std::string_view Name)
{
    std::uint64_t Value = Key.High * 0x9E3779B97F4A7C15ULL ^ (Key.Low + 0x632BE59BD9B4E019ULL) * 0xC2B2AE3D27D4EB4FULL;
    // The folded rest of a long name, so that names with one long prefix
    // spread too.
    for (std::size_t At = TSpellKey::NameBytes; At < Name.size(); ++At) {
        auto Byte = static_cast<unsigned char>(Name[At]);
        if (Byte >= 'a' && Byte <= 'z')
            Byte = static_cast<unsigned char>(Byte - ('a' - 'A'));
        Value = (Value ^ Byte) * 0x100000001B3ULL;
    }
    return Value ^ (Value >> 29);
}

long TFirstSpellLines::Earlier(int Level, std::string_view Name, long Line)
{
    const TSpellKey Key = TSpellKey::Of(Level, Name);
    const std::size_t Mask = Slots_.size() - 1;
    for (std::size_t At = Hash(Key, Name) & Mask;; At = (At + 1) & Mask) {
        TSlot& Slot = Slots_[At];
        if (Slot.Name == nullptr) {
            Slot = {Key, Names_.Add(Name).data(), Line};
            if (++Used_ * 2 > Slots_.size())
                Grow();
            return 0;
        }
        if (Slot.Key == Key && CompareBeyondKey(TSpellText(Slot.Name), Name) == 0)
            return Slot.Line;
    }
}

void TFirstSpellLines::Grow()
{
    std::vector<TSlot> Old(Slots_.size() * 2);
    Old.swap(Slots_);
    const std::size_t Mask = Slots_.size() - 1;
    for (const TSlot& Slot : Old) {
        if (Slot.Name == nullptr)
            continue;
        std::size_t At = Hash(Slot.Key, TSpellText(Slot.Name)) & Mask;
        while (Slots_[At].Name != nullptr)
            At = (At + 1) & Mask;
        Slots_[At] = Slot;
    }
}
