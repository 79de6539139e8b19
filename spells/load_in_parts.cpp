#include "spells/load_in_parts.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <memory>
#include <stdexcept>
#include <vector>

#include "spells/line_reader.h"
#include "spells/parallel.h"
#include "spells/spell_line.h"
#include "spells/spell_load.h"

namespace {

constexpr off_t kMostBytes = (off_t{1} << 32) - (off_t{1} << 20);  // 32-bit text offsets
constexpr std::size_t kBlockSize = 256 * 1024;

constexpr char kCarriageReturn = '\r';
constexpr char kLineFeed = '\n';

// The first line start at or after At (and after Begin), as the line
// reader ends lines: after a line feed, or after a carriage return that no
// line feed follows. End when no line starts before it.
off_t LineStartFrom(const TSpellFileSource& file, off_t at, off_t end) {
    std::vector<char> bytes(64 * 1024);
    char before = 0;
    bool haveBefore = false;
    for (off_t from = at - 1; from < end;) {
        const long got = file.ReadAt(bytes.data(), bytes.size(), from);
        if (got <= 0) return end;
        for (long index = 0; index < got; ++index) {
            const char byte = bytes[static_cast<std::size_t>(index)];
            const off_t here = from + index;
            if (haveBefore && here >= at &&
                (before == kLineFeed || (before == kCarriageReturn && byte != kLineFeed)))
                return here;
            before = byte;
            haveBefore = true;
        }
        from += got;
    }
    // The data ends here: a carriage return just before the end ends a line too.
    return end;
}

// One part of the file, read on a thread.
struct TPart {
    off_t Begin = 0;
    off_t End = 0;
    bool AtDataStart = false;
    TTextStore Texts;
    std::unique_ptr<TSpellLoad> Spells = std::make_unique<TSpellLoad>(Texts);
    long Lines = 0;
    bool Ended = false;  // by a read error or a byte 26: no later part counts
    int ReadError = 0;
    bool Outgrown = false;  // its texts did not fit in its bytes
    std::exception_ptr Thrown;

    void Read(const TSpellFileSource& file) {
        off_t next = Begin;
        int error = 0;
        TLineReader lines(
            [&](char* buffer, std::size_t size) -> long {
                size =
                    static_cast<std::size_t>(std::min<off_t>(End - next, static_cast<off_t>(size)));
                if (size == 0) return 0;
                const long got = file.ReadAt(buffer, size, next);
                if (got < 0) {
                    error = static_cast<int>(-got);
                    return -1;
                }
                next += got;
                return got;
            },
            kBlockSize, AtDataStart);
        Spells->Expect(
            static_cast<std::size_t>((End >= 0 ? End : static_cast<off_t>(file.Size())) - Begin));
        TSpellLineReader reader;
        TSpellFieldViews fields;
        std::string_view line;
        while (!lines.AtEnd()) {
            if (!lines.NextLine(line)) break;
            ++Lines;
            if (reader.Read(line, fields)) Spells->Add(fields);
        }
        ReadError = error;
        Ended = lines.ReadFailed() || lines.EndMarkRead();
    }
};

}  // namespace

std::optional<TSpellFileLoad> LoadInParts(const TSpellFileSource& file, unsigned threads,
                                          std::size_t leastPartBytes) {
    if (threads < 2 || !file.CanRewind()) return std::nullopt;
    const off_t begin = file.Position();
    const auto end = static_cast<off_t>(file.Size());
    const auto least = static_cast<off_t>(std::max<std::size_t>(leastPartBytes, 1));
    if (begin < 0 || end - begin < 4 * least || end - begin >= kMostBytes) return std::nullopt;
    const off_t bytes = end - begin;
    const auto count = static_cast<std::size_t>(std::min<off_t>(threads, bytes / least));
    std::vector<std::unique_ptr<TPart>> parts;
    for (std::size_t at = 0; at < count; ++at) {
        const off_t from =
            at == 0 ? begin
                    : LineStartFrom(
                          file, begin + bytes / static_cast<off_t>(count) * static_cast<off_t>(at),
                          end);
        // A line longer than a part leaves that part empty: it goes.
        if (!parts.empty() && from <= parts.back()->Begin) continue;
        if (!parts.empty()) parts.back()->End = from;
        auto part = std::make_unique<TPart>();
        part->Begin = from;
        part->End = -1;
        part->AtDataStart = at == 0;
        parts.push_back(std::move(part));
    }
    // Each part's texts where its bytes lie in the file: no part can store
    // more bytes of text than it reads.
    auto list = std::make_unique<TSpellList>(0, 0, 0);
    TTextStore& texts = list->Texts();
    const std::uint32_t textsBegin = texts.AddGrowingRoom(static_cast<std::size_t>(bytes));
    std::vector<std::uint32_t> textsAt;
    for (const std::unique_ptr<TPart>& part : parts) {
        const off_t partEnd = part->End >= 0 ? part->End : end;
        textsAt.push_back(textsBegin + static_cast<std::uint32_t>(part->Begin - begin));
        part->Texts.GrowInto(texts.GrowingBytes(textsAt.back()),
                             static_cast<std::size_t>(partEnd - part->Begin));
        part->End = partEnd;
    }
    RunInParallel(parts.size(), threads, [&](std::size_t at) {
        try {
            parts[at]->Read(file);
        } catch (const std::length_error&) {
            // Never expected; should it happen, the single reader reads it.
            parts[at]->Outgrown = true;
        } catch (...) {
            parts[at]->Thrown = std::current_exception();
        }
    });
    // The parts up to the first that ended the data, as one reader reads on.
    std::vector<TSpellLoad*> taken;
    long lines = 0;
    for (const std::unique_ptr<TPart>& part : parts) {
        if (part->Thrown) std::rethrow_exception(part->Thrown);
        taken.push_back(part->Spells.get());
        lines += part->Lines;
        if (part->ReadError != 0) file.KeepReadFailure(part->ReadError);
        if (part->Ended) break;
    }
    for (const std::unique_ptr<TPart>& part : parts)
        if (part->Outgrown) return std::nullopt;
    TSpellLoad spells(*list);
    spells.TakeParts(taken, textsAt, threads);
    parts.clear();
    spells.Finish(threads);
    return TSpellFileLoad{std::move(list), file.ReadResult(), lines};
}
