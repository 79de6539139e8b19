#!/usr/bin/env python3
"""The real program on a pseudo-terminal, sent each signal whose default
action ends a process: the terminal comes back first (mouse reporting off,
the normal screen), and then the signal ends the program as it would have.
A write's own signals (SIGPIPE, SIGXFSZ) end nothing: the program goes on
and is left by Alt+X. SIGKILL cannot be caught and is left out.

Usage: pty_ending_signals_test.py PATH-TO-QUILLORY
"""

import os
import signal
import sys
import time

from pty_session import Pty, check, environment, run_tests

COLS, ROWS = 100, 30
TERM = "xterm-256color"
ALT_X = b"\x1bx"
MOUSE_OFF = b"\x1b[?1000l"
NORMAL_SCREEN = b"\x1b[?1049l"  # xterm-256color's rmcup
MENU_BAR = b"ptions"

# Crash signals that a sanitizer build reports itself, ending with its own status.
CRASHES = {signal.SIGSEGV, signal.SIGBUS, signal.SIGFPE, signal.SIGILL, signal.SIGABRT,
           signal.SIGTRAP}
ENDING = [signal.SIGHUP, signal.SIGINT, signal.SIGQUIT, signal.SIGILL, signal.SIGTRAP,
          signal.SIGABRT, signal.SIGBUS, signal.SIGFPE, signal.SIGUSR1, signal.SIGSEGV,
          signal.SIGUSR2, signal.SIGALRM, signal.SIGTERM, signal.SIGSTKFLT, signal.SIGXCPU,
          signal.SIGVTALRM, signal.SIGPROF, signal.SIGIO, signal.SIGPWR, signal.SIGSYS] + \
         list(range(signal.SIGRTMIN, signal.SIGRTMAX + 1))
HARMLESS = [signal.SIGPIPE, signal.SIGXFSZ]

def name_of(sig):
    try:
        return signal.Signals(sig).name
    except ValueError:
        return "SIGRTMIN+%d" % (sig - signal.SIGRTMIN)


def started(binary, work):
    prog = Pty([binary], environment(work, TERM), work, COLS, ROWS)
    if not prog.wait_for(MENU_BAR, 0):
        prog.kill()
        return None
    prog.read_until_quiet(quiet=0.3)
    return prog


def test_ending_signals(binary, work):
    for sig in ENDING:
        how = name_of(sig)
        prog = started(binary, work)
        if not check(prog is not None, f"{how}: the screen was never drawn"):
            continue
        try:
            mark = len(prog.out)
            os.kill(prog.pid, sig)
            status = prog.wait_exit()
            after = bytes(prog.out[mark:])
            check(MOUSE_OFF in after, f"{how}: mouse reporting was not turned off")
            check(NORMAL_SCREEN in after, f"{how}: the normal screen did not come back")
            if not check(status is not None, f"{how}: the program did not end"):
                continue
            ended_by_it = os.WIFSIGNALED(status) and os.WTERMSIG(status) == sig
            check(ended_by_it or (sig in CRASHES and os.WIFEXITED(status)),
                  f"{how}: the program did not end by the signal (status {status!r})")
        finally:
            prog.kill()


def test_write_signals_end_nothing(binary, work):
    prog = started(binary, work)
    if not check(prog is not None, "write signals: the screen was never drawn"):
        return
    try:
        for sig in HARMLESS:
            os.kill(prog.pid, sig)
        time.sleep(0.5)
        done, status = os.waitpid(prog.pid, os.WNOHANG)
        if not check(done == 0, f"SIGPIPE or SIGXFSZ ended the program (status {status!r})"):
            return
        prog.send(ALT_X)
        status = prog.wait_exit()
        check(status is not None and os.WIFEXITED(status) and os.WEXITSTATUS(status) == 0,
              f"write signals: Alt+X did not end the program afterwards (status {status!r})")
    finally:
        prog.kill()


def main():
    return run_tests(os.path.abspath(sys.argv[1]), "quillory-signals-",
                     [test_ending_signals, test_write_signals_end_nothing])


if __name__ == "__main__":
    sys.exit(main())
