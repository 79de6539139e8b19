/*
 * Runs a private cupsd and captures what is printed to it. The constructor clears the queue
 * variables, then Start lays out the folder, writes the configuration, forks the daemon and waits
 * for its socket; on failure Running is false and WhyNot_ holds the reason. A test then adds a
 * queue, prints, calls WaitUntilIdle, and reads the bytes with Captured or the titles with
 * CompletedJobs. The destructor stops the daemon, restores the variables and removes the folder.
 * The environment is shared by the whole process, so one instance at a time should live.
 */
#include "tests/support/private_print_system.h"

#include <cups/cups.h>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <thread>

#include "tests/support/files.h"

namespace fs = std::filesystem;

namespace {

// The private ServerBin links to the daemon and filter folders in here, but has a backend folder
// of its own that holds just the capture script.
constexpr const char* SystemServerBin = "/usr/lib/cups";
// Cleared while the scheduler runs; the locale too, so CUPS answers in English.
constexpr const char* QueueVariables[] = {"CUPS_SERVER",   "PRINTER",       "LPDEST",
                                          "QUILLORY_LPT1", "QUILLORY_LPT2", "QUILLORY_LPT3",
                                          "LANG",          "LC_ALL",        "LC_MESSAGES"};

// Appends the job's bytes to the file its device URI names. Without
// arguments cupsd asks which devices it offers.
constexpr const char* CaptureBackend =
    "#!/bin/sh\n"
    "if [ $# -eq 0 ]; then echo 'direct capture \"Unknown\" \"Test capture\"'; exit 0; fi\n"
    "umask 022\n"
    "out=${DEVICE_URI#capture:}\n"
    "if [ $# -ge 6 ]; then cat \"$6\" >> \"$out\"; else cat >> \"$out\"; fi\n";

// cupsd and lpadmin live in sbin, which a user's PATH may lack.
std::string FindProgram(const std::string& Name) {
    std::string Path = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
    // The user's own entries come first and win. With PATH unset the text starts with a colon, and
    // the empty first piece is skipped below.
    Path += ":/usr/sbin:/sbin:/usr/bin:/bin";
    std::stringstream Dirs(Path);
    for (std::string Dir; std::getline(Dirs, Dir, ':');) {
        const fs::path Candidate = fs::path(Dir) / Name;
        if (!Dir.empty() && access(Candidate.c_str(), X_OK) == 0) return Candidate.string();
    }
    return {};
}

// Tells whether someone listens on the socket by connecting and closing at once; Start polls it to
// learn when cupsd is ready.
bool Accepts(const std::string& Socket) {
    const int Fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (Fd < 0) return false;
    sockaddr_un Address{};
    Address.sun_family = AF_UNIX;
    // The structure is zeroed and the copy leaves the last byte alone, so the path stays
    // terminated.
    std::strncpy(Address.sun_path, Socket.c_str(), sizeof(Address.sun_path) - 1);
    const bool Connected = connect(Fd, reinterpret_cast<sockaddr*>(&Address), sizeof(Address)) == 0;
    close(Fd);
    return Connected;
}

// In a child: runs Args with standard output and error appended to Log.
[[noreturn]] void ExecLogged(const std::vector<std::string>& Args, const fs::path& Log) {
    const int Out = open(Log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    // Without a log the program still runs, with the output it inherited.
    if (Out >= 0) {
        dup2(Out, 1);
        dup2(Out, 2);
    }
    // The pointers refer into Args, which must stay unchanged until execv. It does not search
    // PATH, so the first entry has to be a full path from FindProgram.
    std::vector<char*> Argv;
    for (const std::string& Arg : Args) Argv.push_back(const_cast<char*>(Arg.c_str()));
    Argv.push_back(nullptr);
    execv(Argv[0], Argv.data());
    // Reached only when execv fails. _exit skips the exit handlers and stream buffers copied from
    // the parent, and the caller sees 127 as the exit status.
    _exit(127);
}

// Runs Args with standard output and error into Log; the exit status, or -1.
int RunAndWait(const std::vector<std::string>& Args, const fs::path& Log) {
    const pid_t Child = fork();
    if (Child < 0) return -1;
    if (Child == 0) {
        ExecLogged(Args, Log);
    }
    int Status = 0;
    // A signal can interrupt the wait, which is then repeated so that the child is still reaped.
    while (waitpid(Child, &Status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
}

struct TCloseHttp {
    void operator()(http_t* Http) const { httpClose(Http); }
};

std::unique_ptr<http_t, TCloseHttp> ConnectTo(const std::string& Socket) {
    // Blocking, with a limit of 10000 milliseconds; the result is null when no connection is made,
    // and the deleter is then not called.
    return std::unique_ptr<http_t, TCloseHttp>(httpConnect2(
        Socket.c_str(), 0, nullptr, AF_LOCAL, HTTP_ENCRYPTION_NEVER, 1, 10000, nullptr));
}

}  // namespace

TPrivatePrintSystem::TPrivatePrintSystem() {
    // Cleared before Start, so that the forked daemon inherits the cleaned environment.
    for (const char* Name : QueueVariables) Remember(Name);
    if (!Start()) Stop();
}

TPrivatePrintSystem::~TPrivatePrintSystem() {
    // The daemon goes first, so that it no longer writes into the folder being removed.
    Stop();
    for (const auto& [Name, Value] : Saved_) SetVariable(Name, Value);
    // The capture files belong to the user the jobs ran as; root removes them.
    std::error_code Ignored;
    if (!Folder_.empty()) fs::remove_all(Folder_, Ignored);
}

void TPrivatePrintSystem::Remember(const std::string& Name) {
    const char* Value = std::getenv(Name.c_str());
    // An unset variable is kept as nullopt, apart from an empty one, so that it is unset again at
    // the end.
    Saved_[Name] = Value != nullptr ? std::optional<std::string>(Value) : std::nullopt;
    SetVariable(Name, std::nullopt);
}

void TPrivatePrintSystem::SetVariable(const std::string& Name,
                                      const std::optional<std::string>& Value) {
    if (Value)
        setenv(Name.c_str(), Value->c_str(), 1);
    else
        unsetenv(Name.c_str());
}

bool TPrivatePrintSystem::Start() {
    const std::string Cupsd = FindProgram("cupsd");
    if (Cupsd.empty() || FindProgram("lpadmin").empty() || !fs::is_directory(SystemServerBin)) {
        WhyNot_ = "cupsd or lpadmin is not installed";
        return false;
    }
    std::string Pattern = (fs::temp_directory_path() / "quillory-cups-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so Pattern holds the real name afterwards.
    if (mkdtemp(Pattern.data()) == nullptr) {
        WhyNot_ = "no temporary folder";
        return false;
    }
    Folder_ = Pattern;
    Socket_ = (Folder_ / "cups.sock").string();
    // The jobs run as user lp, who must reach the backend and the capture files.
    chmod(Folder_.c_str(), 0755);
    for (const char* Dir :
         {"bin/backend", "conf", "spool/tmp", "cache", "state", "logs", "captured"})
        fs::create_directories(Folder_ / Dir);
    // A separate chmod, because the umask narrows the mode of newly created folders.
    chmod((Folder_ / "captured").c_str(), 0777);
    fs::create_directory_symlink(fs::path(SystemServerBin) / "daemon", Folder_ / "bin/daemon");
    fs::create_directory_symlink(fs::path(SystemServerBin) / "filter", Folder_ / "bin/filter");
    WriteFile(Folder_ / "bin/backend/capture", CaptureBackend);
    chmod((Folder_ / "bin/backend/capture").c_str(), 0755);

    const std::string F = Folder_.string();
    WriteFile(Folder_ / "conf/cupsd.conf",
              "Listen " + Socket_ +
                  "\n"
                  "LogLevel warn\n"
                  "Browsing No\n"
                  "DefaultAuthType None\n"
                  "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                  "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n");
    // Only root can switch accounts, so User and Group are left out for anyone else.
    const std::string RunAs = geteuid() == 0 ? "User lp\nGroup lp\n" : "";
    WriteFile(Folder_ / "conf/cups-files.conf",
              RunAs + "ServerBin " + F + "/bin\n" + "ServerRoot " + F + "/conf\n" + "RequestRoot " +
                  F + "/spool\n" + "TempDir " + F + "/spool/tmp\n" + "CacheDir " + F + "/cache\n" +
                  "StateDir " + F + "/state\n" + "ErrorLog " + F + "/logs/error_log\n" +
                  "AccessLog " + F + "/logs/access_log\n" + "PageLog " + F + "/logs/page_log\n" +
                  "Printcap " + F + "/printcap\n" + "DataDir /usr/share/cups\n");

    // With -f cupsd stays in the foreground, so Daemon_ remains the process that Stop signals and
    // waits for.
    const std::vector<std::string> Args = {
        Cupsd, "-f", "-c", F + "/conf/cupsd.conf", "-s", F + "/conf/cups-files.conf"};
    const pid_t Parent = getpid();
    Daemon_ = fork();
    if (Daemon_ < 0) {
        WhyNot_ = "fork failed";
        return false;
    }
    if (Daemon_ == 0) {
        // The daemon ends with the test, however the test ends.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // If the parent died before prctl took effect, its death signal would never arrive; a
        // changed parent id reveals that.
        if (getppid() != Parent) _exit(1);
        ExecLogged(Args, F + "/logs/cupsd.out");
    }
    const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Each round also checks whether cupsd has exited, so a failed start is reported with its logs
    // at once, not after 20 seconds.
    while (!Accepts(Socket_)) {
        int Status = 0;
        if (waitpid(Daemon_, &Status, WNOHANG) == Daemon_) {
            // Already reaped: the id may be reused, so Stop must not signal it.
            Daemon_ = -1;
            WhyNot_ = "cupsd would not start here: " + ReadFile(Folder_ / "logs/cupsd.out") +
                      ReadFile(Folder_ / "logs/error_log");
            return false;
        }
        if (std::chrono::steady_clock::now() > Deadline) {
            // Daemon_ is still positive here; the constructor's call to Stop ends the process and
            // makes Running false.
            WhyNot_ = "cupsd did not listen within 20 seconds";
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    SetVariable("CUPS_SERVER", Socket_);
    return true;
}

void TPrivatePrintSystem::Stop() {
    // Also covers a failed fork. The check matters, as kill with 0 or -1 would signal a whole
    // group of processes.
    if (Daemon_ <= 0) return;
    kill(Daemon_, SIGTERM);
    const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int Status = 0;
    // Zero means still running. After 10 seconds SIGKILL follows, and the blocking wait reaps the
    // process.
    while (waitpid(Daemon_, &Status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > Deadline) {
            kill(Daemon_, SIGKILL);
            waitpid(Daemon_, &Status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    Daemon_ = -1;
}

bool TPrivatePrintSystem::Command(const std::vector<std::string>& Args) {
    if (!Running() || Args.empty()) return false;
    std::vector<std::string> Full = Args;
    Full[0] = FindProgram(Args[0]);
    if (Full[0].empty()) return false;
    // The scheduler is named on the command line, whatever the environment says.
    Full.insert(Full.begin() + 1, {"-h", Socket_});
    return RunAndWait(Full, Folder_ / "logs/commands.out") == 0;
}

bool TPrivatePrintSystem::AddQueue(const std::string& Queue) {
    // The backend strips "capture:" from this URI and appends to the file left over. After -p, -E
    // enables the queue and makes it accept jobs.
    return Command({"lpadmin", "-p", Queue, "-v",
                    "capture:" + (Folder_ / "captured" / Queue).string(), "-m", "raw", "-E"});
}

// Empty until a job has delivered bytes, so wait for the queue to be idle first.
std::string TPrivatePrintSystem::Captured(const std::string& Queue) const {
    return ReadFile(Folder_ / "captured" / Queue);
}

bool TPrivatePrintSystem::WaitUntilIdle(const std::string& Queue, int Seconds) const {
    const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(Seconds);
    while (std::chrono::steady_clock::now() < Deadline) {
        auto Http = ConnectTo(Socket_);
        cups_job_t* Jobs = nullptr;
        // A failed connection or query counts as -1, not as idle, and is tried again until the
        // deadline.
        const int Active =
            Http ? cupsGetJobs2(Http.get(), &Jobs, Queue.c_str(), 0, CUPS_WHICHJOBS_ACTIVE) : -1;
        cupsFreeJobs(Active > 0 ? Active : 0, Jobs);
        if (Active == 0) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

std::vector<std::string> TPrivatePrintSystem::CompletedJobs(const std::string& Queue) const {
    // Job ids grow with each new job, so the map's key order is oldest first.
    std::map<int, std::string> ById;
    auto Http = ConnectTo(Socket_);
    if (!Http) return {};
    cups_job_t* Jobs = nullptr;
    const int Count = cupsGetJobs2(Http.get(), &Jobs, Queue.c_str(), 0, CUPS_WHICHJOBS_COMPLETED);
    for (int I = 0; I < Count; ++I) {
        // CUPS counts cancelled and aborted jobs as completed too; the state check leaves them
        // out.
        if (Jobs[I].state == IPP_JSTATE_COMPLETED)
            ById[Jobs[I].id] = Jobs[I].title != nullptr ? Jobs[I].title : "";
    }
    cupsFreeJobs(Count > 0 ? Count : 0, Jobs);
    std::vector<std::string> Titles;
    for (const auto& [Id, Title] : ById) Titles.push_back(Title);
    return Titles;
}

// Returns -1 when the scheduler cannot be asked, which differs from 0 for a queue without jobs.
int TPrivatePrintSystem::JobCount(const std::string& Queue) const {
    auto Http = ConnectTo(Socket_);
    if (!Http) return -1;
    cups_job_t* Jobs = nullptr;
    const int Count = cupsGetJobs2(Http.get(), &Jobs, Queue.c_str(), 0, CUPS_WHICHJOBS_ALL);
    cupsFreeJobs(Count > 0 ? Count : 0, Jobs);
    return Count;
}
