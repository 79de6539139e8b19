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

    static constexpr std::size_t NameBytes = 15;

    // Level 1..9; Name without a zero byte.
    static TSpellKey Of(int Level, std::string_view Name) {
        unsigned char Bytes[16] = {};
        Bytes[0] = static_cast<unsigned char>(Level);
        std::memcpy(Bytes + 1, Name.data(), Name.size() < NameBytes ? Name.size() : NameBytes);
        return Folded(Bytes);
    }

    // The 16 name bytes from From on, folded: the key that orders names
    // whose keys so far were equal.
    static TSpellKey Beyond(std::string_view Name, std::size_t From) {
        unsigned char Bytes[16] = {};
        if (From < Name.size())
            std::memcpy(Bytes, Name.data() + From,
                        Name.size() - From < 16 ? Name.size() - From : 16);
        return Folded(Bytes);
    }
    // Whether the names of this key end within it (its last byte is padding).
    bool NameEnds() const { return (Low & 0xFF) == 0; }

    friend bool operator==(const TSpellKey& A, const TSpellKey& B) {
        return A.High == B.High && A.Low == B.Low;
    }
    friend bool operator<(const TSpellKey& A, const TSpellKey& B) {
        return A.High != B.High ? A.High < B.High : A.Low < B.Low;
    }

private:
    // The key of 16 bytes in order, folded.
    static TSpellKey Folded(const unsigned char (&Bytes)[16]) {
        std::uint64_t Words[2];
        std::memcpy(Words, Bytes, sizeof Words);
        return {__builtin_bswap64(FoldWord(Words[0])), __builtin_bswap64(FoldWord(Words[1]))};
    }
    // a-z to A-Z in each byte of a word, every other byte unchanged. The
    // level byte (1..9) is no letter.
    static std::uint64_t FoldWord(std::uint64_t Word) {
        constexpr std::uint64_t Ones = 0x0101010101010101ULL;
        constexpr std::uint64_t Highs = 0x8080808080808080ULL;
        const std::uint64_t Low7 = Word & ~Highs;
        const std::uint64_t AtLeastA = Low7 + Ones * (0x80 - 'a');
        const std::uint64_t AboveZ = Low7 + Ones * (0x80 - 'z' - 1);
        const std::uint64_t Letters = AtLeastA & ~AboveZ & ~Word & Highs;
        return Word ^ (Letters >> 2);
    }
};

// CompareSpells for two spells of equal keys: the names beyond the key.
int CompareBeyondKey(std::string_view A, std::string_view B);

// The first line of each spell seen so far, by CompareSpells equality:
// which earlier line a spell repeats, told at once, as a file is read line
// by line. Keeps a copy of each first name and nothing of the lines.
class TFirstSpellLines {
public:
    TFirstSpellLines();
    // The line of an earlier equal spell, or 0; then the spell is kept as
    // the first of its kind, at Line (counted from 1). Level 1..9; Name of
    // at most 255 bytes without a zero byte.
    long Earlier(int Level, std::string_view Name, long Line);

private:
    struct TSlot {
        std::uint64_t Hash;  // of the key and the folded rest of the name
        const char* Name;    // nil for a free slot
        long Line;
        std::uint8_t NameSize;
        std::int8_t Level;
    };
    static std::uint64_t Hash(const TSpellKey& Key, std::string_view Name);
    void Grow(std::size_t Slots);

    std::vector<TSlot> Slots_;
    std::size_t Used_ = 0;
    TTextStore Names_;
};
