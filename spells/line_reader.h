#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Splits the bytes of a spell file into lines, reading them in large blocks.
// A line ends at a carriage return, at a line feed, or at the pair of them
// (a carriage return, then a line feed), which is one line end. Byte 26 ends
// the file. Only the first 255 characters of a line are kept. A UTF-8
// byte-order mark at the very start of the data is no part of the first line.
class TLineReader {
public:
    // Fills the buffer; gives the number of bytes read, 0 at the end of the
    // data, a negative number on a read error.
    using TSource = std::function<long(char* buffer, std::size_t size)>;

    // AtDataStart false: the source begins at a line of the data that is
    // not its first, where no byte-order mark is looked for.
    explicit TLineReader(TSource source, std::size_t blockSize = 256 * 1024,
                         bool atDataStart = true);

    // The next line, viewed where it lies (in the block when it can be),
    // valid until the next call. False when a read error cut the line short.
    bool NextLine(std::string_view& line);
    // The same, copied into Line.
    bool ReadLine(std::string& line);
    // No line follows: the data ended, byte 26 comes next, or reading failed.
    bool AtEnd() { return !HaveByte(); }
    bool ReadFailed() const { return failed_; }
    // A byte 26 has been read: the data ends there, whatever follows.
    bool EndMarkRead() const { return endMarkRead_; }

private:
    bool Fill();
    bool HaveByte() { return pos_ < limit_ || Fill(); }

    TSource source_;
    std::vector<char> block_;
    std::string spill_;  // a line that did not end in its block
    std::size_t pos_ = 0;
    std::size_t limit_ = 0;  // the end of the block's data, or its byte 26
    bool started_ = false;
    bool dataEnded_ = false;  // by the source or by a byte 26
    bool failed_ = false;
    bool endMarkRead_ = false;
};
