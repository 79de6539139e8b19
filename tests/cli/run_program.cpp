/*
 * Runs the program under test as a child process and returns its exit status with what it wrote.
 * RunProgram collects the redirections and the working directory in a TFileActions, spawns the
 * child, waits for it to end and only then reads the captured files. Output goes to files and not
 * pipes, so a long report cannot block the child while the parent waits.
 */
#include "tests/cli/run_program.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

extern char** environ;

namespace {

// The captured output lives apart from the directory the program works in,
// so that it sees only its own files there.
class TFileActions {
public:
    TFileActions() { posix_spawn_file_actions_init(&Actions); }
    ~TFileActions() { posix_spawn_file_actions_destroy(&Actions); }
    // A copy would destroy the same actions a second time.
    TFileActions(const TFileActions&) = delete;
    TFileActions& operator=(const TFileActions&) = delete;

    void Open(int fd, const std::string& path, int flags) {
        posix_spawn_file_actions_addopen(&Actions, fd, path.c_str(), flags, 0644);
    }
    void ChangeDirectory(const std::string& path) {
        posix_spawn_file_actions_addchdir_np(&Actions, path.c_str());
    }

    posix_spawn_file_actions_t Actions;
};

}  // namespace

std::string ProgramUnderTest() {
    // An empty QUILLORY_BIN counts as unset.
    const char* given = std::getenv("QUILLORY_BIN");
    return given != nullptr && *given != '\0' ? given : QUILLORY_PATH;
}

TRunResult RunProgram(const std::filesystem::path& dir, const std::vector<std::string>& args,
                      const std::string& stdoutPath) {
    const TTempDir capture("quillory-cli-run");
    const std::string outPath = stdoutPath.empty() ? (capture / "out").string() : stdoutPath;
    const std::string errPath = (capture / "err").string();
    // Made absolute because the child changes directory before it starts the program, and a
    // relative path would then be looked up in dir.
    const std::string program = std::filesystem::absolute(ProgramUnderTest()).string();

    TFileActions files;
    files.Open(STDIN_FILENO, "/dev/null", O_RDONLY);
    files.Open(STDOUT_FILENO, outPath, O_WRONLY | O_CREAT | O_TRUNC);
    files.Open(STDERR_FILENO, errPath, O_WRONLY | O_CREAT | O_TRUNC);
    // Actions run in the order they were added, so a relative stdoutPath is opened from the
    // caller's directory and not from dir.
    files.ChangeDirectory(dir.string());

    std::vector<std::string> words{program};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // argv points into the strings of words, which must stay unchanged until the spawn.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    pid_t child = 0;
    if (posix_spawn(&child, program.c_str(), &files.Actions, nullptr, argv.data(), environ) != 0)
        throw std::runtime_error("cannot start " + program);
    int waitStatus = 0;
    while (waitpid(child, &waitStatus, 0) < 0) {
        if (errno != EINTR) throw std::runtime_error("lost the child process");
    }
    TRunResult result;
    // A child ended by a signal has no exit status and gives -1.
    result.Status = WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -1;
    if (stdoutPath.empty()) result.Out = ReadFile(outPath);
    result.Err = ReadFile(errPath);
    return result;
}
