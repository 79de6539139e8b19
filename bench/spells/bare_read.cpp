/*
 * Reads a file in large blocks, cuts it into lines at carriage returns and passes each line to a
 * callback as a pair of pointers. The two public functions differ only in that callback: one
 * tallies whole lines, the other also splits them into comma fields. Nothing is kept but counts
 * and a sum, which depends on the bytes so that the work has a used result.
 */
#include "bare_read.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <vector>

namespace {

constexpr std::size_t BlockSize = 256 * 1024;

// The pointers given to Line hold only during the call, as both buffers are reused. A file that
// cannot be opened yields no lines.
template <typename TLine>
void ForEachLine(const char* Path, TLine&& Line) {
    const int Fd = open(Path, O_RDONLY);
    if (Fd < 0) return;
    std::vector<char> Block(BlockSize);
    // Holds the start of a line that runs past the end of a block.
    std::vector<char> Partial;
    for (ssize_t Got; (Got = read(Fd, Block.data(), Block.size())) > 0;) {
        const char* At = Block.data();
        const char* End = At + Got;
        while (const auto* Cr = static_cast<const char*>(
                   std::memchr(At, '\r', static_cast<std::size_t>(End - At)))) {
            // A line lying wholly inside the block is passed in place, without copying.
            if (Partial.empty()) {
                Line(At, Cr);
            } else {
                Partial.insert(Partial.end(), At, Cr);
                Line(Partial.data(), Partial.data() + Partial.size());
                Partial.clear();
            }
            At = Cr + 1;
            if (At != End && *At == '\n') ++At;
        }
        Partial.insert(Partial.end(), At, End);
    }
    // The last line may lack a carriage return.
    if (!Partial.empty()) Line(Partial.data(), Partial.data() + Partial.size());
    close(Fd);
}

}  // namespace

TBareTally BareReadLines(const char* Path) {
    TBareTally Tally;
    ForEachLine(Path, [&](const char* Begin, const char* End) {
        ++Tally.Lines;
        Tally.Sum += static_cast<std::uint64_t>(End - Begin) +
                     static_cast<unsigned char>(Begin != End ? *Begin : 0);
    });
    return Tally;
}

// For the line "a""b",c the first field has length 3 and starts with a quote (34), the second has
// length 1 and starts with c (99): Fields is 2 and Sum is 137.
TBareTally BareReadFields(const char* Path) {
    TBareTally Tally;
    ForEachLine(Path, [&](const char* Begin, const char* End) {
        ++Tally.Lines;
        const char* At = Begin;
        while (At < End) {
            const char* Start = At;
            std::size_t Length = 0;
            if (*At == '"') {
                ++At;
                // Up to the closing quote; a doubled quote is one.
                while (At < End) {
                    if (*At == '"') {
                        if (At + 1 < End && At[1] == '"') {
                            At += 2;
                            ++Length;
                            continue;
                        }
                        ++At;
                        break;
                    }
                    ++At;
                    ++Length;
                }
                while (At < End && *At != ',') ++At;
            } else {
                while (At < End && *At != ',') ++At;
                Length = static_cast<std::size_t>(At - Start);
            }
            ++Tally.Fields;
            Tally.Sum += Length + static_cast<unsigned char>(*Start);
            if (At < End) ++At;  // the comma
        }
    });
    return Tally;
}
