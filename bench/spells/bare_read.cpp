/*
 * Reads a file in blocks through one shared line splitter and tallies what passes, keeping no line
 * once it is counted. The splitter hands each line to a callback as a pointer pair, and the two
 * public functions differ in that callback: one takes the line whole, the other walks it field by
 * field. The pointers lead into buffers that are reused, so a callback must finish with them
 * before it returns.
 */
#include "bare_read.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <vector>

namespace {

constexpr std::size_t kBlockSize = 256 * 1024;

template <typename TLine>
void ForEachLine(const char* path, TLine&& line) {
    const int fd = open(path, O_RDONLY);
    if (fd < 0) return;
    std::vector<char> block(kBlockSize);
    std::vector<char> partial;
    for (ssize_t got; (got = read(fd, block.data(), block.size())) > 0;) {
        const char* at = block.data();
        const char* end = at + got;
        while (const auto* cr = static_cast<const char*>(
                   std::memchr(at, '\r', static_cast<std::size_t>(end - at)))) {
            if (partial.empty()) {
                line(at, cr);
            } else {
                partial.insert(partial.end(), at, cr);
                line(partial.data(), partial.data() + partial.size());
                partial.clear();
            }
            at = cr + 1;
            if (at != end && *at == '\n') ++at;
        }
        // Carries an unfinished line into the next block: a block ending in ab, then one starting
        // with c and a carriage return, yields abc.
        partial.insert(partial.end(), at, end);
    }
    // The last line may lack a carriage return.
    if (!partial.empty()) line(partial.data(), partial.data() + partial.size());
    close(fd);
}

}  // namespace

TBareTally BareReadLines(const char* path) {
    TBareTally tally;
    ForEachLine(path, [&](const char* begin, const char* end) {
        ++tally.Lines;
        tally.Sum += static_cast<std::uint64_t>(end - begin) +
                     static_cast<unsigned char>(begin != end ? *begin : 0);
    });
    return tally;
}

TBareTally BareReadFields(const char* path) {
    TBareTally tally;
    ForEachLine(path, [&](const char* begin, const char* end) {
        ++tally.Lines;
        const char* at = begin;
        while (at < end) {
            const char* start = at;
            std::size_t length = 0;
            if (*at == '"') {
                ++at;
                // Up to the closing quote; a doubled quote is one.
                while (at < end) {
                    if (*at == '"') {
                        // For "a""b" the length goes 1, 2, 3: the pair counts once and the outer
                        // quotes not at all.
                        if (at + 1 < end && at[1] == '"') {
                            at += 2;
                            ++length;
                            continue;
                        }
                        ++at;
                        break;
                    }
                    ++at;
                    ++length;
                }
                while (at < end && *at != ',') ++at;
            } else {
                while (at < end && *at != ',') ++at;
                length = static_cast<std::size_t>(at - start);
            }
            ++tally.Fields;
            // Start is below end here, so even an empty field has a byte to read: its comma.
            tally.Sum += length + static_cast<unsigned char>(*start);
            if (at < end) ++at;  // the comma
        }
    });
    return tally;
}
