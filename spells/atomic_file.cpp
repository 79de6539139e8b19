#include "spells/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>

namespace {

constexpr std::size_t BufferSize = 64 * 1024;
constexpr int MaxLinkHops = 40;  // as the kernel allows before ELOOP
constexpr const char* TempMark = "~quillory-";
constexpr const char* TempSuffix = ".tmp";
// Long names are cut so that the temporary name fits any file system.
constexpr std::size_t TempNameStem = 160;

// Directory part of Path ("." for a bare name) and the name itself.
std::string DirectoryOf(const std::string& Path) {
    const std::size_t Slash = Path.rfind('/');
    if (Slash == std::string::npos) return ".";
    return Slash == 0 ? "/" : Path.substr(0, Slash);
}

std::string NameOf(const std::string& Path) {
    const std::size_t Slash = Path.rfind('/');
    return Slash == std::string::npos ? Path : Path.substr(Slash + 1);
}

std::string InDirectory(const std::string& Dir, const std::string& Name) {
    if (Dir == ".") return Name;
    return (Dir == "/" ? "" : Dir) + "/" + Name;
}

// The file a chain of symbolic links ends at, whether or not it exists.
// Error is ELOOP for a chain that never ends.
std::string ResolveLinks(const std::string& Path, int& Error) {
    std::string Current = Path;
    for (int Hops = 0; Hops <= MaxLinkHops; ++Hops) {
        struct stat Info {};
        if (lstat(Current.c_str(), &Info) != 0 || !S_ISLNK(Info.st_mode)) return Current;
        std::string Link(PATH_MAX, '\0');
        const ssize_t Length = readlink(Current.c_str(), Link.data(), Link.size());
        if (Length <= 0) {
            Error = Length < 0 ? errno : ENOENT;
            return Current;
        }
        Link.resize(static_cast<std::size_t>(Length));
        Current = Link.front() == '/' ? Link : InDirectory(DirectoryOf(Current), Link);
    }
    Error = ELOOP;
    return Current;
}

std::string TemporaryPrefix(const std::string& Target) {
    return "." + NameOf(Target).substr(0, TempNameStem) + TempMark;
}

// Removes the named temporary files of Target left by writers that died
// (kill -9 between naming and renaming, or where files cannot be nameless).
// A file whose process still runs is being written and stays.
void RemoveStaleTemporaries(const std::string& Target) {
    const std::string Dir = DirectoryOf(Target);
    const std::string Prefix = TemporaryPrefix(Target);
    const std::string Suffix = TempSuffix;
    DIR* Listing = opendir(Dir.c_str());
    if (Listing == nullptr) return;
    while (const dirent* Entry = readdir(Listing)) {
        const std::string Name = Entry->d_name;
        if (Name.size() <= Prefix.size() + Suffix.size() ||
            Name.compare(0, Prefix.size(), Prefix) != 0 ||
            Name.compare(Name.size() - Suffix.size(), Suffix.size(), Suffix) != 0)
            continue;
        char* End = nullptr;
        const long Pid = std::strtol(Name.c_str() + Prefix.size(), &End, 10);
        if (Pid <= 0 || End == nullptr || *End != '-') continue;
        if (kill(static_cast<pid_t>(Pid), 0) != 0 && errno == ESRCH)
            (void)unlinkat(dirfd(Listing), Name.c_str(), 0);
    }
    closedir(Listing);
}

unsigned NextSerial() {
    static std::atomic<unsigned> Serial{0};
    return Serial++;
}

// O_TMPFILE is missing from this kernel or file system: fall back to a name.
bool NoNamelessFiles(int Errno) {
    return Errno == EOPNOTSUPP || Errno == EISDIR || Errno == EINVAL || Errno == ENOSYS;
}

// The replaced file keeps the old one's owner and group (root writing
// another user's file, or a user choosing one of their groups) and mode.
// Ownership goes first: changing it clears set-user-id bits.
void KeepOwnerAndMode(int Fd, const struct stat& Existing) {
    struct stat Now {};
    if (fstat(Fd, &Now) == 0 && (Now.st_uid != Existing.st_uid || Now.st_gid != Existing.st_gid))
        (void)fchown(Fd, Existing.st_uid,
                     Existing.st_gid);  // refused to a plain user: the file is theirs
    (void)fchmod(Fd, Existing.st_mode & 07777);
}

int CloseReportingError(int Fd) { return close(Fd) == 0 ? 0 : errno; }

// Clears O_NONBLOCK after an open that used it only not to wait for a reader.
void BlockingAgain(int Fd) {
    const int Flags = fcntl(Fd, F_GETFL);
    if (Flags >= 0) (void)fcntl(Fd, F_SETFL, Flags & ~O_NONBLOCK);
}

}  // namespace

