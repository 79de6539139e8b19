/*
 * Splits the rest of a file into byte ranges that begin at line starts, then reads one range at a
 * time through a line reader. CutIntoParts picks evenly spaced offsets and LineStartFrom moves
 * each one forward to a line start, so no line falls across two parts. Each read keeps its own
 * offset and passes it to ReadAt, so parts do not depend on a common file position.
 */
#include "spells/file_parts.h"

#include <algorithm>

#include "spells/line_reader.h"

namespace {

constexpr off_t kMostBytes = (off_t{1} << 32) - (off_t{1} << 20);  // 32-bit text offsets
constexpr std::size_t kBlockSize = 256 * 1024;

constexpr char kCarriageReturn = '\r';
constexpr char kLineFeed = '\n';

// The first line start at or after At, as the line reader ends lines:
// after a line feed, or after a carriage return that no line feed follows.
// End when no line starts before it.
off_t LineStartFrom(const TSpellFileSource& file, off_t at, off_t end) {
    std::vector<char> bytes(64 * 1024);
    char before = 0;
    bool haveBefore = false;
    // Starts one byte early: a line that begins exactly at At is known only by the byte before it.
    for (off_t from = at - 1; from < end;) {
        const long got = file.ReadAt(bytes.data(), bytes.size(), from);
        if (got <= 0) return end;
        for (long index = 0; index < got; ++index) {
            const char byte = bytes[static_cast<std::size_t>(index)];
            const off_t here = from + index;
            if (haveBefore && here >= at &&
                (before == kLineFeed || (before == kCarriageReturn && byte != kLineFeed)))
                return here;
            // Kept across blocks, so a CR LF pair split between two reads still counts as one line
            // end.
            before = byte;
            haveBefore = true;
        }
        from += got;
    }
    return end;
}

}  // namespace

std::vector<TFilePart> CutIntoParts(const TSpellFileSource& file, unsigned threads,
                                    std::size_t leastPartBytes) {
    std::vector<TFilePart> parts;
    if (threads < 2 || !file.CanRewind()) return parts;
    const off_t begin = file.Position();
    const auto end = static_cast<off_t>(file.Size());
    const auto least = static_cast<off_t>(std::max<std::size_t>(leastPartBytes, 1));
    if (begin < 0 || end - begin < 4 * least || end - begin >= kMostBytes) return parts;
    const off_t bytes = end - begin;
    // With 8 threads, 10 MiB and a least part of 2 MiB this gives 5 parts.
    const auto count = static_cast<std::size_t>(std::min<off_t>(threads, bytes / least));
    for (std::size_t at = 0; at < count; ++at) {
        const off_t from =
            at == 0 ? begin
                    : LineStartFrom(
                          file, begin + bytes / static_cast<off_t>(count) * static_cast<off_t>(at),
                          end);
        // A line longer than a part leaves that part empty: it goes.
        if (!parts.empty() && from <= parts.back().Begin) continue;
        // The part before was given End as its end for the time being; now it stops where this one
        // starts, leaving no gap or overlap.
        if (!parts.empty()) parts.back().End = from;
        parts.push_back({from, end, at == 0});
    }
    return parts;
}

TPartLines ForEachLineOfPart(const TSpellFileSource& file, const TFilePart& part,
                             const std::function<void(std::string_view line)>& visit) {
    return ForEachLineOfPartWhile(file, part, [&visit](std::string_view line) {
        visit(line);
        return true;
    });
}

TPartLines ForEachLineOfPartWhile(const TSpellFileSource& file, const TFilePart& part,
                                  const std::function<bool(std::string_view line)>& visit) {
    off_t next = part.Begin;
    TPartLines read;
    TLineReader lines(
        [&](char* buffer, std::size_t size) -> long {
            // Never reads past the part's end, where the next part's first line begins.
            size = static_cast<std::size_t>(
                std::min<off_t>(part.End - next, static_cast<off_t>(size)));
            if (size == 0) return 0;
            const long got = file.ReadAt(buffer, size, next);
            if (got < 0) {
                // ReadAt gives a failure as a negative error number; the line reader is told only
                // -1.
                read.ReadError = static_cast<int>(-got);
                return -1;
            }
            next += got;
            return got;
        },
        kBlockSize, part.AtDataStart);
    std::string_view line;
    while (!lines.AtEnd()) {
        if (!lines.NextLine(line)) break;
        ++read.Lines;
        // Returns with Ended still false: a stop asked for by Visit is not an end of the data.
        if (!visit(line)) return read;
    }
    read.Ended = lines.ReadFailed() || lines.EndMarkRead();
    return read;
}
