#include "tv/term/terminal_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// Every signal whose default action ends the process and that a handler
// may catch (SIGKILL cannot be); the real-time ones end it too.
constexpr int kRestoringSignals[] = {SIGHUP,  SIGINT,  SIGQUIT,   SIGILL,  SIGTRAP, SIGABRT,
                                     SIGBUS,  SIGFPE,  SIGUSR1,   SIGSEGV, SIGUSR2, SIGPIPE,
                                     SIGALRM, SIGTERM, SIGSTKFLT, SIGXCPU, SIGXFSZ, SIGVTALRM,
                                     SIGPROF, SIGIO,   SIGPWR,    SIGSYS};

// Everything a handler touches is set up before the handlers are installed.
volatile sig_atomic_t gTtyFd = -1;
termios gSavedModes;
char gRestore[1024];
volatile sig_atomic_t gRestoreLength = 0;
int gWakePipe[2] = {-1, -1};
volatile sig_atomic_t gStopRequested = 0;
volatile sig_atomic_t gContinued = 0;
volatile sig_atomic_t gEndRequest = 0;
// While set, SIGHUP and SIGTERM are noted rather than acted on.
volatile sig_atomic_t gDeferEnding = 0;
bool gEndTaken = false;
struct sigaction gPrevious[NSIG];
bool gInstalled[NSIG];

void WriteAll(int fd, const char* data, std::size_t length) {
    while (length > 0) {
        const ssize_t n = write(fd, data, length);
        if (n < 0 && errno == EINTR) continue;
        // Any other failure gives up, so a handler cannot loop forever on a dead terminal.
        if (n <= 0) return;
        data += n;
        length -= static_cast<std::size_t>(n);
    }
}

// Async-signal-safe: write() and tcsetattr() only.
void RestoreFromHandler() {
    const int fd = gTtyFd;
    if (fd < 0) return;
    WriteAll(fd, gRestore, static_cast<std::size_t>(gRestoreLength));
    tcsetattr(fd, TCSANOW, &gSavedModes);
}

void Wake() {
    if (gWakePipe[1] >= 0) {
        const char byte = 'w';
        [[maybe_unused]] const ssize_t n =
            write(gWakePipe[1], &byte, 1);  // a full pipe already wakes
    }
}

void OnWindowChange(int) {
    // The interrupted code may be about to read errno from its own failed call.
    const int savedErrno = errno;
    Wake();
    errno = savedErrno;
}

void OnJobControl(int sig) {
    const int savedErrno = errno;
    if (sig == SIGTSTP)
        gStopRequested = 1;
    else
        gContinued = 1;
    Wake();
    errno = savedErrno;
}

bool Deferrable(int sig) { return sig == SIGHUP || sig == SIGTERM; }

void OnEndingSignal(int sig, siginfo_t* info, void* context) {
    const int savedErrno = errno;
    if (gDeferEnding != 0 && Deferrable(sig) && gEndRequest == 0) {
        gEndRequest = sig;
        Wake();
        errno = savedErrno;
        return;
    }
    RestoreFromHandler();
    gTtyFd = -1;
    const struct sigaction previous = gPrevious[sig];
    sigaction(sig, &previous, nullptr);
    if ((previous.sa_flags & SA_SIGINFO) && previous.sa_sigaction != nullptr) {
        previous.sa_sigaction(sig, info, context);  // e.g. a sanitizer's crash report
    } else if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN) {
        previous.sa_handler(sig);
    } else {
        // Default action now: raise it again and let it through.
        raise(sig);
        sigset_t set;
        sigemptyset(&set);
        sigaddset(&set, sig);
        sigprocmask(SIG_UNBLOCK, &set, nullptr);
    }
    errno = savedErrno;
}

bool Install(int sig, void (*handler)(int, siginfo_t*, void*), void (*simple)(int)) {
    struct sigaction previous {};
    if (sigaction(sig, nullptr, &previous) != 0) return false;
    // A signal the process was started to ignore, as SIGHUP is under nohup, stays ignored, and
    // gInstalled stays false for it.
    if (!(previous.sa_flags & SA_SIGINFO) && previous.sa_handler == SIG_IGN) return false;
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    if (handler != nullptr) {
        action.sa_sigaction = handler;
        action.sa_flags = SA_SIGINFO;
    } else {
        action.sa_handler = simple;
        action.sa_flags = SA_RESTART;
    }
    // Recorded before the handler goes in, because OnEndingSignal reads this entry and may run at
    // once.
    gPrevious[sig] = previous;
    if (sigaction(sig, &action, nullptr) != 0) return false;
    gInstalled[sig] = true;
    return true;
}

