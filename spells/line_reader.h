#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Splits the bytes of a spell file into lines, reading them in large blocks.
// A line ends at a carriage return, a line feed right after it belonging to
// the line end; any other line feed is an ordinary character. Byte 26 ends
// the file. Only the first 255 characters of a line are kept. A UTF-8
// byte-order mark at the very start of the data is no part of the first line.
class TLineReader {
public:
    // Fills the buffer; gives the number of bytes read, 0 at the end of the
    // data, a negative number on a read error.
    using TSource = std::function<long(char* Buffer, std::size_t Size)>;

    explicit TLineReader(TSource Source, std::size_t BlockSize = 256 * 1024);

    // The next line, viewed where it lies (in the block when it can be),
    // valid until the next call. False when a read error cut the line short.
    bool NextLine(std::string_view& Line);
    // The same, copied into Line.
    bool ReadLine(std::string& Line);
    // No line follows: the data ended, byte 26 comes next, or reading failed.
    bool AtEnd() { return !HaveByte(); }
    bool ReadFailed() const { return Failed; }

private:
    bool Fill();
    bool HaveByte() { return Pos < Limit || Fill(); }

    TSource Source;
    std::vector<char> Block;
    std::string Spill;  // a line that did not end in its block
    std::size_t Pos = 0;
    std::size_t Limit = 0;  // the end of the block's data, or its byte 26
    bool Started = false;
    bool DataEnded = false;  // by the source or by a byte 26
    bool Failed = false;
};
