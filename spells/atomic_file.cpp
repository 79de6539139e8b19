#include "spells/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <random>

#include "spells/in_place_backup.h"
#include "spells/write_signals.h"

namespace {

constexpr std::size_t kBufferSize = 64 * 1024;
constexpr int kMaxLinkHops = 40;  // as the kernel allows before ELOOP
constexpr const char* kTempMark = "~quillory-";
constexpr const char* kTempSuffix = ".tmp";
// Long names are cut so that the temporary name fits any file system.
constexpr std::size_t kTempNameStem = 160;

// Directory part of Path ("." for a bare name) and the name itself.
std::string DirectoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string InDirectory(const std::string& dir, const std::string& name) {
    if (dir == ".") return name;
    return (dir == "/" ? "" : dir) + "/" + name;
}

// A folder that anyone may write but only owners may empty (as /tmp).
bool IsSharedFolder(const struct stat& folder) {
    return (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
}

// Whether an open would follow the link Path with Info: in a shared folder
// the kernel follows only a link of the user's own or of the folder's owner,
// so that nobody can plant one there that sends another user's writes
// elsewhere. Resolving links ourselves must not bypass that.
bool MayFollow(const std::string& path, const struct stat& info) {
    struct stat folder {};
    if (stat(DirectoryOf(path).c_str(), &folder) != 0 || !IsSharedFolder(folder)) return true;
    return info.st_uid == geteuid() || info.st_uid == folder.st_uid;
}

// The file a chain of symbolic links ends at, whether or not it exists.
// Error is ELOOP for a chain that never ends, EACCES for a link that may
// not be followed.
std::string ResolveLinks(const std::string& path, int& error) {
    std::string current = path;
    for (int hops = 0; hops <= kMaxLinkHops; ++hops) {
        struct stat info {};
        if (lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
        if (!MayFollow(current, info)) {
            error = EACCES;
            return current;
        }
        std::string link(PATH_MAX, '\0');
        const ssize_t length = readlink(current.c_str(), link.data(), link.size());
        if (length <= 0) {
            error = length < 0 ? errno : ENOENT;
            return current;
        }
        link.resize(static_cast<std::size_t>(length));
        current = link.front() == '/' ? link : InDirectory(DirectoryOf(current), link);
    }
    error = ELOOP;
    return current;
}

std::string TemporaryPrefix(const std::string& target) {
    return "." + NameOf(target).substr(0, kTempNameStem) + kTempMark;
}

// Removes the named temporary files of Target left by writers that died
// (kill -9 between naming and renaming, or where files cannot be nameless).
// A file whose process still runs is being written and stays.
void RemoveStaleTemporaries(const std::string& target) {
    const std::string dir = DirectoryOf(target);
    const std::string prefix = TemporaryPrefix(target);
    const std::string suffix = kTempSuffix;
    DIR* listing = opendir(dir.c_str());
    if (listing == nullptr) return;
    while (const dirent* entry = readdir(listing)) {
        const std::string name = entry->d_name;
        if (name.size() <= prefix.size() + suffix.size() ||
            name.compare(0, prefix.size(), prefix) != 0 ||
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        char* end = nullptr;
        const long pid = std::strtol(name.c_str() + prefix.size(), &end, 10);
        if (pid <= 0 || end == nullptr || *end != '-') continue;
        // Only the user's own: a name another user made is not ours to remove.
        struct stat info {};
        if (fstatat(dirfd(listing), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 ||
            info.st_uid != geteuid())
            continue;
        if (kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
            (void)unlinkat(dirfd(listing), name.c_str(), 0);
    }
    closedir(listing);
}

// A number nobody can guess, so that nobody can take a temporary name first.
std::uint64_t RandomToken() {
    std::uint64_t token = 0;
    if (getrandom(&token, sizeof token, GRND_NONBLOCK) == static_cast<ssize_t>(sizeof token))
        return token;
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

std::string Hex(std::uint64_t value) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    do {
        text.insert(text.begin(), kDigits[value & 15]);
        value >>= 4;
    } while (value != 0);
    return text;
}

// O_TMPFILE is missing from this kernel or file system: fall back to a name.
bool NoNamelessFiles(int errorNumber) {
    return errorNumber == EOPNOTSUPP || errorNumber == EISDIR || errorNumber == EINVAL ||
           errorNumber == ENOSYS;
}

// The replaced file keeps the old one's owner and group (root writing
// another user's file, or a user choosing one of their groups) and mode.
// Ownership goes first: changing it clears set-user-id bits.
// A plain user may not give the file away: it becomes theirs, as any file
// they make. The mode must hold, though: a file that was private must not
// come out readable by all. Returns the failure's errno, or 0.
int KeepOwnerAndMode(int fd, const struct stat& existing) {
    struct stat now {};
    if (fstat(fd, &now) == 0 && (now.st_uid != existing.st_uid || now.st_gid != existing.st_gid))
        (void)fchown(fd, existing.st_uid, existing.st_gid);
    return fchmod(fd, existing.st_mode & 07777) == 0 ? 0 : errno;
}

int CloseReportingError(int fd) { return close(fd) == 0 ? 0 : errno; }

// In a sticky folder only the owner of a file (or of the folder, or root)
// may rename over it, while anyone allowed may still write it.
bool MayNotRenameOver(const std::string& target, const struct stat& existing) {
    const uid_t user = geteuid();
    if (user == 0 || existing.st_uid == user) return false;
    struct stat folder {};
    return stat(DirectoryOf(target).c_str(), &folder) == 0 && (folder.st_mode & S_ISVTX) != 0 &&
           folder.st_uid != user;
}

}  // namespace

std::string TemporaryFileName(const std::string& target, pid_t pid, std::uint64_t unique) {
    return InDirectory(DirectoryOf(target), TemporaryPrefix(target) + std::to_string(pid) + "-" +
                                                Hex(unique) + kTempSuffix);
}

namespace {

// Tries random temporary names (the name alone, without its folder) beside
// Target until Take(Name) makes one (true), fails otherwise than on a name
// already taken, or 100 names are taken: 0 with the name in Taken, or the
// error.
template <typename TTake>
int TakeTemporaryName(const std::string& target, TTake&& take, std::string& taken) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string candidate = NameOf(TemporaryFileName(target, getpid(), RandomToken()));
        if (take(candidate)) {
            taken = std::move(candidate);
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

bool TOutputFile::IsTerminal() const { return fd_ >= 0 && isatty(fd_) == 1; }

void TOutputFile::Adopt(int newFd) {
    fd_ = newFd;
    buffer_.reserve(kBufferSize);
}

void TOutputFile::Fail(TStep step, int errorNumber) {
    if (result_.Ok()) result_ = TResult::Failure(step, errorNumber, path_);
}

void TOutputFile::Fail(TStep step, int errorNumber, TWriteProblem problem, std::string backup) {
    if (!result_.Ok()) return;
    Fail(step, errorNumber);
    result_.Problem = problem;
    result_.Backup = std::move(backup);
}

bool TOutputFile::Write(const void* data, std::size_t size) {
    if (fd_ < 0 || Failed()) return false;
    const auto* bytes = static_cast<const char*>(data);
    if (!holdAll_ && buffer_.size() + size > kBufferSize && !FlushBuffer()) return false;
    buffer_.append(bytes, size);
    if (!holdAll_ && buffer_.size() >= kBufferSize) return FlushBuffer();
    return true;
}

bool TOutputFile::Write(std::string_view bytes) { return Write(bytes.data(), bytes.size()); }

bool TOutputFile::Put(char byte) { return Write(&byte, 1); }

bool TOutputFile::WaitUntilWritable() {
    pollfd ready{fd_, POLLOUT, 0};
    for (;;) {
        const int count = poll(&ready, 1, static_cast<int>(readerTimeLimit_.count()));
        if (count < 0 && errno == EINTR) continue;
        return count != 0;  // a failed poll or a gone reader: the write says why
    }
}

bool TOutputFile::FlushBuffer() {
    const TWriteSignalsHeld held;
    std::size_t sent = 0;
    while (sent < buffer_.size()) {
        const ssize_t count = write(fd_, buffer_.data() + sent, buffer_.size() - sent);
        const int error = count < 0 ? errno : EIO;
        if (count < 0 && error == EINTR) continue;
        const bool full = count < 0 && (error == EAGAIN || error == EWOULDBLOCK);
        if (full && WaitUntilWritable()) continue;
        if (count <= 0) {
            if (full)
                Fail(TStep::Write, ETIMEDOUT, TWriteProblem::ReaderNotReading);
            else
                Fail(TStep::Write, error);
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

TOutputLook LookAtOutput(const std::string& path) {
    TOutputLook look;
    int linkError = 0;
    look.Target = ResolveLinks(path, linkError);
    if (linkError != 0) {
        look.Result = TResult::Failure(TStep::Open, linkError, path);
        return look;
    }
    look.Exists = stat(look.Target.c_str(), &look.Existing) == 0;
    if (!look.Exists && errno != ENOENT) {
        // a loop in the directories, a file where a directory should be
        look.Result = TResult::Failure(TStep::Open, errno, path);
        return look;
    }
    const mode_t mode = look.Existing.st_mode;
    if (NameOf(look.Target).empty() || (look.Exists && S_ISDIR(mode))) {
        look.Result = TResult::Failure(TStep::Open, EISDIR, path);
        return look;
    }
    if (!look.Exists) return look;
    if (!S_ISREG(mode)) {
        look.Way = TWriteWay::Device;  // its open says whether the user may write it
        return look;
    }
    // A file the user may not write stays protected, as if written in place.
    if (access(look.Target.c_str(), W_OK) != 0) {
        look.Result = TResult::Failure(TStep::Open, errno, path);
        return look;
    }
    // A write in place that was cut short left the old bytes aside: the
    // file may be half new, and writing it again would hide that.
    if (const std::string left = LeftBackupOf(look.Target); !left.empty()) {
        look.Result = TResult::Failure(TStep::Open, EEXIST, path);
        look.Result.Problem = TWriteProblem::BackupLeft;
        look.Result.Backup = left;
        return look;
    }
    if (look.Existing.st_nlink > 1 || MayNotRenameOver(look.Target, look.Existing))
        look.Way = TWriteWay::InPlace;
    return look;
}

TAtomicFile::TAtomicFile(const TOutputLook& look) : TOutputFile(look.Target) {
    RemoveStaleTemporaries(Path());
    // The temporary file is made, named and removed in the folder as it is
    // now, even should the folder be moved or replaced before Commit.
    dirFd_ = open(DirectoryOf(Path()).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (dirFd_ < 0) {
        Fail(TStep::Open, errno);
        return;
    }
    int newFd = -1;
#ifdef O_TMPFILE
    // A nameless file is named at the end through /proc (or, for root, by
    // its descriptor alone); without either it could never be named.
    if (access("/proc/self/fd", X_OK) == 0 || geteuid() == 0) {
        newFd = openat(dirFd_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (newFd < 0 && !NoNamelessFiles(errno)) {
            folderRefused_ = true;
            Fail(TStep::Open, errno);
            return;
        }
        nameless_ = newFd >= 0;
    }
#endif
    if (newFd < 0) {
        const int error = TakeTemporaryName(
            Path(),
            [&](const std::string& name) {
                newFd = openat(dirFd_, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
                return newFd >= 0;
            },
            tempName_);
        if (error != 0) {
            folderRefused_ = true;
            Fail(TStep::Open, error);
            return;
        }
    }
    Adopt(newFd);
    if (!look.Exists) return;
    if (const int error = KeepOwnerAndMode(newFd, look.Existing); error != 0) {
        Fail(TStep::Open, error);
        Discard();
    }
}

// Gives the complete nameless file its temporary name, so that it can be
// renamed over the target in one step.
bool TAtomicFile::NameTemporary() {
    const std::string self = "/proc/self/fd/" + std::to_string(fd_);
    const int error = TakeTemporaryName(
        Path(),
        [&](const std::string& name) {
            int linked = linkat(AT_FDCWD, self.c_str(), dirFd_, name.c_str(), AT_SYMLINK_FOLLOW);
            if (linked != 0 &&
                errno == ENOENT)  // no /proc: only with the capability to link by descriptor
                linked = linkat(fd_, "", dirFd_, name.c_str(), AT_EMPTY_PATH);
            return linked == 0;
        },
        tempName_);
    if (error != 0) {
        Fail(TStep::Rename, error);
        return false;
    }
    nameless_ = false;
    return true;
}

TAtomicFile::~TAtomicFile() {
    if (!done_) Discard();
    if (dirFd_ >= 0) close(dirFd_);
}

void TAtomicFile::Discard() {
    if (fd_ >= 0) {
        close(fd_);
        fd_ = -1;
    }
    if (!tempName_.empty()) {
        unlinkat(dirFd_, tempName_.c_str(), 0);
        tempName_.clear();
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
    // Into the target's name as the user gave it, wherever that is now.
    if (renameat(dirFd_, tempName_.c_str(), AT_FDCWD, Path().c_str()) != 0) {
        Fail(TStep::Rename, errno);
        Discard();
        return Result();
    }
    tempName_.clear();
    // Make the new name itself durable; the file is in place whatever this gives.
    const int dirFd = open(DirectoryOf(Path()).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        (void)fsync(dirFd);
        close(dirFd);
    }
    return Result();
}

TDeviceFile::TDeviceFile(const std::string& path, bool waitForReader,
                         std::chrono::milliseconds readerTimeLimit)
    : TOutputFile(path) {
    // Never O_CREAT: a missing printer port must not turn into a file.
    const int newFd = open(
        path.c_str(), O_WRONLY | O_TRUNC | O_NOCTTY | O_CLOEXEC | (waitForReader ? 0 : O_NONBLOCK));
    if (newFd < 0) {
        Fail(TStep::Open, errno);
        return;
    }
    // Writes never block: a reader that stops reading is waited for only so long.
    const int flags = fcntl(newFd, F_GETFL);
    if (flags >= 0) (void)fcntl(newFd, F_SETFL, flags | O_NONBLOCK);
    readerTimeLimit_ = readerTimeLimit;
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
TOpenedOutput Opened(std::unique_ptr<TOutputFile> file) {
    if (file->IsOpen()) return {std::move(file), {}};
    return {nullptr, file->Result()};
}

}  // namespace

TOpenedOutput OpenOutputFile(const std::string& path, bool waitForReader) {
    const TOutputLook look = LookAtOutput(path);
    if (!look.Result) return {nullptr, look.Result};
    switch (look.Way) {
        case TWriteWay::Device:
            return Opened(std::make_unique<TDeviceFile>(path, waitForReader));
        case TWriteWay::InPlace:
            return Opened(std::make_unique<TInPlaceFile>(look.Target));
        case TWriteWay::Replace:
            break;
    }
    auto replacing = std::make_unique<TAtomicFile>(look);
    const int error = replacing->Error();
    // The directory takes no new file, yet the file itself may be written.
    if (!replacing->IsOpen() && look.Exists && replacing->FolderRefused() &&
        (error == EACCES || error == EPERM))
        return Opened(std::make_unique<TInPlaceFile>(look.Target));
    return Opened(std::move(replacing));
}
