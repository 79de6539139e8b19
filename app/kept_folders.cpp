/*
 * Works out the user's state and config folders from the environment, makes them on disk, and
 * reads and writes small files whole. Failures come back as a TResult carrying the step, the errno
 * and the path, so callers need not look at errno themselves. An empty folder name stands for
 * nowhere to keep things, and MakeKeptFolder turns it into ENOENT.
 */
#include "app/kept_folders.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "spells/atomic_file.h"

namespace {

std::string FolderFrom(const char* variable, const char* underHome) {
    const char* value = std::getenv(variable);
    // A relative or empty value counts as unset: with XDG_STATE_HOME=state and HOME=/home/me,
    // StateFolder gives /home/me/.local/state/quillory.
    if (value != nullptr && value[0] == '/') return std::string(value) + "/quillory";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return std::string(home) + "/" + underHome + "/quillory";
    return {};
}

}  // namespace

std::string StateFolder() { return FolderFrom("XDG_STATE_HOME", ".local/state"); }
std::string ConfigFolder() { return FolderFrom("XDG_CONFIG_HOME", ".config"); }

TResult MakeKeptFolder(const std::string& folder) {
    if (folder.empty()) return TResult::Failure(TStep::Open, ENOENT, folder);
    // Parents first, as "mkdir -p" makes them (0755 less the umask).
    for (std::size_t slash = folder.find('/', 1); slash != std::string::npos;
         slash = folder.find('/', slash + 1)) {
        // The search starts at 1 to skip the root slash: /a/b/quillory gives /a, then /a/b, and
        // the last part is made below with its own mode.
        const std::string parent = folder.substr(0, slash);
        if (mkdir(parent.c_str(), 0777) != 0 && errno != EEXIST)
            return TResult::Failure(TStep::Open, errno, parent);
    }
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return TResult::Failure(TStep::Open, errno, folder);
    // EEXIST does not prove a folder is there. stat follows links, so a link to a folder passes,
    // while a plain file ends in ENOTDIR.
    struct stat st {};
    if (stat(folder.c_str(), &st) != 0) return TResult::Failure(TStep::Open, errno, folder);
    if (!S_ISDIR(st.st_mode)) return TResult::Failure(TStep::Open, ENOTDIR, folder);
    return {};
}

TKeptFileRead ReadKeptFile(const std::string& path, std::size_t limit) {
    TKeptFileRead read;
    // Non-blocking, so that a pipe put in the file's place is not waited on.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        // A missing file is no failure: Exists stays false and Result stays a success.
        if (errno != ENOENT) read.Result = TResult::Failure(TStep::Open, errno, path);
        return read;
    }
    read.Exists = true;
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        static_cast<std::size_t>(st.st_size) > limit) {
        const int why = !S_ISREG(st.st_mode) ? EINVAL : EFBIG;
        close(fd);
        read.Result = TResult::Failure(TStep::Open, why, path);
        return read;
    }
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            read.Result = TResult::Failure(TStep::Read, errno, path);
            break;
        }
        if (n == 0) break;
        read.Text.append(buffer, static_cast<std::size_t>(n));
        if (read.Text.size() > limit) {  // it grew while read
            read.Result = TResult::Failure(TStep::Read, EFBIG, path);
            break;
        }
    }
    close(fd);
    // Half a file is never handed on: after a failed read Exists is true, Result holds the reason
    // and Text is empty.
    if (!read.Result) read.Text.clear();
    return read;
}

TResult WriteKeptFile(const std::string& path, const std::string& text) {
    const TOutputLook look = LookAtOutput(path);
    if (!look.Result) return look.Result;
    TAtomicFile file(look);
    file.Write(text);
    return file.Commit();
}

bool IsRegularFile(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
