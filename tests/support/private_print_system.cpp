/*
 * Runs a cupsd of its own in a temporary folder and talks to it through a Unix socket. The
 * constructor saves and clears the environment variables, then Start lays out the folder, writes
 * the configuration, forks the daemon and waits until the socket accepts connections. Queues are
 * made by running CUPS programs, while the job queries open a new connection for each request. A
 * positive daemon_ marks a running scheduler, and Command and Stop do nothing without one. Jobs
 * print in the background, so call WaitUntilIdle before reading Captured or CompletedJobs.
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

constexpr const char* kSystemServerBin = "/usr/lib/cups";
// Cleared while the scheduler runs; the locale too, so CUPS answers in English.
constexpr const char* kQueueVariables[] = {"CUPS_SERVER",   "PRINTER",       "LPDEST",
                                           "QUILLORY_LPT1", "QUILLORY_LPT2", "QUILLORY_LPT3",
                                           "LANG",          "LC_ALL",        "LC_MESSAGES"};

// Appends the job's bytes to the file its device URI names. Without
// arguments cupsd asks which devices it offers.
constexpr const char* kCaptureBackend =
    "#!/bin/sh\n"
    "if [ $# -eq 0 ]; then echo 'direct capture \"Unknown\" \"Test capture\"'; exit 0; fi\n"
    "umask 022\n"
    "out=${DEVICE_URI#capture:}\n"
    "if [ $# -ge 6 ]; then cat \"$6\" >> \"$out\"; else cat >> \"$out\"; fi\n";

// cupsd and lpadmin live in sbin, which a user's PATH may lack.
std::string FindProgram(const std::string& name) {
    std::string path = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
    // The usual directories come after the caller's own, so a program found through PATH wins.
    path += ":/usr/sbin:/sbin:/usr/bin:/bin";
    std::stringstream dirs(path);
    for (std::string dir; std::getline(dirs, dir, ':');) {
        const fs::path candidate = fs::path(dir) / name;
        // An empty entry, as between the colons of "/bin::/sbin", would turn the candidate into a
        // path relative to the working directory, so it is skipped.
        if (!dir.empty() && access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return {};
}

// Probes once whether a process listens on the socket. The socket file alone is not enough, since
// connect fails until someone listens; Start calls this repeatedly for that reason.
bool Accepts(const std::string& socketPath) {
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof(address.sun_path) - 1);
    const bool connected = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    close(fd);
    return connected;
}

// In a child: runs Args with standard output and error appended to Log.
[[noreturn]] void ExecLogged(const std::vector<std::string>& args, const fs::path& log) {
    const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    // When the log cannot be opened the command still runs, with the output it inherited.
    if (out >= 0) {
        dup2(out, 1);
        dup2(out, 2);
    }
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    // execv does not search PATH, so the first argument must be the full path that FindProgram
    // returns.
    execv(argv[0], argv.data());
    _exit(127);
}

// Runs Args with standard output and error into Log; the exit status, or -1.
int RunAndWait(const std::vector<std::string>& args, const fs::path& log) {
    const pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        ExecLogged(args, log);
    }
    int status = 0;
    // A signal may interrupt the wait before the child ends; waiting again makes sure the child is
    // reaped and its real status returned.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Closes the connection on every way out of the calling method. unique_ptr does not call it for a
// null pointer, so a failed connection needs no extra check.
struct TCloseHttp {
    void operator()(http_t* http) const { httpClose(http); }
};

// The socket path stands where a host name would, so the port is 0. The call blocks for at most
// 10000 milliseconds and gives null when no connection is made.
std::unique_ptr<http_t, TCloseHttp> ConnectTo(const std::string& socketPath) {
    return std::unique_ptr<http_t, TCloseHttp>(httpConnect2(
        socketPath.c_str(), 0, nullptr, AF_LOCAL, HTTP_ENCRYPTION_NEVER, 1, 10000, nullptr));
}

}  // namespace

TPrivatePrintSystem::TPrivatePrintSystem() {
    for (const char* name : kQueueVariables) Remember(name);
    // Start can fail with the daemon already forked, as when it does not listen in time, so Stop
    // must run here too. The object still counts as constructed, and its destructor puts the
    // variables back.
    if (!Start()) Stop();
}

TPrivatePrintSystem::~TPrivatePrintSystem() {
    Stop();
    for (const auto& [Name, Value] : saved_) SetVariable(Name, Value);
    // The capture files belong to the user the jobs ran as; root removes them.
    std::error_code ignored;
    if (!folder_.empty()) fs::remove_all(folder_, ignored);
}

// Keeps an unset variable as nullopt, apart from one set to an empty string, so that SetVariable
// later unsets the first and restores the second. It has to run before Start, which overwrites
// CUPS_SERVER.
void TPrivatePrintSystem::Remember(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    saved_[name] = value != nullptr ? std::optional<std::string>(value) : std::nullopt;
    SetVariable(name, std::nullopt);
}

void TPrivatePrintSystem::SetVariable(const std::string& name,
                                      const std::optional<std::string>& value) {
    if (value)
        setenv(name.c_str(), value->c_str(), 1);
    else
        unsetenv(name.c_str());
}

bool TPrivatePrintSystem::Start() {
    const std::string cupsd = FindProgram("cupsd");
    if (cupsd.empty() || FindProgram("lpadmin").empty() || !fs::is_directory(kSystemServerBin)) {
        whyNot_ = "cupsd or lpadmin is not installed";
        return false;
    }
    std::string pattern = (fs::temp_directory_path() / "quillory-cups-XXXXXX").string();
    // mkdtemp writes the chosen name over the X characters in place. folder_ is set only after it
    // succeeds, so a failure leaves nothing for the destructor to remove.
    if (mkdtemp(pattern.data()) == nullptr) {
        whyNot_ = "no temporary folder";
        return false;
    }
    folder_ = pattern;
    socket_ = (folder_ / "cups.sock").string();
    // The jobs run as user lp, who must reach the backend and the capture files.
    chmod(folder_.c_str(), 0755);
    for (const char* dir :
         {"bin/backend", "conf", "spool/tmp", "cache", "state", "logs", "captured"})
        fs::create_directories(folder_ / dir);
    // The umask limits the mode create_directories gives, so it is set afterwards. The backend
    // creates one file per queue in here.
    chmod((folder_ / "captured").c_str(), 0777);
    // ServerBin names this bin folder, so cupsd looks here for all its helpers. The system's
    // daemon and filter folders are linked in, while backend is a real folder that holds only the
    // capture script.
    fs::create_directory_symlink(fs::path(kSystemServerBin) / "daemon", folder_ / "bin/daemon");
    fs::create_directory_symlink(fs::path(kSystemServerBin) / "filter", folder_ / "bin/filter");
    WriteFile(folder_ / "bin/backend/capture", kCaptureBackend);
    chmod((folder_ / "bin/backend/capture").c_str(), 0755);

    const std::string f = folder_.string();
    WriteFile(folder_ / "conf/cupsd.conf",
              "Listen " + socket_ +
                  "\n"
                  "LogLevel warn\n"
                  "Browsing No\n"
                  "DefaultAuthType None\n"
                  "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                  "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n");
    // Only root can switch to another user; otherwise the lines are left out and the scheduler
    // stays with the user running the test.
    const std::string runAs = geteuid() == 0 ? "User lp\nGroup lp\n" : "";
    WriteFile(folder_ / "conf/cups-files.conf",
              runAs + "ServerBin " + f + "/bin\n" + "ServerRoot " + f + "/conf\n" + "RequestRoot " +
                  f + "/spool\n" + "TempDir " + f + "/spool/tmp\n" + "CacheDir " + f + "/cache\n" +
                  "StateDir " + f + "/state\n" + "ErrorLog " + f + "/logs/error_log\n" +
                  "AccessLog " + f + "/logs/access_log\n" + "PageLog " + f + "/logs/page_log\n" +
                  "Printcap " + f + "/printcap\n" + "DataDir /usr/share/cups\n");

    // With -f cupsd stays in the foreground, so the forked pid in daemon_ remains the scheduler's
    // own and can be waited for and signalled.
    const std::vector<std::string> args = {
        cupsd, "-f", "-c", f + "/conf/cupsd.conf", "-s", f + "/conf/cups-files.conf"};
    const pid_t parent = getpid();
    daemon_ = fork();
    if (daemon_ < 0) {
        whyNot_ = "fork failed";
        return false;
    }
    if (daemon_ == 0) {
        // The daemon ends with the test, however the test ends.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // If the test died between fork and prctl, the death signal would never come. A changed
        // parent id shows that case.
        if (getppid() != parent) _exit(1);
        ExecLogged(args, f + "/logs/cupsd.out");
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!Accepts(socket_)) {
        int status = 0;
        if (waitpid(daemon_, &status, WNOHANG) == daemon_) {
            // The child has been reaped and its pid may be reused, so it is forgotten before Stop
            // could signal it.
            daemon_ = -1;
            whyNot_ = "cupsd would not start here: " + ReadFile(folder_ / "logs/cupsd.out") +
                      ReadFile(folder_ / "logs/error_log");
            return false;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            // daemon_ stays positive here, which lets the constructor's Stop end the process that
            // is still running.
            whyNot_ = "cupsd did not listen within 20 seconds";
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    SetVariable("CUPS_SERVER", socket_);
    return true;
}

void TPrivatePrintSystem::Stop() {
    // Also keeps -1 away from kill, where it would mean every process the user may signal.
    if (daemon_ <= 0) return;
    kill(daemon_, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int status = 0;
    // waitpid gives 0 while the daemon still runs. After ten seconds it is killed outright, and
    // the blocking wait then reaps it.
    while (waitpid(daemon_, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(daemon_, SIGKILL);
            waitpid(daemon_, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    daemon_ = -1;
}

bool TPrivatePrintSystem::Command(const std::vector<std::string>& args) {
    if (!Running() || args.empty()) return false;
    std::vector<std::string> full = args;
    // For example {"lpadmin", "-p", "q"} becomes the full path of lpadmin, then -h and the socket,
    // then -p q.
    full[0] = FindProgram(args[0]);
    if (full[0].empty()) return false;
    // The scheduler is named on the command line, whatever the environment says.
    full.insert(full.begin() + 1, {"-h", socket_});
    return RunAndWait(full, folder_ / "logs/commands.out") == 0;
}

// The queue name is also the name of its capture file, which is how Captured finds the bytes. The
// scheme "capture:" makes cupsd pick the backend of that name, and the script strips it again to
// get the path.
bool TPrivatePrintSystem::AddQueue(const std::string& queue) {
    return Command({"lpadmin", "-p", queue, "-v",
                    "capture:" + (folder_ / "captured" / queue).string(), "-m", "raw", "-E"});
}

std::string TPrivatePrintSystem::Captured(const std::string& queue) const {
    return ReadFile(folder_ / "captured" / queue);
}

// A failed connection or query counts as -1, not as idle, and is tried again after 50
// milliseconds. With zero seconds the answer is false without asking.
bool TPrivatePrintSystem::WaitUntilIdle(const std::string& queue, int seconds) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        auto http = ConnectTo(socket_);
        cups_job_t* jobs = nullptr;
        const int active =
            http ? cupsGetJobs2(http.get(), &jobs, queue.c_str(), 0, CUPS_WHICHJOBS_ACTIVE) : -1;
        cupsFreeJobs(active > 0 ? active : 0, jobs);
        if (active == 0) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// CUPS counts cancelled and aborted jobs among the completed ones, so the state is checked for
// each. The map orders them by job number, which gives oldest first whatever order the list came
// in.
std::vector<std::string> TPrivatePrintSystem::CompletedJobs(const std::string& queue) const {
    std::map<int, std::string> byId;
    auto http = ConnectTo(socket_);
    if (!http) return {};
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(http.get(), &jobs, queue.c_str(), 0, CUPS_WHICHJOBS_COMPLETED);
    for (int i = 0; i < count; ++i) {
        if (jobs[i].state == IPP_JSTATE_COMPLETED)
            byId[jobs[i].id] = jobs[i].title != nullptr ? jobs[i].title : "";
    }
    cupsFreeJobs(count > 0 ? count : 0, jobs);
    std::vector<std::string> titles;
    for (const auto& [Id, Title] : byId) titles.push_back(Title);
    return titles;
}

// An empty map can mean no jobs or no connection; JobCount tells them apart, with -1 for a
// failure.
std::map<int, std::string> TPrivatePrintSystem::Jobs(const std::string& queue) const {
    std::map<int, std::string> byId;
    auto http = ConnectTo(socket_);
    if (!http) return byId;
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(http.get(), &jobs, queue.c_str(), 0, CUPS_WHICHJOBS_ALL);
    for (int i = 0; i < count; ++i)
        byId[jobs[i].id] = jobs[i].title != nullptr ? jobs[i].title : "";
    cupsFreeJobs(count > 0 ? count : 0, jobs);
    return byId;
}

int TPrivatePrintSystem::JobCount(const std::string& queue) const {
    auto http = ConnectTo(socket_);
    if (!http) return -1;
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(http.get(), &jobs, queue.c_str(), 0, CUPS_WHICHJOBS_ALL);
    // A failed query gives -1, which is returned as it is but must not be passed on as a number of
    // jobs to free.
    cupsFreeJobs(count > 0 ? count : 0, jobs);
    return count;
}
