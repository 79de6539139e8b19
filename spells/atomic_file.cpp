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

// The file a chain of symbolic links ends at, whether or not it exists: a
// link to nothing names the file to create, as a shell's "> link" does.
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
    const int SavedErrno = errno;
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
    errno = SavedErrno;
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
    const int SavedErrno = errno;
    if (Fd >= 0) close(Fd);
    errno = SavedErrno;
}

void TOutputFile::Adopt(int NewFd) {
    Fd = NewFd;
    Buffer.reserve(BufferSize);
}

void TOutputFile::SetError(int Errno) {
    if (ErrorNumber == 0) ErrorNumber = Errno != 0 ? Errno : EIO;
}

bool TOutputFile::Write(const void* Data, std::size_t Size) {
    if (Fd < 0 || Failed()) return false;
    const auto* Bytes = static_cast<const char*>(Data);
    if (Buffer.size() + Size > BufferSize && !FlushBuffer()) return false;
    Buffer.append(Bytes, Size);
    if (Buffer.size() >= BufferSize) return FlushBuffer();
    return true;
}

bool TOutputFile::Write(std::string_view Bytes) { return Write(Bytes.data(), Bytes.size()); }

bool TOutputFile::Put(char Byte) { return Write(&Byte, 1); }

bool TOutputFile::FlushBuffer() {
    if (TruncatePending) {
        TruncatePending = false;
        if (ftruncate(Fd, 0) != 0) {
            SetError(errno);
            Buffer.clear();
            return false;
        }
    }
    std::size_t Sent = 0;
    while (Sent < Buffer.size()) {
        const ssize_t Done = write(Fd, Buffer.data() + Sent, Buffer.size() - Sent);
        if (Done < 0 && errno == EINTR) continue;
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

bool TOutputFile::CloseFd() {
    if (Fd < 0) return false;
    if (!Failed()) FlushBuffer();
    const int CloseError = CloseReportingError(Fd);
    Fd = -1;
    if (CloseError != 0) SetError(CloseError);
    return !Failed();
}

TAtomicFile::TAtomicFile(const std::string& TargetPath) {
    int LinkError = 0;
    Target = ResolveLinks(TargetPath, LinkError);
    if (LinkError != 0) {
        SetError(LinkError);
        return;
    }
    struct stat Existing {};
    const bool Exists = stat(Target.c_str(), &Existing) == 0;
    if (!Exists && errno != ENOENT) {
        SetError(errno);  // a loop in the directories, a file where a directory should be
        return;
    }
    if (NameOf(Target).empty() || (Exists && S_ISDIR(Existing.st_mode))) {
        SetError(EISDIR);
        return;
    }
    // A file the user may not write stays protected, as if written in place.
    if (Exists && access(Target.c_str(), W_OK) != 0) {
        SetError(errno);
        return;
    }
    // Renaming over a device would put a plain file in its place, and over
    // one of several hard links would leave the others with the old text.
    if (Exists && (!S_ISREG(Existing.st_mode) || Existing.st_nlink > 1)) {
        InPlace = OpenInPlace(S_ISREG(Existing.st_mode));
        return;
    }
    RemoveStaleTemporaries(Target);
    if (OpenTemporary(Exists ? &Existing : nullptr)) return;
    // The directory takes no new file (the user may not write to it), yet the
    // file itself may be written: write it in place, as programs that do not
    // replace files would, giving up the all-or-nothing replacement only here.
    // Not for other failures: on a full disk truncating the old file would
    // lose it.
    if (Exists && (TempError == EACCES || TempError == EPERM)) {
        InPlace = OpenInPlace(true);
        return;
    }
    SetError(TempError);
}

// Never blocks: a pipe without a reader is an error, not a wait.
bool TAtomicFile::OpenInPlace(bool RegularFile) {
    const int NewFd = open(Target.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (NewFd < 0) {
        SetError(errno);
        return false;
    }
    BlockingAgain(NewFd);
    Adopt(NewFd);
    InPlaceRegular = RegularFile;
    TruncatePending = RegularFile;
    return true;
}

bool TAtomicFile::OpenTemporary(const struct stat* Existing) {
    int NewFd = -1;
#ifdef O_TMPFILE
    // A nameless file is named at the end through /proc (or, for root, by
    // its descriptor alone); without either it could never be named.
    if (access("/proc/self/fd", X_OK) == 0 || geteuid() == 0) {
        NewFd = open(DirectoryOf(Target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (NewFd < 0 && !NoNamelessFiles(errno)) {
            TempError = errno;
            return false;
        }
        Nameless = NewFd >= 0;
    }
#endif
    if (NewFd < 0) {
        const int Error = TakeTemporaryName(
            Target,
            [&NewFd](const std::string& Name) {
                NewFd = open(Name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
                return NewFd >= 0;
            },
            TempPath);
        if (Error != 0) {
            TempError = Error;
            return false;
        }
    }
    Adopt(NewFd);
    if (Existing != nullptr) KeepOwnerAndMode(NewFd, *Existing);
    return true;
}

// Gives the complete nameless file its temporary name, so that it can be
// renamed over the target in one step.
bool TAtomicFile::NameTemporary() {
    const std::string Self = "/proc/self/fd/" + std::to_string(Fd);
    const int Error = TakeTemporaryName(
        Target,
        [&](const std::string& Name) {
            int Result = linkat(AT_FDCWD, Self.c_str(), AT_FDCWD, Name.c_str(), AT_SYMLINK_FOLLOW);
            if (Result != 0 &&
                errno == ENOENT)  // no /proc: only with the capability to link by descriptor
                Result = linkat(Fd, "", AT_FDCWD, Name.c_str(), AT_EMPTY_PATH);
            return Result == 0;
        },
        TempPath);
    if (Error != 0) {
        SetError(Error);
        return false;
    }
    Nameless = false;
    return true;
}

TAtomicFile::~TAtomicFile() {
    const int SavedErrno = errno;
    if (!Done) Discard();
    errno = SavedErrno;
}

void TAtomicFile::Discard() {
    if (Fd >= 0) {
        close(Fd);
        Fd = -1;
    }
    if (!TempPath.empty()) {
        unlink(TempPath.c_str());
        TempPath.clear();
    }
}

bool TAtomicFile::Commit() {
    if (Done || Fd < 0) {
        Done = true;
        Discard();
        errno = Failed() ? Error() : EBADF;
        return false;
    }
    Done = true;
    if (InPlace) {
        if (InPlaceRegular && !Failed() && FlushBuffer() && fsync(Fd) != 0) SetError(errno);
        const bool Closed = CloseFd();
        errno = Error();
        return Closed;
    }
    if (!Failed() && FlushBuffer() && fsync(Fd) != 0) SetError(errno);
    if (!Failed() && Nameless) NameTemporary();
    if (!CloseFd() || rename(TempPath.c_str(), Target.c_str()) != 0) {
        SetError(errno);
        Discard();
        errno = Error();
        return false;
    }
    TempPath.clear();
    // Make the new name itself durable; the file is in place whatever this gives.
    const int DirFd = open(DirectoryOf(Target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (DirFd >= 0) {
        (void)fsync(DirFd);
        close(DirFd);
    }
    errno = 0;
    return true;
}

TDeviceFile::TDeviceFile(const std::string& Path, bool WaitForReader) {
    // Never O_CREAT: a missing printer port must not turn into a file.
    const int NewFd = open(
        Path.c_str(), O_WRONLY | O_TRUNC | O_NOCTTY | O_CLOEXEC | (WaitForReader ? 0 : O_NONBLOCK));
    if (NewFd < 0) {
        SetError(errno);
        return;
    }
    if (!WaitForReader) BlockingAgain(NewFd);
    Adopt(NewFd);
}

TDeviceFile::~TDeviceFile() = default;

bool TDeviceFile::Commit() {
    if (Done || Fd < 0) {
        Done = true;
        errno = Failed() ? Error() : EBADF;
        return false;
    }
    Done = true;
    const bool Closed = CloseFd();
    errno = Error();
    return Closed;
}

std::unique_ptr<TOutputFile> OpenOutputFile(const std::string& Path, bool WaitForReader) {
    struct stat Info {};
    const bool Special =
        stat(Path.c_str(), &Info) == 0 && !S_ISREG(Info.st_mode) && !S_ISDIR(Info.st_mode);
    if (Special) return std::make_unique<TDeviceFile>(Path, WaitForReader);
    return std::make_unique<TAtomicFile>(Path);
}
