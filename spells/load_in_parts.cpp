#include "spells/load_in_parts.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <exception>
#include <memory>
#include <stdexcept>
#include <vector>

#include "spells/file_parts.h"
#include "spells/parallel.h"
#include "spells/repeated_lines.h"
#include "spells/spell_line.h"
#include "spells/spell_load.h"

namespace {

// One part of the file, read on a thread.
struct TPart {
    TFilePart Where;
    TTextStore Texts;
    std::unique_ptr<TSpellLoad> Spells = std::make_unique<TSpellLoad>(Texts);
    TPartLines Read;
    bool Outgrown = false;  // its texts did not fit in its bytes
    std::exception_ptr Thrown;

    // Reads until the end of the part, or until some part finds that the
    // file repeats itself much (Repetitive).
    void ReadFrom(const TSpellFileSource& file, std::atomic<bool>& repetitive) {
        Spells->Expect(static_cast<std::size_t>(Where.End - Where.Begin));
        TSpellLineReader reader;
        TSpellFieldViews fields;
        Read = ForEachLineOfPartWhile(file, Where, [&](std::string_view line) {
            if (reader.Read(line, fields)) Spells->Add(fields);
            if (Spells->DroppedMany()) repetitive.store(true, std::memory_order_relaxed);
            return !repetitive.load(std::memory_order_relaxed);
        });
    }
};

}  // namespace

std::optional<TSpellFileLoad> LoadInParts(const TSpellFileSource& file, unsigned threads,
                                          std::size_t leastPartBytes) {
    const std::vector<TFilePart> where = CutIntoParts(file, threads, leastPartBytes);
    if (where.empty() || FirstLinesRepetitive(file)) return std::nullopt;
    const off_t begin = where.front().Begin;
    std::vector<std::unique_ptr<TPart>> parts;
    for (const TFilePart& each : where) {
        parts.push_back(std::make_unique<TPart>());
        parts.back()->Where = each;
    }
    // Each part's texts where its bytes lie in the file: no part can store
    // more bytes of text than it reads.
    auto list = std::make_unique<TSpellList>(0, 0, 0);
    TTextStore& texts = list->Texts();
    const std::uint32_t textsBegin =
        texts.AddGrowingRoom(static_cast<std::size_t>(where.back().End - begin));
    std::vector<std::uint32_t> textsAt;
    for (const std::unique_ptr<TPart>& part : parts) {
        textsAt.push_back(textsBegin + static_cast<std::uint32_t>(part->Where.Begin - begin));
        part->Texts.GrowInto(texts.GrowingBytes(textsAt.back()),
                             static_cast<std::size_t>(part->Where.End - part->Where.Begin));
    }
    // A file of a few spells repeated many times is left to the single
    // reader: every part would hold every spell, and one reader holds
    // them once.
    std::atomic<bool> repetitive{false};
    RunInParallel(parts.size(), threads, [&](std::size_t at) {
        try {
            parts[at]->ReadFrom(file, repetitive);
        } catch (const std::length_error&) {
            // Never expected; should it happen, the single reader reads it.
            parts[at]->Outgrown = true;
        } catch (...) {
            parts[at]->Thrown = std::current_exception();
        }
    });
    if (repetitive.load()) return std::nullopt;
    // The parts up to the first that ended the data, as one reader reads on.
    std::vector<TSpellLoad*> taken;
    long lines = 0;
    for (const std::unique_ptr<TPart>& part : parts) {
        if (part->Thrown) std::rethrow_exception(part->Thrown);
        taken.push_back(part->Spells.get());
        lines += part->Read.Lines;
        if (part->Read.ReadError != 0) file.KeepReadFailure(part->Read.ReadError);
        if (part->Read.Ended) break;
    }
    for (const std::unique_ptr<TPart>& part : parts)
        if (part->Outgrown) return std::nullopt;
    TSpellLoad spells(*list);
    spells.TakeParts(taken, textsAt, threads);
    // A file in order builds its nodes from the parts' entries: they go after.
    spells.Finish(threads);
    parts.clear();
    return TSpellFileLoad{std::move(list), file.ReadResult(), lines};
}
