/*
 * Holds one descriptor for its lifetime, lets the mode and size found at opening decide
 * readability and block size, and feeds lines from it.
 */
#include "spells/spell_file_source.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

TSpellFileSource::TSpellFileSource(const std::string& FileName)
    : Fd_(open(FileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY)) {
    if (Fd_ < 0) return;
    const int Flags = fcntl(Fd_, F_GETFL);
    // Left set, O_NONBLOCK would make a read fail while a pipe's writer is idle.
    if (fstat(Fd_, &Info_) != 0 || Flags < 0 || fcntl(Fd_, F_SETFL, Flags & ~O_NONBLOCK) != 0)
        Info_.st_mode = S_IFDIR;  // unknown: not taken for a file
}

TSpellFileSource::~TSpellFileSource() {
    if (Fd_ >= 0) close(Fd_);
}

std::size_t TSpellFileSource::BlockSize() const {
    constexpr std::size_t Small = 4096;
    constexpr std::size_t Large = 256 * 1024;
    // 100 bytes give 4096, 10000 give 10001; an empty file or a pipe gets 256 KiB.
    return Size() == 0 ? Large : std::clamp(Size() + 1, Small, Large);
}

TLineReader TSpellFileSource::Lines() const {
    return TLineReader([this](char* Buffer, std::size_t Size) { return Read(Buffer, Size); },
                       BlockSize());
}

long TSpellFileSource::Read(char* Buffer, std::size_t Capacity) const {
    for (;;) {
        const ssize_t Got = read(Fd_, Buffer, Capacity);
        if (Got >= 0 || errno != EINTR) return static_cast<long>(Got);
    }
}
