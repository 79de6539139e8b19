#include "spells/atomic_file.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t BufferSize = 64 * 1024;

// Directory part of Path ("." for a bare name) and the name itself.
std::string DirectoryOf(const std::string& Path)
{
    const std::size_t Slash = Path.rfind('/');
    if (Slash == std::string::npos)
        return ".";
    return Slash == 0 ? "/" : Path.substr(0, Slash);
}

std::string NameOf(const std::string& Path)
{
    const std::size_t Slash = Path.rfind('/');
    return Slash == std::string::npos ? Path : Path.substr(Slash + 1);
}

// A symbolic link is replaced by writing the file it names.
std::string FollowLink(const std::string& Path)
{
    struct stat Info {};
    if (lstat(Path.c_str(), &Info) != 0 || !S_ISLNK(Info.st_mode))
        return Path;
    char* Resolved = realpath(Path.c_str(), nullptr);
    if (Resolved == nullptr)
        return Path;
    std::string Result(Resolved);
    std::free(Resolved);
    return Result;
}

// A hidden name beside the target, unlikely to be taken; short enough for
// any file system even when the target's own name is long.
std::string TemporaryName(const std::string& Target)
{
    static std::atomic<unsigned> Serial{0};
    const auto Ticks = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
    const std::string Dir = DirectoryOf(Target);
    return (Dir == "/" ? "" : Dir) + "/." + NameOf(Target).substr(0, 160) + "." + std::to_string(getpid()) + "." +
           std::to_string(Serial++) + "." + std::to_string(Ticks % 1000000007ULL) + ".tmp";
}

int CloseReportingError(int Fd)
{
    return close(Fd) == 0 ? 0 : errno;
}

}  // namespace

TOutputFile::~TOutputFile()
{
    if (Fd >= 0)
        close(Fd);
}

void TOutputFile::Adopt(int NewFd)
{
    Fd = NewFd;
    Buffer.reserve(BufferSize);
}

void TOutputFile::SetError(int Errno)
{
    if (ErrorNumber == 0)
        ErrorNumber = Errno != 0 ? Errno : EIO;
}

bool TOutputFile::Write(const void* Data, std::size_t Size)
{
    if (Fd < 0 || Failed())
        return false;
    const auto* Bytes = static_cast<const char*>(Data);
    if (Buffer.size() + Size > BufferSize && !FlushBuffer())
        return false;
    Buffer.append(Bytes, Size);
    if (Buffer.size() >= BufferSize)
        return FlushBuffer();
    return true;
}

bool TOutputFile::Write(std::string_view Bytes)
{
    return Write(Bytes.data(), Bytes.size());
}

bool TOutputFile::Put(char Byte)
{
    return Write(&Byte, 1);
}

bool TOutputFile::FlushBuffer()
{
    std::size_t Sent = 0;
    while (Sent < Buffer.size()) {
        const ssize_t Done = write(Fd, Buffer.data() + Sent, Buffer.size() - Sent);
        if (Done < 0 && errno == EINTR)
            continue;
        if (Done <= 0) {
            SetError(Done < 0 ? errno : EIO);
            Buffer.clear();
            return false;
        }
        Sent += static_cast<std::size_t>(Done);
    }
    Buffer.clear();
    return true;
}

bool TOutputFile::CloseFd()
{
    if (Fd < 0)
        return false;
    if (!Failed())
        FlushBuffer();
    const int CloseError = CloseReportingError(Fd);
    Fd = -1;
    if (CloseError != 0)
        SetError(CloseError);
    return !Failed();
}

TAtomicFile::TAtomicFile(const std::string& TargetPath) : Target(FollowLink(TargetPath))
{
    struct stat Existing {};
    const bool Exists = stat(Target.c_str(), &Existing) == 0;
    if (NameOf(Target).empty() || (Exists && S_ISDIR(Existing.st_mode))) {
        SetError(EISDIR);
        return;
    }
    // A file the user may not write stays protected, as if written in place.
    if (Exists && access(Target.c_str(), W_OK) != 0) {
        SetError(errno);
        return;
    }
    // Renaming over a device would put a plain file in its place.
    if (Exists && !S_ISREG(Existing.st_mode)) {
        InPlace = OpenInPlace();
        return;
    }
    for (int Attempt = 0; Attempt < 100; ++Attempt) {
        std::string Candidate = TemporaryName(Target);
        const int NewFd = open(Candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (NewFd >= 0) {
            TempPath = std::move(Candidate);
            Adopt(NewFd);
            if (Exists)
                (void)fchmod(NewFd, Existing.st_mode & 07777);
            return;
        }
        if (errno != EEXIST) {
            SetError(errno);
            return;
        }
    }
    SetError(EEXIST);
}

// Never blocks: a pipe without a reader is an error, not a wait.
bool TAtomicFile::OpenInPlace()
{
    const int NewFd = open(Target.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (NewFd < 0) {
        SetError(errno);
        return false;
    }
    const int Flags = fcntl(NewFd, F_GETFL);
    if (Flags >= 0)
        (void)fcntl(NewFd, F_SETFL, Flags & ~O_NONBLOCK);
    Adopt(NewFd);
    return true;
}

TAtomicFile::~TAtomicFile()
{
    if (!Done)
        Discard();
}

void TAtomicFile::Discard()
{
    if (Fd >= 0) {
        close(Fd);
        Fd = -1;
    }
    if (!TempPath.empty()) {
        unlink(TempPath.c_str());
        TempPath.clear();
    }
}

bool TAtomicFile::Commit()
{
    if (Done || Fd < 0) {
        Done = true;
        Discard();
        return false;
    }
    Done = true;
    if (InPlace)
        return CloseFd();
    if (!Failed() && FlushBuffer() && fsync(Fd) != 0)
        SetError(errno);
    if (!CloseFd() || rename(TempPath.c_str(), Target.c_str()) != 0) {
        SetError(errno);
        Discard();
        return false;
    }
    TempPath.clear();
    // Make the new name itself durable; the file is in place whatever this gives.
    const int DirFd = open(DirectoryOf(Target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (DirFd >= 0) {
        (void)fsync(DirFd);
        close(DirFd);
    }
    return true;
}

TDeviceFile::TDeviceFile(const std::string& Path)
{
    // Never O_CREAT: a missing printer port must not turn into a file.
    const int NewFd = open(Path.c_str(), O_WRONLY | O_TRUNC | O_NOCTTY | O_CLOEXEC);
    if (NewFd < 0)
        SetError(errno);
    else
        Adopt(NewFd);
}

TDeviceFile::~TDeviceFile() = default;

bool TDeviceFile::Commit()
{
    if (Done)
        return false;
    Done = true;
    return CloseFd();
}

std::unique_ptr<TOutputFile> OpenOutputFile(const std::string& Path)
{
    struct stat Info {};
    const bool Special = stat(Path.c_str(), &Info) == 0 && !S_ISREG(Info.st_mode) && !S_ISDIR(Info.st_mode);
    if (Special)
        return std::make_unique<TDeviceFile>(Path);
    return std::make_unique<TAtomicFile>(Path);
}
