#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// Splits the bytes of a spell file into lines, reading them in large blocks.
// A line ends at a carriage return, a line feed right after it belonging to
// the line end; any other line feed is an ordinary character. Byte 26 ends
// the file. Only the first 255 characters of a line are kept.
class TLineReader {
public:
    // Fills the buffer; gives the number of bytes read, 0 at the end of the
    // data, a negative number on a read error.
    using TSource = std::function<long(char* Buffer, std::size_t Size)>;

    explicit TLineReader(TSource Source, std::size_t BlockSize = 256 * 1024);

    // The next line into Line. False when a read error cut the line short.
    bool ReadLine(std::string& Line);
    // No line follows: the data ended, byte 26 comes next, or reading failed.
    bool AtEnd();
    bool ReadFailed() const { return Failed; }

private:
    bool Fill();
    bool HaveByte();

    TSource Source;
    std::vector<char> Block;
    std::size_t Pos = 0;
    std::size_t Len = 0;
    bool DataEnded = false;
    bool Failed = false;
};
