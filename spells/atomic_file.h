#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "spells/result.h"

// How long a pipe or device may take no bytes before the write fails.
inline constexpr std::chrono::milliseconds kReaderTimeLimit{10000};

// How a file the user named is written.
enum class TWriteWay {
    Replace,  // a regular or new file: a temporary file renamed over it
    InPlace,  // a regular file that must keep its inode: written over
    Device,   // a device, pipe or socket: written straight, never created
};

// One look at an output path, from which the writer is chosen and the
// overwrite question asked. Symbolic links are followed to the file they end
// at, whether or not it exists: a link to nothing names the file to create,
// as a shell's "> link" does, and a loop of links is refused (ELOOP).
struct TOutputLook {
    TResult Result;      // the open step's failure when nothing can be written
    std::string Target;  // the path once links are followed
    TWriteWay Way = TWriteWay::Replace;
    bool Exists = false;
    struct stat Existing {};  // when it exists

    // Something other than a directory stands there, so writing replaces it.
    bool ReplacesFile() const { return Exists && !S_ISDIR(Existing.st_mode); }
};

// Renaming over a device would put a plain file in its place, and over one
// of several hard links would leave the others with the old text: those are
// written in place. A directory, a name ending in "/", and an existing file
// the user may not write are refused.
TOutputLook LookAtOutput(const std::string& path);

// A buffered byte sink over a file descriptor. Writes are all-or-nothing in
// effect: after the first failure every later Write gives false and Commit
// gives that failure, so a writer may write everything and check only
// Commit.
class TOutputFile {
public:
    virtual ~TOutputFile();
    TOutputFile(const TOutputFile&) = delete;
    TOutputFile& operator=(const TOutputFile&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    bool Failed() const { return !result_.Ok(); }
    // The first failure, or success so far.
    const TResult& Result() const { return result_; }
    int Error() const { return result_.Errno(); }  // 0 when nothing failed

    bool Write(std::string_view bytes);
    bool Write(const void* data, std::size_t size);
    bool Put(char byte);

    // Finishes the file: success only when every byte reached it and it was
    // closed without error. Once only.
    virtual TResult Commit() = 0;
    virtual TWriteWay Way() const = 0;
    // The bytes go to a terminal (a device such as /dev/tty), where a
    // writer of text from outside must escape what it did not write itself.
    bool IsTerminal() const;

protected:
    explicit TOutputFile(std::string path) : path_(std::move(path)) {}
    const std::string& Path() const { return path_; }
    void Adopt(int newFd);
    void Fail(TStep step, int errorNumber);
    // The same with what else there is to say (the old bytes put back, the
    // backup that holds them).
    void Fail(TStep step, int errorNumber, TWriteProblem problem, std::string backup = {});
    bool FlushBuffer();
    // A descriptor that takes no bytes (a pipe nobody reads) gets this long
    // to take some; false when it did not.
    bool WaitUntilWritable();
    std::chrono::milliseconds readerTimeLimit_ = kReaderTimeLimit;
    bool CloseFd();  // flushes first
    // The result of a second Commit, or of one without a file.
    TResult CommitRefused();
    int fd_ = -1;
    // Every byte stays in the buffer until Commit (a file written in place
    // is touched only once all of its new text is known).
    bool holdAll_ = false;
    const std::string& Buffered() const { return buffer_; }
    bool done_ = false;  // Commit ran

private:
    std::string path_;
    std::string buffer_;
    TResult result_;
};

// Replaces the looked-at target as a whole: bytes go to a temporary file in
// its directory that has no name until it is complete (or, where the file
// system cannot do that, a named one that the next write to the same target
// removes should this process die), and Commit flushes, fsyncs and renames
// it over the target. On any failure, and when destroyed without Commit, the
// temporary file goes and an existing target stays exactly as it was. The
// replaced file keeps the old one's mode, and its owner and group where the
// user may set them.
class TAtomicFile final : public TOutputFile {
public:
    explicit TAtomicFile(const TOutputLook& look);
    ~TAtomicFile() override;
    TResult Commit() override;
    TWriteWay Way() const override { return TWriteWay::Replace; }
    // No temporary file could be made in the target's folder.
    bool FolderRefused() const { return folderRefused_; }

private:
    void Discard();
    bool NameTemporary();
    int dirFd_ = -1;         // the target's folder when the writer opened
    std::string tempName_;   // in that folder, once the temporary file has a name
    bool nameless_ = false;  // the temporary file has no name yet
    bool folderRefused_ = false;
};

// Writes over an existing regular file, for a file with more than one hard
// link, a file the user may write in a folder the user may not, and another
// user's file in a sticky folder: there the all-or-nothing replacement is
// given up, and this comes as near to it as writing over a file can. The
// bytes are held until Commit, which keeps the old bytes in a backup (see
// in_place_backup.h), reserves the new size (failing before the file is
// touched where the space is not there), writes, fsyncs and only then drops
// the backup. On a failure the old bytes are written back; where even that
// fails the backup stays and the result names it. A writer given up before
// Commit leaves the file as it was.
class TInPlaceFile final : public TOutputFile {
public:
    explicit TInPlaceFile(const std::string& target);
    TResult Commit() override;
    TWriteWay Way() const override { return TWriteWay::InPlace; }

private:
    bool ReadOld(std::string& old);
    bool KeepBackup(const std::string& old);
    int WriteBackupAt(const std::string& path, const std::string& old);
    bool Reserve(std::size_t size);
    int WriteOver(const std::string& bytes);
    void PutBack(const std::string& old, int error);
    void DropBackup();
    std::string backup_;
};

// The name a temporary file for Target takes once named: hidden, beside
// Target, carrying the writer's process id so that a later writer can tell
// a stale one (its process is gone) from one being written, and Unique, a
// random number, so that nobody can take the name first.
std::string TemporaryFileName(const std::string& target, pid_t pid, std::uint64_t unique);

// Writes straight to an existing device or file (a printer port such as
// /dev/lp0), without a temporary file and without creating anything.
// Commit flushes and closes, reporting any write or close failure. A named
// pipe without a reader is an error (ENXIO) unless WaitForReader is set:
// then the open waits for one, as a shell's "> pipe" does. Writes never
// block: a pipe or device that takes no byte for ReaderTimeLimit fails the
// write (TWriteProblem::ReaderNotReading), and one whose reader went away
// fails it with EPIPE.
class TDeviceFile final : public TOutputFile {
public:
    explicit TDeviceFile(const std::string& path, bool waitForReader = false,
                         std::chrono::milliseconds readerTimeLimit = kReaderTimeLimit);
    TResult Commit() override;
    TWriteWay Way() const override { return TWriteWay::Device; }
};

// A writer ready for bytes, or why there is none.
struct TOpenedOutput {
    std::unique_ptr<TOutputFile> File;  // nil on failure
    TResult Result;
};

// The writer for a file the user named, chosen by one look at it: a regular
// file (or a new one) is replaced as a whole through TAtomicFile, or written
// in place through TInPlaceFile; an existing device, pipe or socket is
// written through TDeviceFile, since renaming over it would put a plain file
// where the device stood (/dev/null, a printer, a terminal). A file the user
// may write in a directory that takes no new file is written in place; not
// after other failures, since on a full disk truncating the old file would
// lose it.
TOpenedOutput OpenOutputFile(const std::string& path, bool waitForReader = false);
