/*
 * Makes a throwaway account by running useradd and userdel as child processes, and runs a function
 * under another uid and gid in a forked child. The constructor either fills uid_ and gid_ or
 * leaves a reason in whyNot_. The destructor deletes the account whenever name_ is still set.
 */
#include "tests/support/other_user.h"

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <vector>

namespace {

constexpr const char* kUserAdd = "/usr/sbin/useradd";
constexpr const char* kUserDel = "/usr/sbin/userdel";

// Runs a command without a shell, quietly: its exit status, or -1.
int RunQuietly(const std::vector<std::string>& argv) {
    const pid_t child = fork();
    if (child == 0) {
        std::vector<char*> args;
        for (const std::string& word : argv) args.push_back(const_cast<char*>(word.c_str()));
        args.push_back(nullptr);
        if (freopen("/dev/null", "w", stdout) == nullptr ||
            freopen("/dev/null", "w", stderr) == nullptr)
            _exit(127);
        execv(args[0], args.data());
        // Reached only when execv fails. _exit skips the exit handlers and the stdio buffers
        // copied from the parent.
        _exit(127);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// useradd and userdel refuse while another of them holds the password
// file's lock (tests run side by side): they are tried again for a while.
bool RunRetrying(const std::vector<std::string>& argv) {
    // Every non-zero exit is retried, not only a held lock, so a lasting failure costs about five
    // seconds of pauses.
    for (int attempt = 0; attempt < 50; ++attempt) {
        if (RunQuietly(argv) == 0) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

}  // namespace

TOtherUser::TOtherUser() {
    if (geteuid() != 0) {
        whyNot_ = "needs root to make a second user";
        return;
    }
    if (access(kUserAdd, X_OK) != 0 || access(kUserDel, X_OK) != 0) {
        whyNot_ = "needs useradd and userdel to make a second user";
        return;
    }
    static int serial = 0;
    // The process id separates test processes and the serial separates users within one: process
    // 1234 makes qlt1234x0, then qlt1234x1.
    name_ = "qlt" + std::to_string(getpid()) + "x" + std::to_string(serial++);
    if (!RunRetrying({kUserAdd, "--no-create-home", "--no-user-group", "--gid", "nogroup",
                      "--shell", "/usr/sbin/nologin", name_})) {
        whyNot_ = "useradd could not make the user " + name_;
        // An empty name tells the destructor that there is no account to delete.
        name_.clear();
        return;
    }
    const passwd* entry = getpwnam(name_.c_str());
    if (entry == nullptr) {
        whyNot_ = "the user " + name_ + " was made but cannot be found";
        return;
    }
    uid_ = entry->pw_uid;
    gid_ = entry->pw_gid;
}

TOtherUser::~TOtherUser() {
    if (!name_.empty()) (void)RunRetrying({kUserDel, name_});
}

int RunAsUser(uid_t uid, gid_t gid, const std::function<int()>& body) {
    const pid_t child = fork();
    if (child == 0) {
        // Groups go before the uid, because after setuid the process no longer has the right to
        // change them.
        if (setgroups(0, nullptr) != 0 && geteuid() == 0) _exit(100);
        if (setgid(gid) != 0 || setuid(uid) != 0) _exit(100);
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 200;
}
