/*
 * Remembers the first line of a level and name in an open-addressed hash table, and compares names
 * whose keys are equal. Earlier probes from the hash until it meets the same spell, whose line it
 * returns, or an empty slot, which it fills and answers 0. The slot count stays a power of two, as
 * the masks need, and at most half the slots stay used, so a probe always ends.
 */
#include "spells/spell_key.h"

#include <algorithm>

#include "spells/spell_list.h"

int CompareBeyondKey(std::string_view a, std::string_view b) {
    // Equal keys: both names are shorter than the key and equal, or both
    // reach past it.
    const std::size_t skip = std::min({a.size(), b.size(), TSpellKey::kNameBytes});
    return CompareSpellNames(a.substr(skip), b.substr(skip));
}

TFirstSpellLines::TFirstSpellLines() : slots_(1024) {}

std::uint64_t TFirstSpellLines::Hash(const TSpellKey& key, std::string_view name) {
    std::uint64_t value = key.High * 0x9E3779B97F4A7C15ULL ^
                          (key.Low + 0x632BE59BD9B4E019ULL) * 0xC2B2AE3D27D4EB4FULL;
    // The folded rest of a long name, so that names with one long prefix
    // spread too.
    for (std::size_t at = TSpellKey::kNameBytes; at < name.size(); ++at) {
        // Folded, since names that differ only in case compare equal and must share a hash.
        value = (value ^ FoldAsciiUpper(static_cast<unsigned char>(name[at]))) * 0x100000001B3ULL;
    }
    return value ^ (value >> 29);
}

long TFirstSpellLines::Earlier(int level, std::string_view name, long line) {
    const std::uint64_t wanted = Hash(TSpellKey::Of(level, name), name);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = wanted & mask;; at = (at + 1) & mask) {
        TSlot& slot = slots_[at];
        if (slot.Name == nullptr) {
            slot = {wanted, names_.Add(name).data(), line, static_cast<std::uint8_t>(name.size()),
                    static_cast<std::int8_t>(level)};
            // The 513th name in 1024 slots makes 1026 and doubles the table; slot must not be used
            // after that, as its storage is gone.
            if (++used_ * 2 > slots_.size()) Grow(slots_.size() * 2);
            return 0;
        }
        if (slot.Hash == wanted && slot.Level == level &&
            CompareSpellNames(std::string_view(slot.Name, slot.NameSize), name) == 0)
            return slot.Line;
    }
}

void TFirstSpellLines::Grow(std::size_t slots) {
    std::vector<TSlot> old(slots);
    old.swap(slots_);
    const std::size_t mask = slots_.size() - 1;
    for (const TSlot& slot : old) {
        if (slot.Name == nullptr) continue;
        // Entries are distinct already, so the stored hash alone finds the place.
        std::size_t at = slot.Hash & mask;
        while (slots_[at].Name != nullptr) at = (at + 1) & mask;
        slots_[at] = slot;
    }
}
