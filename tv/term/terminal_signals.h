#pragma once
// Signals for the real terminal, process-wide (one terminal at a time):
// - SIGWINCH writes a byte to a pipe so that the input wait wakes up;
// - terminating and crash signals first put the terminal back (the restore
//   sequence, then the terminal modes saved at start) and then take their
//   usual course: the handler found before ours, or the default action.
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
