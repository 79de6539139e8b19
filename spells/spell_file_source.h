#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <string>

#include "spells/line_reader.h"
#include "spells/result.h"

// What kinds of file a reader takes. A directory is no spell file, and a
// device (a terminal, /dev/zero) may never end, so neither is ever read.
// The screen reads regular files only: a named pipe could keep it waiting
// for ever with nobody able to type. The command line reads pipes as well,
// as other commands do ("quillory check <(...)"): its user can interrupt it.
enum class TSourceKinds {
    RegularOnly,
    RegularAndPipes,
};

// A spell file opened for reading, closed when it goes, judged by what was
// opened (so that nothing put in its place afterwards is read). Opening does
// not wait for a writer on a named pipe (one without a writer reads as
// empty); reads block as usual, so a pipe that has a writer is read to its
// end.
class TSpellFileSource {
public:
    TSpellFileSource(const std::string& fileName, TSourceKinds kinds);
    ~TSpellFileSource();
    TSpellFileSource(const TSpellFileSource&) = delete;
    TSpellFileSource& operator=(const TSpellFileSource&) = delete;

    // Success when it is open and of a kind the caller reads. Otherwise the
    // open step: the system's reason when it could not be opened, EISDIR for
    // a directory, and EINVAL for another kind refused (Mode() says which).
    const TResult& Opened() const { return opened_; }
    bool IsReadableFile() const { return opened_.Ok(); }
    bool IsOpen() const { return fd_ >= 0; }
    // The kind of what was opened (st_mode), once it is open.
    mode_t Mode() const { return info_.st_mode; }

    // A block as large as a small file, so that reading one does not take
    // (and clear) the whole default block.
    std::size_t BlockSize() const;
    // The size of a regular file, 0 for anything else.
    std::size_t Size() const {
        return S_ISREG(info_.st_mode) ? static_cast<std::size_t>(info_.st_size) : 0;
    }
    // Bytes read into Buffer, 0 at the end, negative on an error.
    long Read(char* buffer, std::size_t capacity) const;
    // The file's lines, read in blocks of BlockSize; the source must outlive
    // the reader.
    TLineReader Lines() const;
    // Whether the file can be read again from where the first read began:
    // a regular file, not a pipe.
    bool CanRewind() const { return start_ >= 0; }
    // Goes back there, for a second reading with Lines(); false when it
    // cannot.
    bool Rewind() const;
    // Where the next read begins, for a regular file; -1 for another.
    off_t Position() const;
    // Bytes of a regular file read into Buffer from Offset, without moving
    // the position: 0 at the end, minus the system's error number on an
    // error. Safe from several threads at once.
    long ReadAt(char* buffer, std::size_t capacity, off_t offset) const;
    // Keeps Error as the read step's failure unless one was kept already.
    void KeepReadFailure(int error) const;
    // The read step's failure, once a read failed (success before).
    const TResult& ReadResult() const { return readResult_; }

private:
    bool TakesKind(TSourceKinds kinds) const;

    std::string fileName_;
    int fd_;
    off_t start_ = -1;
    struct stat info_ {};
    TResult opened_;
    mutable TResult readResult_;
};
