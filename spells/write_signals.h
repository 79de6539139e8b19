#pragma once
// While a file is written, a write to a pipe whose reader went away and one
// past the file-size limit (ulimit -f) must come back as EPIPE and EFBIG,
// to be reported, rather than end the program by SIGPIPE or SIGXFSZ, in
// whatever program the writer runs and whatever it did with those signals.
// For the scope of the object both are blocked in this thread; one that a
// write raised meanwhile is taken off again, and one that was already
// pending before stays for the program.

#include <signal.h>

class TWriteSignalsHeld {
public:
    TWriteSignalsHeld();
    ~TWriteSignalsHeld();
    TWriteSignalsHeld(const TWriteSignalsHeld&) = delete;
    TWriteSignalsHeld& operator=(const TWriteSignalsHeld&) = delete;

private:
    sigset_t previousMask_;
    sigset_t pendingBefore_;
};
