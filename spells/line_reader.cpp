#include "spells/line_reader.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "spells/spell.h"

namespace {

constexpr char CarriageReturn = '\r';
constexpr char LineFeed = '\n';
constexpr char EndOfFile = 26;

// The first carriage return or byte 26, or End.
const char* FindLineStop(const char* Begin, const char* End)
{
    const auto* Return = static_cast<const char*>(std::memchr(Begin, CarriageReturn, static_cast<std::size_t>(End - Begin)));
    const char* Limit = Return == nullptr ? End : Return;
    const auto* Eof = static_cast<const char*>(std::memchr(Begin, EndOfFile, static_cast<std::size_t>(Limit - Begin)));
    return Eof == nullptr ? Limit : Eof;
}

}  // namespace

TLineReader::TLineReader(TSource Source, std::size_t BlockSize)
    : Source(std::move(Source)), Block(std::max<std::size_t>(BlockSize, 1))
{
}

bool TLineReader::Fill()
{
    if (DataEnded || Failed)
        return false;
    const long Got = Source(Block.data(), Block.size());
    if (Got < 0) {
        Failed = true;
        return false;
    }
    if (Got == 0) {
        DataEnded = true;
        return false;
    }
    Pos = 0;
    Len = static_cast<std::size_t>(Got);
    return true;
}

bool TLineReader::HaveByte()
{
    return Pos < Len || Fill();
}

bool TLineReader::ReadLine(std::string& Line)
{
    Line.clear();
    for (;;) {
        if (!HaveByte())
            return !Failed;
        const char* Begin = Block.data() + Pos;
        const char* End = Block.data() + Len;
        const char* Stop = FindLineStop(Begin, End);
        const std::size_t Room = MaxTextLength - Line.size();
        Line.append(Begin, std::min(static_cast<std::size_t>(Stop - Begin), Room));
        Pos = static_cast<std::size_t>(Stop - Block.data());
        if (Stop == End)
            continue;
        if (*Stop == EndOfFile)
            return true;  // left in place: AtEnd sees it
        ++Pos;
        if (HaveByte() && Block[Pos] == LineFeed)
            ++Pos;
        return true;
    }
}

bool TLineReader::AtEnd()
{
    return !HaveByte() || Block[Pos] == EndOfFile;
}
