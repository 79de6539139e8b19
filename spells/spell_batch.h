#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "spells/spell_line.h"
#include "spells/spell_list.h"

// The spells of a file, held compactly until they go into a list in list
// order. Built in that order, a list's spells lie in memory as it walks
// them, and every insertion lands at its end, however the file was ordered.
class TSpellBatch {
public:
    // Room for the spells of a file of FileSize bytes, so that the batch
    // does not grow (and copy itself) step by step.
    void Reserve(std::size_t FileSize);
    void Add(const TSpellFields& Fields);
    // Creates the spells in CompareSpells order and inserts them; of spells
    // that compare equal the first added goes in and the others are dropped.
    void InsertInto(TSpellList& List);

private:
    struct TEntry {
        std::int16_t Level;
        std::int16_t Page;
        char BookCode;
        char Common;
        std::uint8_t NameSize;  // texts come from lines of at most 255 characters
        std::uint8_t SchoolSize;
        std::uint64_t Prefix;  // the first 8 folded name bytes, zero padded
        std::size_t TextAt;    // the name, then the school, in Texts
    };
    std::string_view NameOf(const TEntry& Entry) const;
    std::string_view SchoolOf(const TEntry& Entry) const;
    bool Before(const TEntry& A, const TEntry& B) const;

    std::vector<TEntry> Entries;
    std::string Texts;
};
