// Which lines of a spell file repeat the spell of an earlier line, found
// by one sort once every line is read: the same test as the loader's (the
// level, then the name folded), at the loader's speed, where a table
// asked at every line would miss the cache at every line of a large file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "spells/spell_file_source.h"
#include "spells/spell_key.h"
#include "spells/spell_sort.h"
#include "spells/text_store.h"

class TRepeatedLines {
public:
    TRepeatedLines() = default;
    ~TRepeatedLines();
    TRepeatedLines(const TRepeatedLines&) = delete;
    TRepeatedLines& operator=(const TRepeatedLines&) = delete;

    // Room for the spells of a file of FileSize bytes.
    void Expect(std::size_t fileSize);
    // Notes the spell of Line (counted from 1): level 1..9, a name of at
    // most 255 bytes without a zero byte, lines in rising order. False,
    // with nothing noted, once a line number or the names kept would no
    // longer fit in 32 bits, or once the first lines show that the file
    // repeats itself much (Repetitive).
    bool Add(int level, std::string_view name, long line);

    // Whether an eighth or more of the first kProbeLines spells noted
    // repeated an earlier one: a file of few spells, whose repeats a table
    // of its spells finds as well in one pass, holding only those spells,
    // where the sort would hold every line.
    bool Repetitive() const { return repetitive_; }
    static constexpr long kProbeLines = 16384;

    // Lets Parts, the parts of a file in file order of PartBytes bytes
    // each, keep their names in this one's block, where TakeParts then
    // finds them in place; before anything is noted in any of them.
    void ShareNames(const std::vector<TRepeatedLines*>& parts,
                    const std::vector<std::size_t>& partBytes);

    // The spells noted in Parts, the parts of a file in file order, as if
    // noted here one by one, the lines of part N counted on from
    // LinesBefore[N]; they are left empty. For one in which nothing was
    // noted. Threads copy the parts' entries.
    void TakeParts(const std::vector<TRepeatedLines*>& parts, const std::vector<long>& linesBefore,
                   unsigned threads);

    struct TRepeat {
        std::uint32_t Line;
        std::uint32_t First;  // the earlier line whose spell it repeats
    };
    // Every line noted that repeats an earlier one, in line order. Once,
    // after the last Add; the sort runs on up to Threads threads.
    std::vector<TRepeat> Find(unsigned threads = 1);

private:
    void Reserve(std::size_t count);
    // Whether the spell of entry B (a later line) sorts after that of A.
    bool After(const TSortEntry& a, const TRepeatedLines& ofA, const TSortEntry& b) const;

    // The entries, with room for as many again for the sort beside them.
    TSortEntry* entries_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
    std::size_t nameBytes_ = 0;
    TTextStore names_;
    // The first lines' spells, while they are counted for Repetitive.
    std::unique_ptr<TFirstSpellLines> probe_ = std::make_unique<TFirstSpellLines>();
    long probed_ = 0;
    long probeRepeats_ = 0;
    bool repetitive_ = false;
    // Where each part's names begin in names_, once ShareNames gave them
    // their room there.
    std::vector<std::uint32_t> sharedNamesAt_;
    // Where each of the sort's first buckets begins, when TakeParts put
    // the entries into them; empty otherwise.
    std::vector<std::uint32_t> bucketStarts_;
    // Every spell so far after the one before it, none equal: no repeats,
    // and nothing to sort.
    bool inOrder_ = true;
};

// Whether the first TRepeatedLines::kProbeLines spells of File repeat
// themselves as a Repetitive file's do: asked before the parts of a large
// file each make room for their lines. Reads File from its start and
// leaves it there again; false when it cannot go back.
bool FirstLinesRepetitive(const TSpellFileSource& file);
