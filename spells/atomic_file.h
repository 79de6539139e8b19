#pragma once

#include <sys/types.h>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

// A buffered byte sink over a file descriptor. Writes are all-or-nothing in
// effect: after the first failure every later Write and the final Commit
// give false, so a writer may write everything and check only Commit.
// A failed Commit leaves the reason in errno, and destroying a writer keeps
// errno as it was, so a caller that only returns false still lets its own
// caller name the reason.
class TOutputFile {
public:
    virtual ~TOutputFile();
    TOutputFile(const TOutputFile&) = delete;
    TOutputFile& operator=(const TOutputFile&) = delete;

    bool IsOpen() const { return Fd >= 0; }
    bool Failed() const { return ErrorNumber != 0; }
    int Error() const { return ErrorNumber; }  // errno of the first failure, 0 when none

    bool Write(std::string_view Bytes);
    bool Write(const void* Data, std::size_t Size);
    bool Put(char Byte);

    // Finishes the file; true only when every byte reached it and it was
    // closed without error. Once only.
    virtual bool Commit() = 0;

protected:
    TOutputFile() = default;
    void Adopt(int NewFd);
    void SetError(int Errno);
    bool FlushBuffer();
    bool CloseFd();  // flushes first
    int Fd = -1;
    // A file written in place is emptied only when its first bytes go out,
    // so a writer given up before that leaves it as it was.
    bool TruncatePending = false;

private:
    std::string Buffer;
    int ErrorNumber = 0;
};

// Replaces Target as a whole: bytes go to a temporary file in Target's
// directory that has no name until it is complete (or, where the file system
// cannot do that, a named one that the next write to the same target removes
// should this process die), and Commit flushes, fsyncs and renames it over
// Target. On any failure, and when destroyed without Commit, the temporary
// file goes and an existing Target stays exactly as it was. The replaced file
// keeps the old one's mode, and its owner and group where the user may set
// them.
//
// A symbolic link as Target is followed, so the file it names is replaced,
// not the link; a link to nothing gets the file it names created, and a loop
// of links is refused (ELOOP).
//
// Written in place instead (no temporary file): an existing Target that is
// no regular file (a device such as /dev/null or a printer port, a named
// pipe), a file with more than one hard link (replacing it would split the
// links), and a file the user may write in a directory the user may not.
class TAtomicFile final : public TOutputFile {
public:
    explicit TAtomicFile(const std::string& Target);
    ~TAtomicFile() override;
    bool Commit() override;

    const std::string& TargetPath() const { return Target; }
    bool WritesInPlace() const { return InPlace; }

private:
    void Discard();
    bool OpenInPlace(bool RegularFile);
    bool OpenTemporary(const struct stat* Existing);
    bool NameTemporary();
    std::string Target;
    std::string TempPath;
    int TempError = 0;      // why no temporary file could be made
    bool Nameless = false;  // the temporary file has no name yet
    bool InPlace = false;
    bool InPlaceRegular = false;
    bool Done = false;
};

// The name a temporary file for Target takes once named: hidden, beside
// Target, carrying the writer's process id so that a later writer can tell
// a stale one (its process is gone) from one being written.
std::string TemporaryFileName(const std::string& Target, pid_t Pid, unsigned Serial);

// Writes straight to an existing device or file (a printer port such as
// /dev/lp0), without a temporary file and without creating anything.
// Commit flushes and closes, reporting any write or close failure. A named
// pipe without a reader is an error (ENXIO) unless WaitForReader is set:
// then the open waits for one, as a shell's "> pipe" does.
class TDeviceFile final : public TOutputFile {
public:
    explicit TDeviceFile(const std::string& Path, bool WaitForReader = false);
    ~TDeviceFile() override;
    bool Commit() override;

private:
    bool Done = false;
};

// The writer for a file the user named: a regular file (or a new one) is
// replaced as a whole through TAtomicFile; an existing device, pipe or socket
// is written in place through TDeviceFile, since renaming over it would put
// a plain file where the device stood (/dev/null, a printer, a terminal).
std::unique_ptr<TOutputFile> OpenOutputFile(const std::string& Path, bool WaitForReader = false);
