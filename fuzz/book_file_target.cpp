/*
 * Feeds arbitrary bytes to the book file reader and checks what comes back. The input goes through
 * a scratch file, and its spells must match those the plain spell file reader finds in it. If the
 * header is good, the book is written out anew and read again, and header and spells must both
 * survive the round trip.
 */
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "fuzz/targets.h"
#include "spells/book_file.h"
#include "spells/spell_file.h"
#include "spells/spell_line.h"

namespace {

constexpr std::size_t kMaxLineRead = 255;  // the line reader keeps no more

// The book file this program writes for Header and Spells, and whether
// every line of it is short enough to be read back whole.
std::string WrittenBook(const TBookHeader& header, TSpellList& spells, bool& readable) {
    std::string text = BookHeaderLines(header);
    for (spells.First(); spells.Cursor != nullptr; spells.Next())
        text += SpellLine(*spells.CurrentSpell());
    readable = true;
    for (std::size_t start = 0; start < text.size();) {
        // Counts on each written line ending in CRLF. The two end bytes are not part of the
        // length, so a line of 255 bytes passes and one of 256 does not.
        const std::size_t end = text.find("\r\n", start);
        readable = readable && end - start <= kMaxLineRead;
        start = end + 2;
    }
    return text;
}

// Checks that the fields agree with the state the reader reports; a missing header promises
// nothing, so nothing is required of it.
void CheckState(const TBookFileLoad& load) {
    switch (load.State) {
        case TBookHeaderState::Good:
            Require(load.IsBook() && load.ProblemLine == 0, "a good header is no book");
            for (const TMemorisedEntry& entry : load.Header.Memorised)
                Require(entry.Level >= kMinSpellLevel && entry.Level <= kMaxSpellLevel &&
                            !entry.Name.empty(),
                        "a memorised entry out of range");
            break;
        case TBookHeaderState::Damaged:
            Require(load.ProblemLine >= 1, "a damaged header names no line");
            break;
        case TBookHeaderState::Newer:
            Require(load.Version > kBookFormatVersion, "a newer header of an old version");
            break;
        case TBookHeaderState::Missing:
            break;
    }
}

}  // namespace

void FuzzBookFile(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string& path = ScratchPath("input.qbk");
    WriteScratch(path, bytes);
    TBookFileLoad load = ReadBookFile(path);
    Require(load.Result.Ok() && load.Spells != nullptr, "a readable file gave no load");
    CheckListInvariants(*load.Spells);
    CheckState(load);
    // Header lines are level-0 lines, which the spell reader skips as well.
    const std::unique_ptr<TSpellList> plain = LoadSpellFile(path);
    Require(plain != nullptr && Snapshot(*plain) == Snapshot(*load.Spells),
            "the book's spells differ from the spell file's");
    // Only a good header can be written back and compared; for the other states the checks end
    // here.
    if (load.State != TBookHeaderState::Good) return;

    bool readable = false;
    const std::string written = WrittenBook(load.Header, *load.Spells, readable);
    // A line over the limit would be cut when read back, and the comparison would then fail
    // without a fault in the reader.
    if (!readable) return;
    const std::string& again = ScratchPath("again.qbk");
    WriteScratch(again, written);
    TBookFileLoad reread = ReadBookFile(again);
    Require(reread.IsBook(), "a written book does not read as one");
    Require(reread.Header == load.Header, "a written header reads back otherwise");
    Require(Snapshot(*reread.Spells) == Snapshot(*load.Spells),
            "a written book's spells read back otherwise");
}
