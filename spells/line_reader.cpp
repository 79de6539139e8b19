#include "spells/line_reader.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "spells/spell.h"

namespace {

constexpr char CarriageReturn = '\r';
constexpr char LineFeed = '\n';
constexpr char EndOfFile = 26;
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

TLineReader::TLineReader(TSource source, std::size_t blockSize)
    : Source(std::move(source)), Block(std::max<std::size_t>(blockSize, ByteOrderMark.size())) {}

bool TLineReader::Fill() {
    if (DataEnded || Failed) return false;
    std::size_t Len = 0;
    // The first block holds at least the length of a byte-order mark, or
    // all the data when there is less.
    const std::size_t Wanted = Started ? 1 : ByteOrderMark.size();
    while (Len < Wanted) {
        const long Got = Source(Block.data() + Len, Block.size() - Len);
        if (Got < 0) {
            Failed = true;
            break;
        }
        if (Got == 0) {
            DataEnded = true;
            break;
        }
        Len += static_cast<std::size_t>(Got);
    }
    Pos = 0;
    if (!Started) {
        Started = true;
        if (std::string_view(Block.data(), Len).starts_with(ByteOrderMark))
            Pos = ByteOrderMark.size();
    }
    // One search per block for the byte that ends the file.
    const auto* Eof =
        static_cast<const char*>(std::memchr(Block.data() + Pos, EndOfFile, Len - Pos));
    if (Eof != nullptr) {
        Len = static_cast<std::size_t>(Eof - Block.data());
        DataEnded = true;
    }
    Limit = Len;
    // A block that held only the mark has given no byte yet.
    return Pos < Limit || Fill();
}

bool TLineReader::NextLine(std::string_view& Line) {
    Spill.clear();
    bool Spilled = false;
    for (;;) {
        if (!HaveByte()) {
            Line = Spill;
            return !Failed;
        }
        const char* Begin = Block.data() + Pos;
        const std::size_t Rest = Limit - Pos;
        const auto* Return = static_cast<const char*>(std::memchr(Begin, CarriageReturn, Rest));
        const std::size_t Length =
            Return == nullptr ? Rest : static_cast<std::size_t>(Return - Begin);
        const std::size_t Room = MaxTextLength - Spill.size();
        if (Return == nullptr) {
            // The line goes on in the next block, or ends the data here.
            Spill.append(Begin, std::min(Length, Room));
            Spilled = true;
            Pos = Limit;
            continue;
        }
        Pos += Length + 1;
        const bool LastInBlock = Pos == Limit;
        if (Spilled || LastInBlock) {
            // The block may be read over before the line is used.
            Spill.append(Begin, std::min(Length, Room));
            Line = Spill;
        } else {
            Line = std::string_view(Begin, std::min(Length, MaxTextLength));
        }
        if (HaveByte() && Block[Pos] == LineFeed) ++Pos;
        return true;
    }
}

bool TLineReader::ReadLine(std::string& Line) {
    std::string_view View;
    const bool Whole = NextLine(View);
    Line.assign(View);
    return Whole;
}
