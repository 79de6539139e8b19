#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <string>

#include "spells/line_reader.h"

// A spell file opened for reading, closed when it goes. Opening does not
// wait for a writer on a named pipe (one without a writer reads as empty);
// reads block as usual, so a pipe that has a writer is read to its end.
class TSpellFileSource {
public:
    explicit TSpellFileSource(const std::string& FileName);
    ~TSpellFileSource();
    TSpellFileSource(const TSpellFileSource&) = delete;
    TSpellFileSource& operator=(const TSpellFileSource&) = delete;

    // Open, and a file or a pipe. A directory is no spell file, and a device
    // (a terminal, /dev/zero) may never end.
    bool IsReadableFile() const {
        return Fd_ >= 0 && (S_ISREG(Info_.st_mode) || S_ISFIFO(Info_.st_mode));
    }
    bool IsOpen() const { return Fd_ >= 0; }
    // The kind of what was opened (st_mode), once it is open.
    mode_t Mode() const { return Info_.st_mode; }

    // A block as large as a small file, so that reading one does not take
    // (and clear) the whole default block.
    std::size_t BlockSize() const;
    // The size of a regular file, 0 for anything else.
    std::size_t Size() const {
        return S_ISREG(Info_.st_mode) ? static_cast<std::size_t>(Info_.st_size) : 0;
    }
    // Bytes read into Buffer, 0 at the end, negative on an error.
    long Read(char* Buffer, std::size_t Capacity) const;
    // The file's lines, read in blocks of BlockSize; the source must outlive
    // the reader.
    TLineReader Lines() const;

private:
    int Fd_;
    struct stat Info_ {};
};