std::string TemporaryFileName(const std::string& Target, pid_t Pid, unsigned Serial) {
    return InDirectory(DirectoryOf(Target), TemporaryPrefix(Target) + std::to_string(Pid) + "-" +
                                                std::to_string(Serial) + TempSuffix);
}

namespace {

// Tries temporary names beside Target until Take(Name) makes one (true),
// fails otherwise than on a name already taken, or 100 names are taken:
// 0 with the name in Taken, or the error.
template <typename TTake>
int TakeTemporaryName(const std::string& Target, TTake&& Take, std::string& Taken) {
    for (int Attempt = 0; Attempt < 100; ++Attempt) {
        std::string Candidate = TemporaryFileName(Target, getpid(), NextSerial());
        if (Take(Candidate)) {
            Taken = std::move(Candidate);
            return 0;
        }
        if (errno != EEXIST) return errno;
    }
    return EEXIST;
}

}  // namespace

TOutputFile::~TOutputFile() {
    if (fd_ >= 0) close(fd_);
}

void TOutputFile::Adopt(int NewFd) {
    fd_ = NewFd;
    buffer_.reserve(BufferSize);
}

void TOutputFile::Fail(TStep Step, int Errno) {
    if (result_.Ok()) result_ = TResult::Failure(Step, Errno, path_);
}

bool TOutputFile::Write(const void* Data, std::size_t Size) {
    if (fd_ < 0 || Failed()) return false;
    const auto* Bytes = static_cast<const char*>(Data);
    if (buffer_.size() + Size > BufferSize && !FlushBuffer()) return false;
    buffer_.append(Bytes, Size);
    if (buffer_.size() >= BufferSize) return FlushBuffer();
    return true;
}

bool TOutputFile::Write(std::string_view Bytes) { return Write(Bytes.data(), Bytes.size()); }

bool TOutputFile::Put(char Byte) { return Write(&Byte, 1); }

bool TOutputFile::FlushBuffer() {
    if (truncatePending_) {
        truncatePending_ = false;
        if (ftruncate(fd_, 0) != 0) {
            Fail(TStep::Write, errno);
            buffer_.clear();
            return false;
        }
    }
    std::size_t sent = 0;
    while (sent < buffer_.size()) {
        const ssize_t count = write(fd_, buffer_.data() + sent, buffer_.size() - sent);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) {
            Fail(TStep::Write, count < 0 ? errno : EIO);
            buffer_.clear();
            return false;
        }
        sent += static_cast<std::size_t>(count);
    }
    buffer_.clear();
    return true;
}

bool TOutputFile::CloseFd() {
    if (fd_ < 0) return false;
    if (!Failed()) FlushBuffer();
    const int closeError = CloseReportingError(fd_);
    fd_ = -1;
    if (closeError != 0) Fail(TStep::Write, closeError);
    return !Failed();
}

TResult TOutputFile::CommitRefused() {
    done_ = true;
    Fail(TStep::Write, EBADF);
    return Result();
}

TOutputLook LookAtOutput(const std::string& Path) {
    TOutputLook look;
    int linkError = 0;
    look.Target = ResolveLinks(Path, linkError);
    if (linkError != 0) {
        look.Result = TResult::Failure(TStep::Open, linkError, Path);
        return look;
    }
    look.Exists = stat(look.Target.c_str(), &look.Existing) == 0;
    if (!look.Exists && errno != ENOENT) {
        // a loop in the directories, a file where a directory should be
        look.Result = TResult::Failure(TStep::Open, errno, Path);
        return look;
    }
    const mode_t mode = look.Existing.st_mode;
    if (NameOf(look.Target).empty() || (look.Exists && S_ISDIR(mode))) {
        look.Result = TResult::Failure(TStep::Open, EISDIR, Path);
        return look;
    }
    if (!look.Exists) return look;
    if (!S_ISREG(mode)) {
        look.Way = TWriteWay::Device;  // its open says whether the user may write it
        return look;
    }
    // A file the user may not write stays protected, as if written in place.
    if (access(look.Target.c_str(), W_OK) != 0) {
        look.Result = TResult::Failure(TStep::Open, errno, Path);
        return look;
    }
    if (look.Existing.st_nlink > 1) look.Way = TWriteWay::InPlace;
    return look;
}

