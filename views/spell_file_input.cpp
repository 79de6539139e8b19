#include "views/spell_file_input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <new>

#include "spells/spell_file.h"
#include "tv/base/text_layout.h"
#include "tv/widgets/msgbox.h"

namespace {

const char* KindOf(mode_t mode) {
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISSOCK(mode)) return "a socket";
    return "no regular file";
}

// A descriptor closed when it goes.
class TFd {
public:
    explicit TFd(int fd) : fd_(fd) {}
    ~TFd() {
        if (fd_ >= 0) close(fd_);
    }
    TFd(const TFd&) = delete;
    TFd& operator=(const TFd&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

std::string OutOfMemoryToRead(const std::string& name) {
    return "Not enough memory to read" + std::string(1, kLineBreak) + name;
}

TSpellFileRead ReadScreenSpellFile(const std::string& name) {
    TSpellFileRead read;
    // Opened without waiting for a pipe's writer, and judged by what was
    // opened, so that nothing put in its place afterwards is read instead.
    const TFd file(open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat info {};
    if (file.Get() < 0 || fstat(file.Get(), &info) != 0) return read;
    if (!S_ISREG(info.st_mode)) {
        read.Problem = "Cannot read" + std::string(1, kLineBreak) + name + kLineBreak + "It is " +
                       KindOf(info.st_mode) + ", not a file of spells.";
        return read;
    }
    // The loader opens by name: through /proc it opens this very file.
    const std::string self = "/proc/self/fd/" + std::to_string(file.Get());
    const std::string source = access(self.c_str(), R_OK) == 0 ? self : name;
    try {
        read.List = LoadSpellFile(source);
    } catch (const std::bad_alloc&) {
        read.List.reset();
        read.OutOfMemory = true;
        read.Problem = OutOfMemoryToRead(name);
    }
    return read;
}

void ShowReadProblem(const TSpellFileRead& read) {
    if (!read.Problem.empty()) MessageBox(read.Problem, mfError | mfOKButton);
}

void ReportOutOfMemory(const std::string& what) {
    MessageBox("Not enough memory to" + std::string(1, kLineBreak) + what, mfError | mfOKButton);
}
