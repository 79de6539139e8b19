#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

// A buffered byte sink over a file descriptor. Writes are all-or-nothing in
// effect: after the first failure every later Write and the final Commit
// give false, so a writer may write everything and check only Commit.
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

private:
    std::string Buffer;
    int ErrorNumber = 0;
};

// Replaces Target as a whole: bytes go to a temporary file in Target's
// directory, and Commit flushes, fsyncs, closes and renames it over Target.
// On any failure, and when destroyed without Commit, the temporary file is
// removed and an existing Target stays exactly as it was. A symbolic link as
// Target is followed, so the file it names is replaced, not the link. An
// existing Target that is no regular file (a device such as /dev/null or a
// printer port, a named pipe) cannot be replaced: it is written in place.
class TAtomicFile final : public TOutputFile {
public:
    explicit TAtomicFile(const std::string& Target);
    ~TAtomicFile() override;
    bool Commit() override;

    const std::string& TargetPath() const { return Target; }

private:
    void Discard();
    bool OpenInPlace();
    std::string Target;
    std::string TempPath;
    bool InPlace = false;
    bool Done = false;
};

// Writes straight to an existing device or file (a printer port such as
// /dev/lp0), without a temporary file and without creating anything.
// Commit flushes and closes, reporting any write or close failure.
class TDeviceFile final : public TOutputFile {
public:
    explicit TDeviceFile(const std::string& Path);
    ~TDeviceFile() override;
    bool Commit() override;

private:
    bool Done = false;
};

// The writer for a file the user named: a regular file (or a new one) is
// replaced as a whole through TAtomicFile; an existing device, pipe or socket
// is written in place through TDeviceFile, since renaming over it would put
// a plain file where the device stood (/dev/null, a printer, a terminal).
std::unique_ptr<TOutputFile> OpenOutputFile(const std::string& Path);