TAtomicFile::TAtomicFile(const TOutputLook& Look) : TOutputFile(Look.Target) {
    RemoveStaleTemporaries(Path());
    int newFd = -1;
#ifdef O_TMPFILE
    // A nameless file is named at the end through /proc (or, for root, by
    // its descriptor alone); without either it could never be named.
    if (access("/proc/self/fd", X_OK) == 0 || geteuid() == 0) {
        newFd = open(DirectoryOf(Path()).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (newFd < 0 && !NoNamelessFiles(errno)) {
            Fail(TStep::Open, errno);
            return;
        }
        nameless_ = newFd >= 0;
    }
#endif
    if (newFd < 0) {
        const int error = TakeTemporaryName(
            Path(),
            [&newFd](const std::string& Name) {
                newFd = open(Name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
                return newFd >= 0;
            },
            tempPath_);
        if (error != 0) {
            Fail(TStep::Open, error);
            return;
        }
    }
    Adopt(newFd);
    if (Look.Exists) KeepOwnerAndMode(newFd, Look.Existing);
}

// Gives the complete nameless file its temporary name, so that it can be
// renamed over the target in one step.
bool TAtomicFile::NameTemporary() {
    const std::string self = "/proc/self/fd/" + std::to_string(fd_);
    const int error = TakeTemporaryName(
        Path(),
        [&](const std::string& Name) {
            int linked = linkat(AT_FDCWD, self.c_str(), AT_FDCWD, Name.c_str(), AT_SYMLINK_FOLLOW);
            if (linked != 0 &&
                errno == ENOENT)  // no /proc: only with the capability to link by descriptor
                linked = linkat(fd_, "", AT_FDCWD, Name.c_str(), AT_EMPTY_PATH);
            return linked == 0;
        },
        tempPath_);
    if (error != 0) {
        Fail(TStep::Rename, error);
        return false;
    }
    nameless_ = false;
    return true;
}

TAtomicFile::~TAtomicFile() {
    if (!done_) Discard();
}

void TAtomicFile::Discard() {
    if (fd_ >= 0) {
        close(fd_);
        fd_ = -1;
    }
    if (!tempPath_.empty()) {
        unlink(tempPath_.c_str());
        tempPath_.clear();
    }
}

TResult TAtomicFile::Commit() {
    if (done_ || fd_ < 0) {
        Discard();
        return CommitRefused();
    }
    done_ = true;
    if (!Failed() && FlushBuffer() && fsync(fd_) != 0) Fail(TStep::Sync, errno);
    if (!Failed() && nameless_) NameTemporary();
    if (!CloseFd()) {
        Discard();
        return Result();
    }
    if (rename(tempPath_.c_str(), Path().c_str()) != 0) {
        Fail(TStep::Rename, errno);
        Discard();
        return Result();
    }
    tempPath_.clear();
    // Make the new name itself durable; the file is in place whatever this gives.
    const int dirFd = open(DirectoryOf(Path()).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        (void)fsync(dirFd);
        close(dirFd);
    }
    return Result();
}

TInPlaceFile::TInPlaceFile(const std::string& Target) : TOutputFile(Target) {
    // Never blocks, never creates: the file was there when it was looked at.
    const int newFd = open(Target.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (newFd < 0) {
        Fail(TStep::Open, errno);
        return;
    }
    BlockingAgain(newFd);
    Adopt(newFd);
    truncatePending_ = true;
}

TResult TInPlaceFile::Commit() {
    if (done_ || fd_ < 0) return CommitRefused();
    done_ = true;
    if (!Failed() && FlushBuffer() && fsync(fd_) != 0) Fail(TStep::Sync, errno);
    CloseFd();
    return Result();
}

TDeviceFile::TDeviceFile(const std::string& Path, bool WaitForReader) : TOutputFile(Path) {
    // Never O_CREAT: a missing printer port must not turn into a file.
    const int newFd = open(
        Path.c_str(), O_WRONLY | O_TRUNC | O_NOCTTY | O_CLOEXEC | (WaitForReader ? 0 : O_NONBLOCK));
    if (newFd < 0) {
        Fail(TStep::Open, errno);
        return;
    }
    if (!WaitForReader) BlockingAgain(newFd);
    Adopt(newFd);
}

TResult TDeviceFile::Commit() {
    if (done_ || fd_ < 0) return CommitRefused();
    done_ = true;
    CloseFd();
    return Result();
}

namespace {

// Only a writer that opened is handed out.
TOpenedOutput Opened(std::unique_ptr<TOutputFile> File) {
    if (File->IsOpen()) return {std::move(File), {}};
    return {nullptr, File->Result()};
}

}  // namespace

TOpenedOutput OpenOutputFile(const std::string& Path, bool WaitForReader) {
    const TOutputLook look = LookAtOutput(Path);
    if (!look.Result) return {nullptr, look.Result};
    switch (look.Way) {
        case TWriteWay::Device:
            return Opened(std::make_unique<TDeviceFile>(Path, WaitForReader));
        case TWriteWay::InPlace:
            return Opened(std::make_unique<TInPlaceFile>(look.Target));
        case TWriteWay::Replace:
            break;
    }
    auto replacing = std::make_unique<TAtomicFile>(look);
    const int error = replacing->Error();
    // The directory takes no new file, yet the file itself may be written.
    if (!replacing->IsOpen() && look.Exists && (error == EACCES || error == EPERM))
        return Opened(std::make_unique<TInPlaceFile>(look.Target));
    return Opened(std::move(replacing));
}
