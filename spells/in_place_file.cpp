// Writing over a file that must keep its inode, as careful editors do it.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "spells/atomic_file.h"
#include "spells/in_place_backup.h"
#include "spells/write_signals.h"

namespace {

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// All of Bytes at Offset; the errno of the failure, or 0.
int WriteAllAt(int fd, const std::string& bytes, off_t offset) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t count =
            pwrite(fd, bytes.data() + sent, bytes.size() - sent, offset + static_cast<off_t>(sent));
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return count < 0 ? errno : EIO;
        sent += static_cast<std::size_t>(count);
    }
    return 0;
}

// A backup's own name must be durable before the file is touched.
void SyncFolderOf(const std::string& path) {
    const int folder = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return;
    (void)fsync(folder);
    close(folder);
}

// The folder takes no new file here (or none of that name: someone else's
// is there, or the name is too long): the backup goes elsewhere.
bool FolderRefuses(int error) {
    return error == EACCES || error == EPERM || error == EROFS || error == EEXIST ||
           error == ENAMETOOLONG;
}

}  // namespace

TInPlaceFile::TInPlaceFile(const std::string& target) : TOutputFile(target) {
    if (const std::string left = LeftBackupOf(target); !left.empty()) {
        Fail(TStep::Open, EEXIST, TWriteProblem::BackupLeft, left);
        return;
    }
    // Never blocks, never creates: the file was there when it was looked at.
    // Read as well: its old bytes are kept until the new ones are in.
    const int newFd = open(target.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (newFd < 0) {
        Fail(TStep::Open, errno);
        return;
    }
    const int flags = fcntl(newFd, F_GETFL);
    if (flags >= 0) (void)fcntl(newFd, F_SETFL, flags & ~O_NONBLOCK);
    Adopt(newFd);
    holdAll_ = true;
}

bool TInPlaceFile::ReadOld(std::string& old) {
    char chunk[64 * 1024];
    for (off_t offset = 0;;) {
        const ssize_t count = pread(fd_, chunk, sizeof chunk, offset);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) {
            Fail(TStep::Read, errno);
            return false;
        }
        if (count == 0) return true;
        old.append(chunk, static_cast<std::size_t>(count));
        offset += count;
    }
}

int TInPlaceFile::WriteBackupAt(const std::string& path, const std::string& old) {
    // Private, whatever the file's mode: the old bytes may be anyone's.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return errno;
    int error = WriteAllAt(fd, old, 0);
    if (error == 0 && fsync(fd) != 0) error = errno;
    if (close(fd) != 0 && error == 0) error = errno;
    if (error != 0) {
        unlink(path.c_str());
        return error;
    }
    SyncFolderOf(path);
    backup_ = path;
    return 0;
}

// Where neither folder takes the backup (no home, a home the user may not
// write) the old bytes are kept only in memory: they are still written back
// after a failure, though not after a kill. A backup that cannot be written
// in full (a full disk) stops the write before the file is touched.
bool TInPlaceFile::KeepBackup(const std::string& old) {
    int error = WriteBackupAt(BackupBeside(Path()), old);
    if (FolderRefuses(error)) {
        const std::string elsewhere = BackupInStateFolder(Path());
        error = elsewhere.empty() ? ENOENT : MakeStateBackupFolder();
        if (error == 0) error = WriteBackupAt(elsewhere, old);
        if (FolderRefuses(error) || error == ENOENT) return true;
    }
    if (error == 0) return true;
    Fail(TStep::Write, error);
    return false;
}

// Space for the new bytes, asked for before the old ones are written over.
// A file system that cannot reserve space says so and is written anyway.
bool TInPlaceFile::Reserve(std::size_t size) {
    if (size == 0) return true;
    if (fallocate(fd_, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(size)) == 0) return true;
    const int error = errno;
    if (error == EOPNOTSUPP || error == ENOSYS || error == EINVAL) return true;
    Fail(TStep::Write, error);
    return false;
}

// The new bytes over the old, then the file cut to their length (never
// emptied first), then fsync; the errno of the failure, or 0.
int TInPlaceFile::WriteOver(const std::string& bytes) {
    if (const int error = WriteAllAt(fd_, bytes, 0); error != 0) return error;
    if (ftruncate(fd_, static_cast<off_t>(bytes.size())) != 0) return errno;
    return fsync(fd_) == 0 ? 0 : errno;
}

void TInPlaceFile::PutBack(const std::string& old, int error) {
    if (WriteOver(old) == 0) {
        DropBackup();
        Fail(TStep::Write, error, TWriteProblem::OldContentPutBack);
        return;
    }
    Fail(TStep::Write, error, TWriteProblem::OldContentInBackup, backup_);
    backup_.clear();  // it stays for the user
}

void TInPlaceFile::DropBackup() {
    if (backup_.empty()) return;
    unlink(backup_.c_str());
    backup_.clear();
}

TResult TInPlaceFile::Commit() {
    if (done_ || fd_ < 0) return CommitRefused();
    done_ = true;
    const TWriteSignalsHeld held;
    std::string old;
    if (!Failed() && ReadOld(old) && KeepBackup(old)) {
        if (!Reserve(Buffered().size()))
            DropBackup();
        else if (const int error = WriteOver(Buffered()); error != 0)
            PutBack(old, error);
        else
            DropBackup();
    }
    const int closeError = close(fd_) == 0 ? 0 : errno;
    fd_ = -1;
    if (closeError != 0) Fail(TStep::Write, closeError);
    return Result();
}
