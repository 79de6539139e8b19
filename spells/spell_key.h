#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "spells/text_store.h"

// The order of CompareSpells in 16 bytes: the level, then the first 15
// bytes of the name with a-z folded to upper case, big-endian and zero
// padded, so that comparing keys as numbers compares level and names as
// far as the keys reach. Two names whose keys are equal agree (folded) in
// their first 15 bytes and are both at least that long.
struct TSpellKey {
    std::uint64_t High;
    std::uint64_t Low;

    static constexpr std::size_t kNameBytes = 15;

    // Level 1..9; Name without a zero byte.
    static TSpellKey Of(int level, std::string_view name) {
        unsigned char bytes[16] = {};
        bytes[0] = static_cast<unsigned char>(level);
        std::memcpy(bytes + 1, name.data(), name.size() < kNameBytes ? name.size() : kNameBytes);
        return Folded(bytes);
    }

    // The 16 name bytes from From on, folded: the key that orders names
    // whose keys so far were equal.
    static TSpellKey Beyond(std::string_view name, std::size_t from) {
        unsigned char bytes[16] = {};
        if (from < name.size())
            std::memcpy(bytes, name.data() + from,
                        name.size() - from < 16 ? name.size() - from : 16);
        return Folded(bytes);
    }
    // Whether the names of this key end within it (its last byte is padding).
    bool NameEnds() const { return (Low & 0xFF) == 0; }

    friend bool operator==(const TSpellKey& a, const TSpellKey& b) {
        return a.High == b.High && a.Low == b.Low;
    }
    friend bool operator<(const TSpellKey& a, const TSpellKey& b) {
        return a.High != b.High ? a.High < b.High : a.Low < b.Low;
    }

private:
    // The key of 16 bytes in order, folded.
    static TSpellKey Folded(const unsigned char (&bytes)[16]) {
        std::uint64_t words[2];
        std::memcpy(words, bytes, sizeof words);
        return {__builtin_bswap64(FoldWord(words[0])), __builtin_bswap64(FoldWord(words[1]))};
    }
    // a-z to A-Z in each byte of a word, every other byte unchanged. The
    // level byte (1..9) is no letter.
    static std::uint64_t FoldWord(std::uint64_t word) {
        constexpr std::uint64_t ones = 0x0101010101010101ULL;
        constexpr std::uint64_t highs = 0x8080808080808080ULL;
        const std::uint64_t low7 = word & ~highs;
        const std::uint64_t atLeastA = low7 + ones * (0x80 - 'a');
        const std::uint64_t aboveZ = low7 + ones * (0x80 - 'z' - 1);
        const std::uint64_t letters = atLeastA & ~aboveZ & ~word & highs;
        return word ^ (letters >> 2);
    }
};

// CompareSpells for two spells of equal keys: the names beyond the key.
int CompareBeyondKey(std::string_view a, std::string_view b);

// The first line of each spell seen so far, by CompareSpells equality:
// which earlier line a spell repeats, told at once, as a file is read line
// by line. Keeps a copy of each first name and nothing of the lines.
class TFirstSpellLines {
public:
    TFirstSpellLines();
    // The line of an earlier equal spell, or 0; then the spell is kept as
    // the first of its kind, at Line (counted from 1). Level 1..9; Name of
    // at most 255 bytes without a zero byte.
    long Earlier(int level, std::string_view name, long line);

private:
    struct TSlot {
        std::uint64_t Hash;  // of the key and the folded rest of the name
        const char* Name;    // nil for a free slot
        long Line;
        std::uint8_t NameSize;
        std::int8_t Level;
    };
    static std::uint64_t Hash(const TSpellKey& key, std::string_view name);
    void Grow(std::size_t slots);

    std::vector<TSlot> slots_;
    std::size_t used_ = 0;
    TTextStore names_;
};
