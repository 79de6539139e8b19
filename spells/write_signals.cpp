/*
 * Blocks the write signals for a scope and takes newly pending ones off before the old mask
 * returns, as a signal still pending when unblocked would be delivered at once.
 */
#include "spells/write_signals.h"

#include <pthread.h>

#include <cerrno>
#include <ctime>

namespace {

constexpr int kWriteSignals[] = {SIGPIPE, SIGXFSZ};

}  // namespace

TWriteSignalsHeld::TWriteSignalsHeld() {
    sigset_t held;
    sigemptyset(&held);
    for (const int sig : kWriteSignals) sigaddset(&held, sig);
    pthread_sigmask(SIG_BLOCK, &held, &previousMask_);
    sigemptyset(&pendingBefore_);
    sigpending(&pendingBefore_);
}

TWriteSignalsHeld::~TWriteSignalsHeld() {
    sigset_t pending;
    sigemptyset(&pending);
    sigpending(&pending);
    for (const int sig : kWriteSignals) {
        // One the caller had blocked itself stays pending too.
        if (!sigismember(&pending, sig) || sigismember(&pendingBefore_, sig) ||
            sigismember(&previousMask_, sig))
            continue;
        sigset_t one;
        sigemptyset(&one);
        sigaddset(&one, sig);
        const timespec now{0, 0};
        // The zero timeout only polls; a wait that was interrupted is tried again.
        while (sigtimedwait(&one, nullptr, &now) < 0 && errno == EINTR) {
        }
    }
    pthread_sigmask(SIG_SETMASK, &previousMask_, nullptr);
}
