#pragma once
// Signals for the real terminal, process-wide (one terminal at a time):
// - SIGWINCH writes a byte to a pipe so that the input wait wakes up;
// - every signal whose default action ends the process (HUP, INT, QUIT,
//   ILL, TRAP, ABRT, BUS, FPE, USR1, SEGV, USR2, PIPE, ALRM, TERM, STKFLT,
//   XCPU, XFSZ, VTALRM, PROF, IO, PWR, SYS and the real-time ones) first
//   puts the terminal back (the restore sequence, then the terminal modes
//   saved at start) and then takes its usual course: the handler found
//   before ours, or the default action. Only SIGKILL cannot be caught.
// - SIGTSTP and SIGCONT are noted and wake the input wait: the terminal
//   gives itself back, stops, and takes itself back whole from its own loop
//   (curses is no business for a handler).
// - SIGHUP and SIGTERM are only noted and wake the input wait, so that the
//   program may keep its work from its own loop before it ends
//   (TakeEndRequest, EndBySignal); a second one while the first waits ends
//   the process at once, as above.
// Signals that were ignored when the program started stay ignored.

#include <termios.h>

#include <string_view>

// Returns the pipe's read end to poll, or -1 when no pipe could be made.
int InstallTerminalSignals(int ttyFd, const termios& saved);
// Bytes written to the terminal by the handlers (mouse off, normal screen,
// cursor on, attributes reset). Copied; at most 1 KiB.
void SetTerminalRestoreSequence(std::string_view bytes);
// Empties the wake-up pipe.
void DrainTerminalWakePipe();
// Puts back the handlers found at install time and closes the pipe.
void RemoveTerminalSignals();

// A SIGTSTP came (kill -TSTP, job control) since the last call.
bool TakeStopRequest();
// A SIGCONT came since the last call.
bool TakeContinued();
// Whether stopping makes sense: SIGTSTP was not ignored at start.
bool JobControlStops();
// Stops the process (the whole process group for a key typed, as the
// terminal itself would) and returns once it is continued.
void StopForJobControl(bool wholeGroup);
// The signal (SIGHUP or SIGTERM) that asked the process to end since the
// last call, or 0.
int TakeEndRequest();
// Ends the process as Signal does: the terminal restored by the handler,
// then the handler found before ours or the default action. SIGHUP ends it
// as EndAsHangup does.
[[noreturn]] void EndBySignal(int signal);
// Ends the process as a hangup does, also where SIGHUP is ignored: the
// terminal went away, and nothing will ever be read or shown again.
[[noreturn]] void EndAsHangup();
