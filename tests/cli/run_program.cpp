/*
 * Starts the program with posix_spawn, its output sent to files, then waits for it and reads those
 * files back into a TRunResult. Files rather than pipes mean that a child writing a lot never
 * blocks on a reader. The redirections and the change of directory are queued in TFileActions and
 * take effect in the child, so the test's own streams and working directory stay untouched.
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

// Handed to the child as it stands, so variables a test sets with setenv reach the program.
extern char** environ;

namespace {

// The captured output lives apart from the directory the program works in,
// so that it sees only its own files there.
class TFileActions {
public:
    TFileActions() { posix_spawn_file_actions_init(&Actions); }
    ~TFileActions() { posix_spawn_file_actions_destroy(&Actions); }
    TFileActions(const TFileActions&) = delete;
    TFileActions& operator=(const TFileActions&) = delete;

    void Open(int Fd, const std::string& Path, int Flags) {
        posix_spawn_file_actions_addopen(&Actions, Fd, Path.c_str(), Flags, 0644);
    }
    void ChangeDirectory(const std::string& Path) {
        posix_spawn_file_actions_addchdir_np(&Actions, Path.c_str());
    }

    posix_spawn_file_actions_t Actions;
};

}  // namespace

// An empty QUILLORY_BIN counts as unset.
std::string ProgramUnderTest() {
    const char* Given = std::getenv("QUILLORY_BIN");
    return Given != nullptr && *Given != '\0' ? Given : QUILLORY_PATH;
}

TRunResult RunProgram(const std::filesystem::path& Dir, const std::vector<std::string>& Args,
                      const std::string& StdoutPath) {
    const TTempDir Capture("quillory-cli-run");
    const std::string OutPath = StdoutPath.empty() ? (Capture / "out").string() : StdoutPath;
    const std::string ErrPath = (Capture / "err").string();
    // Made absolute first, since the child changes directory: a relative path such as build/cli
    // would otherwise be looked for under Dir.
    const std::string Program = std::filesystem::absolute(ProgramUnderTest()).string();

    TFileActions Files;
    Files.Open(STDIN_FILENO, "/dev/null", O_RDONLY);
    Files.Open(STDOUT_FILENO, OutPath, O_WRONLY | O_CREAT | O_TRUNC);
    Files.Open(STDERR_FILENO, ErrPath, O_WRONLY | O_CREAT | O_TRUNC);
    // Actions run in the order they were added, so a relative StdoutPath is opened from the test's
    // own directory, not from Dir.
    Files.ChangeDirectory(Dir.string());

    std::vector<std::string> Words{Program};
    Words.insert(Words.end(), Args.begin(), Args.end());
    std::vector<char*> Argv;
    // Argv points into the strings of Words, so Words must not change from here until the child is
    // started.
    for (std::string& Word : Words) Argv.push_back(Word.data());
    Argv.push_back(nullptr);

    pid_t Child = 0;
    if (posix_spawn(&Child, Program.c_str(), &Files.Actions, nullptr, Argv.data(), environ) != 0)
        throw std::runtime_error("cannot start " + Program);
    int WaitStatus = 0;
    // A signal may interrupt the wait; only other errors mean that the child is lost.
    while (waitpid(Child, &WaitStatus, 0) < 0) {
        if (errno != EINTR) throw std::runtime_error("lost the child process");
    }
    TRunResult Result;
    Result.Status = WIFEXITED(WaitStatus) ? WEXITSTATUS(WaitStatus) : -1;
    // Read before Capture goes out of scope and takes its files along.
    if (StdoutPath.empty()) Result.Out = ReadFile(OutPath);
    Result.Err = ReadFile(ErrPath);
    return Result;
}
