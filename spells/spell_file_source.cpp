/*
 * Opens a spell file once and serves its reading from that one descriptor. The constructor settles
 * the kind and the start position; Read then moves the shared position and keeps the first
 * failure, while ReadAt takes an offset and leaves both alone. Lines wraps Read in a line reader
 * that holds this object's address.
 */
#include "spells/spell_file_source.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

TSpellFileSource::TSpellFileSource(const std::string& fileName, TSourceKinds kinds)
    : fileName_(fileName),
      fd_(open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY)) {
    if (fd_ < 0) {
        opened_ = TResult::Failure(TStep::Open, errno, fileName_);
        return;
    }
    // Non-blocking mode serves the open alone: once it is cleared, reads wait for a pipe's writer.
    // When one of these calls fails, the kind becomes a directory, which TakesKind refuses under
    // either setting.
    const int flags = fcntl(fd_, F_GETFL);
    if (fstat(fd_, &info_) != 0 || flags < 0 || fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK) != 0)
        info_.st_mode = S_IFDIR;  // unknown: not taken for a file
    if (!TakesKind(kinds))
        opened_ =
            TResult::Failure(TStep::Open, S_ISDIR(info_.st_mode) ? EISDIR : EINVAL, fileName_);
    else if (S_ISREG(info_.st_mode))
        start_ = lseek(fd_, 0, SEEK_CUR);
}

bool TSpellFileSource::Rewind() const {
    return start_ >= 0 && lseek(fd_, start_, SEEK_SET) == start_;
}

TSpellFileSource::~TSpellFileSource() {
    if (fd_ >= 0) close(fd_);
}

bool TSpellFileSource::TakesKind(TSourceKinds kinds) const {
    if (S_ISREG(info_.st_mode)) return true;
    return kinds == TSourceKinds::RegularAndPipes && S_ISFIFO(info_.st_mode);
}

std::size_t TSpellFileSource::BlockSize() const {
    constexpr std::size_t small = 4096;
    constexpr std::size_t large = 256 * 1024;
    // A 100-byte file gets 4096, one of 10000 bytes 10001, one of 1 MiB 262144; a pipe or an empty
    // file has size 0 and gets the large block.
    return Size() == 0 ? large : std::clamp(Size() + 1, small, large);
}

TLineReader TSpellFileSource::Lines() const {
    return TLineReader([this](char* buffer, std::size_t size) { return Read(buffer, size); },
                       BlockSize());
}

long TSpellFileSource::Read(char* buffer, std::size_t capacity) const {
    for (;;) {
        const ssize_t got = read(fd_, buffer, capacity);
        if (got >= 0) return static_cast<long>(got);
        if (errno == EINTR) continue;
        if (readResult_.Ok()) readResult_ = TResult::Failure(TStep::Read, errno, fileName_);
        return static_cast<long>(got);
    }
}

off_t TSpellFileSource::Position() const { return start_ < 0 ? -1 : lseek(fd_, 0, SEEK_CUR); }

long TSpellFileSource::ReadAt(char* buffer, std::size_t capacity, off_t offset) const {
    for (;;) {
        const ssize_t got = pread(fd_, buffer, capacity, offset);
        if (got >= 0) return static_cast<long>(got);
        // The error goes back negated, not into readResult_, which threads would otherwise write
        // at once.
        if (errno != EINTR) return -errno;
    }
}

void TSpellFileSource::KeepReadFailure(int error) const {
    if (readResult_.Ok()) readResult_ = TResult::Failure(TStep::Read, error, fileName_);
}