void ClosePipe() {
    for (int& fd : gWakePipe) {
        if (fd >= 0) close(fd);
        fd = -1;
    }
}

}  // namespace

int InstallTerminalSignals(int ttyFd, const termios& saved) {
    gSavedModes = saved;
    gRestoreLength = 0;
    gTtyFd = ttyFd;
    if (pipe2(gWakePipe, O_CLOEXEC | O_NONBLOCK) != 0) gWakePipe[0] = gWakePipe[1] = -1;
    for (int sig : kRestoringSignals) Install(sig, OnEndingSignal, nullptr);
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) Install(sig, OnEndingSignal, nullptr);
    if (gWakePipe[0] >= 0) {
        Install(SIGWINCH, nullptr, OnWindowChange);
        Install(SIGTSTP, nullptr, OnJobControl);
        Install(SIGCONT, nullptr, OnJobControl);
    }
    gStopRequested = 0;
    gContinued = 0;
    gEndRequest = 0;
    gEndTaken = false;
    // Without the pipe nothing would wake the loop to see the request.
    gDeferEnding = gWakePipe[0] >= 0 ? 1 : 0;
    return gWakePipe[0];
}

void SetTerminalRestoreSequence(std::string_view bytes) {
    // While the length is 0, a handler that interrupts the copy sends none of the half-changed
    // buffer. Bytes past 1024 are cut off.
    gRestoreLength = 0;
    const std::size_t n = std::min(bytes.size(), sizeof gRestore);
    std::memcpy(gRestore, bytes.data(), n);
    gRestoreLength = static_cast<sig_atomic_t>(n);
}

void DrainTerminalWakePipe() {
    char buffer[64];
    // The pipe is non-blocking, so read fails once it is empty and the loop ends.
    while (gWakePipe[0] >= 0 && read(gWakePipe[0], buffer, sizeof buffer) > 0) {
    }
}

void RemoveTerminalSignals() {
    for (int sig = 1; sig < NSIG; ++sig) {
        if (!gInstalled[sig]) continue;
        sigaction(sig, &gPrevious[sig], nullptr);
        gInstalled[sig] = false;
    }
    gTtyFd = -1;
    gDeferEnding = 0;
    ClosePipe();
}

int TakeEndRequest() {
    // The request stays noted, so that another signal while the program
    // keeps its work ends the process at once.
    if (gEndTaken) return 0;
    const int sig = gEndRequest;
    gEndTaken = sig != 0;
    return sig;
}

void EndBySignal(int signal) {
    gDeferEnding = 0;
    if (signal == SIGHUP) EndAsHangup();
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(signal);  // our handler, then what was there before
    RestoreFromHandler();
    gTtyFd = -1;
    _exit(128 + signal);  // the signal was ignored before we came
}

bool TakeStopRequest() {
    // Several stop signals before this call count as one request.
    const bool requested = gStopRequested != 0;
    gStopRequested = 0;
    return requested;
}

bool TakeContinued() {
    const bool continued = gContinued != 0;
    gContinued = 0;
    return continued;
}

bool JobControlStops() { return gInstalled[SIGTSTP]; }

void StopForJobControl(bool wholeGroup) {
    if (!gInstalled[SIGTSTP]) return;
    struct sigaction ours {
    }, stop{};
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    // Our handler would only set a flag, so the default action has to be in place for the process
    // to stop. `ours` keeps the handler for afterwards.
    sigaction(SIGTSTP, &stop, &ours);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    // Delivered before kill returns; in an orphaned process group (no shell
    // with job control) the system discards it and we go on at once.
    kill(wholeGroup ? 0 : getpid(), SIGTSTP);
    sigaction(SIGTSTP, &ours, nullptr);
    // The stop has been carried out, so a request still noted must not cause another. gContinued
    // is left for TakeContinued.
    gStopRequested = 0;
}

void EndAsHangup() {
    gDeferEnding = 0;
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGHUP);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    if (gInstalled[SIGHUP]) raise(SIGHUP);  // our handler, then what was there before
    RestoreFromHandler();
    gTtyFd = -1;
    struct sigaction hangup {};
    hangup.sa_handler = SIG_DFL;
    sigemptyset(&hangup.sa_mask);
    sigaction(SIGHUP, &hangup, nullptr);
    raise(SIGHUP);
    _exit(128 + SIGHUP);
}
