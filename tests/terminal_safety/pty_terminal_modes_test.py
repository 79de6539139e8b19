#!/usr/bin/env python3
"""The real program on a pseudo-terminal: the modes it sets on the terminal
go out at start and come back whole whenever it lets the terminal go (exit,
an ending signal, Ctrl+Z, kill -TSTP, a stop it could not catch), terminals
it cannot drive are refused, a terminal without an alternate screen is left
clean, and a hangup ends it even when SIGHUP is ignored.

Usage: pty_terminal_modes_test.py PATH-TO-QUILLORY
"""

import os
import shutil
import signal
import subprocess
import sys
import time

from pty_session import Pty, check, environment, run_tests

COLS, ROWS = 100, 30
ALT_X = b"\x1bx"
MOUSE_ON, MOUSE_OFF = b"\x1b[?1000h", b"\x1b[?1000l"
META_ON, META_OFF = b"\x1b[?1036h", b"\x1b[?1036l"
MENU_BAR = b"ptions"   # the menu bar; its hot letter "O" has colours of its own

def capability(term, name):
    """A terminfo string without its delays, as the program writes it."""
    result = subprocess.run(["infocmp", "-1", term], capture_output=True, text=True)
    for line in result.stdout.splitlines():
        line = line.strip().rstrip(",")
        if line.startswith(name + "="):
            return unescape(line[len(name) + 1:])
    return b""


def unescape(value):
    """infocmp's notation (\\E, ^X, \\072, $<5>) as bytes."""
    out = bytearray()
    i = 0
    while i < len(value):
        c = value[i]
        if c == "$" and value[i + 1:i + 2] == "<":
            i = value.index(">", i) + 1
            continue
        if c == "^":
            out.append(ord(value[i + 1]) & 0x1F)
            i += 2
            continue
        if c == "\\":
            n = value[i + 1]
            if n in "Ee":
                out.append(0x1B)
            elif n.isdigit():
                out.append(int(value[i + 1:i + 4], 8))
                i += 4
                continue
            else:
                out += {"n": b"\n", "r": b"\r", "t": b"\t", "b": b"\b", "f": b"\f", "s": b" ",
                        "l": b"\n", "0": b"\x80"}.get(n, n.encode())
            i += 2
            continue
        out += c.encode()
        i += 1
    return bytes(out)


def state_of(pid):
    """The process state letter of /proc (T: stopped)."""
    with open(f"/proc/{pid}/stat") as f:
        return f.read().rsplit(")", 1)[1].split()[0]


def child_of(parent, limit=20.0):
    end = time.monotonic() + limit
    while time.monotonic() < end:
        for entry in os.listdir("/proc"):
            if entry.isdigit():
                try:
                    with open(f"/proc/{entry}/stat") as f:
                        fields = f.read().rsplit(")", 1)[1].split()
                except OSError:
                    continue
                if int(fields[1]) == parent:
                    return int(entry)
        time.sleep(0.1)
    return None


def wait_state(pid, wanted, limit=10.0):
    end = time.monotonic() + limit
    while time.monotonic() < end:
        if state_of(pid) in wanted:
            return True
        time.sleep(0.05)
    return False


def expect_given_back(out, term, how):
    """The bytes that hand the terminal back: every mode the program set is undone."""
    for label, seq in (("mouse reporting off", MOUSE_OFF), ("Esc-prefixed Meta off", META_OFF),
                       ("keypad mode off", capability(term, "rmkx")),
                       ("the normal screen", capability(term, "rmcup"))):
        check(seq in out, f"{how}: {label} ({seq!r}) was not sent")


def expect_taken_back(out, term, how):
    for label, seq in (("mouse reporting on", MOUSE_ON), ("Esc-prefixed Meta on", META_ON),
                       ("keypad mode on", capability(term, "smkx")),
                       ("the alternate screen", capability(term, "smcup"))):
        check(seq in out, f"{how}: {label} ({seq!r}) was not sent again")
    check(MENU_BAR in out, f"{how}: the screen was not drawn again")


def test_modes_out_and_back(binary, work):
    term = "xterm-256color"
    for how, finish in (("exit by Alt+X", None), ("SIGTERM", signal.SIGTERM), ("SIGSEGV", signal.SIGSEGV)):
        prog = Pty([binary], environment(work, term), work, COLS, ROWS)
        try:
            prog.read_until_quiet(quiet=1.5)
            start = bytes(prog.out)
            expect_taken_back(start, term, f"start before {how}")
            mark = len(prog.out)
            if finish is None:
                prog.send(ALT_X)
            else:
                os.kill(prog.pid, finish)
            status = prog.wait_exit()
            expect_given_back(bytes(prog.out[mark:]), term, how)
            if finish is None:
                check(status is not None and os.WIFEXITED(status) and os.WEXITSTATUS(status) == 0,
                      f"{how}: status {status!r}")
            else:
                check(status is not None and (os.WIFSIGNALED(status) or os.WIFEXITED(status)),
                      f"{how}: the program did not end")
        finally:
            prog.kill()


def test_job_control(binary, work):
    """Under an interactive shell with job control: Ctrl+Z, kill -TSTP and
    kill -STOP each stop the program, fg brings it back whole."""
    term = "xterm-256color"
    shell = shutil.which("bash")
    if not check(shell is not None, "bash is needed for the job-control test"):
        return
    sh = Pty([shell, "--norc", "--noprofile", "-i"], environment(work, term), work, COLS, ROWS)
    try:
        sh.wait_for(b"qsh$ ", 0)
        mark = sh.send(binary.encode() + b"\r")
        pid = child_of(sh.pid)
        if not check(pid is not None and sh.wait_for(MENU_BAR, mark), "the program did not start under bash"):
            return
        sh.read_until_quiet(quiet=1.5)
        for how in ("Ctrl+Z", "kill -TSTP", "kill -STOP"):
            mark = len(sh.out)
            if how == "Ctrl+Z":
                os.write(sh.fd, b"\x1a")
            else:
                os.kill(pid, signal.SIGTSTP if how == "kill -TSTP" else signal.SIGSTOP)
            check(wait_state(pid, "T"), f"{how}: the program did not stop")
            check(sh.wait_for(b"Stopped", mark), f"{how}: the shell did not report the stop")
            if how != "kill -STOP":   # nothing can be done before an uncatchable stop
                expect_given_back(bytes(sh.out[mark:]), term, how)
            sh.read_until_quiet(quiet=0.5)
            mark = sh.send(b"fg\r")
            check(wait_state(pid, "RS"), f"{how}: fg did not continue the program")
            sh.read_until_quiet(quiet=1.5)
            expect_taken_back(bytes(sh.out[mark:]), term, f"fg after {how}")
        mark = sh.send(ALT_X)
        check(sh.wait_for(b"qsh$ ", mark), "Alt+X after the stops did not end the program")
    finally:
        sh.kill()
        if 'pid' in locals() and pid:
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass


def test_lost_release(binary, work):
    """A press on a book's list whose release never comes, then a key, or a
    stop and fg under job control: Alt+X still asks to quit (with the desktop
    not kept, so that the question comes)."""
    term = "xterm-256color"
    shell = shutil.which("bash")
    if not check(shell is not None, "bash is needed for the lost-release test"):
        return
    for how in ("a key", "Ctrl+Z and fg"):
        sh = Pty([shell, "--norc", "--noprofile", "-i"], environment(work, term), work, COLS, ROWS)
        pid = None
        try:
            sh.wait_for(b"qsh$ ", 0)
            mark = sh.send(binary.encode() + b" --no-restore\r")
            pid = child_of(sh.pid)
            if not check(pid is not None and sh.wait_for(MENU_BAR, mark), f"{how}: no start"):
                continue
            sh.read_until_quiet(quiet=1.0)
            sh.send(b"\x1b[14~")  # F4: a new book
            sh.read_until_quiet(quiet=0.7)
            sh.send(b"\r")
            sh.read_until_quiet(quiet=1.0)
            sh.send(b"\x1b[<0;16;7M")  # a press on the book's spell list, never released
            sh.read_until_quiet(quiet=0.5)
            if how != "a key":
                mark = len(sh.out)
                os.write(sh.fd, b"\x1a")
                check(wait_state(pid, "T"), f"{how}: the program did not stop")
                sh.wait_for(b"Stopped", mark)
                sh.read_until_quiet(quiet=0.5)
                sh.send(b"fg\r")
                check(wait_state(pid, "RS"), f"{how}: fg did not continue the program")
                sh.read_until_quiet(quiet=1.0)
            mark = sh.send(ALT_X)
            check(sh.wait_for(b"Quit anyway", mark, limit=5.0),
                  f"after a lost release and {how}, Alt+X did not ask to quit")
        finally:
            sh.kill()
            if pid:
                try:
                    os.kill(pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass


def test_refused_terminals(binary, work):
    for term in ("dumb", "no-such-terminal-type"):
        prog = Pty([binary], environment(work, term), work, COLS, ROWS)
        try:
            status = prog.wait_exit()
            out = bytes(prog.out)
            check(status is not None and os.WIFEXITED(status) and os.WEXITSTATUS(status) == 1,
                  f"TERM={term}: status {status!r}, wanted exit 1")
            lines = out.rstrip(b"\r\n").split(b"\r\n")
            check(len(lines) == 1 and lines[0].startswith(b"quillory: cannot use terminal type"),
                  f"TERM={term}: wanted one line of refusal, got {out!r}")
            check(b"\x1b" not in out, f"TERM={term}: escape sequences were sent: {out!r}")
        finally:
            prog.kill()


def test_terminfo_entry_not_a_file(binary, work):
    """An entry of the terminal database that is a FIFO (or a directory) is
    refused by name; opening it would hang start-up."""
    base = os.path.join(work, "terminfo")
    os.makedirs(os.path.join(base, "q"), exist_ok=True)
    os.makedirs(os.path.join(base, "71"), exist_ok=True)  # the hex-named folder of 'q'
    fifo = os.path.join(base, "q", "quill-fifo")
    if not os.path.exists(fifo):
        os.mkfifo(fifo)
    folder = os.path.join(base, "71", "quill-folder")
    os.makedirs(folder, exist_ok=True)
    for term, entry, extra in (("quill-fifo", fifo, {"TERMINFO": base}),
                               ("quill-folder", folder, {"TERMINFO_DIRS": "/nonexistent:" + base})):
        prog = Pty([binary], environment(work, term, extra), work, COLS, ROWS)
        try:
            status = prog.wait_exit(limit=5.0)
            out = bytes(prog.out)
            check(status is not None and os.WIFEXITED(status) and os.WEXITSTATUS(status) == 1,
                  f"TERM={term}: status {status!r}, wanted exit 1 at once")
            lines = out.rstrip(b"\r\n").split(b"\r\n")
            check(len(lines) == 1 and entry.encode() in lines[0] and b"not a regular file" in lines[0],
                  f"TERM={term}: wanted one line naming {entry}, got {out!r}")
        finally:
            prog.kill()


def test_no_alternate_screen(binary, work):
    for term in ("linux", "vt100"):
        prog = Pty([binary], environment(work, term), work, COLS, ROWS)
        try:
            prog.read_until_quiet(quiet=1.5)
            check(MENU_BAR in prog.out, f"TERM={term}: nothing drawn")
            prog.send(ALT_X)
            prog.wait_exit()
            clear = capability(term, "clear")
            tail = bytes(prog.out).rstrip(b"\r\n")
            check(clear and tail.endswith(clear),
                  f"TERM={term}: the screen was not cleared at exit (last bytes {tail[-40:]!r})")
        finally:
            prog.kill()


def test_hangup_with_sighup_ignored(binary, work):
    prog = Pty([binary], environment(work, "xterm-256color"), work, COLS, ROWS, ignore_hangup=True)
    try:
        prog.read_until_quiet(quiet=1.5)
        check(MENU_BAR in prog.out, "nohup: nothing drawn")
        os.close(prog.fd)   # the terminal goes away
        end = time.monotonic() + 10
        status = None
        while time.monotonic() < end and status is None:
            done, st = os.waitpid(prog.pid, os.WNOHANG)
            status = st if done else None
            time.sleep(0.05)
        check(status is not None and os.WIFSIGNALED(status) and os.WTERMSIG(status) == signal.SIGHUP,
              f"nohup: the program did not end on the hangup as SIGHUP ends it (status {status!r})")
    finally:
        prog.kill()


def test_gnu_screen_esc_then_f10(binary, work):
    """GNU screen holds a lone Esc back while the mouse is on and sends it
    with the next key: Esc, a pause, F10 arrives as ESC ESC [21~. The F10
    must still open the menu bar (Enter then drops the File menu)."""
    screen = shutil.which("screen")
    if not check(screen is not None, "GNU screen is needed for the screen test"):
        return
    prog = Pty([screen, "-q", binary], environment(work, "xterm-256color", {"SCREENRC": "/dev/null"}), work, COLS, ROWS)
    try:
        prog.read_until_quiet(quiet=2.0)
        mark = prog.send(b"\x1b")
        check(len(prog.out) == mark, "screen passed a lone Esc on at once: the case is not tested")
        prog.send(b"\x1b[21~")
        prog.send(b"\r")
        check(b"mport Spells" in prog.out[mark:], "Esc then F10 under screen: the F10 was lost")
        prog.send(b"\x1b")
        prog.send(b"\x1b")
        prog.send(ALT_X)
        status = prog.wait_exit()
        check(status is not None and os.WIFEXITED(status) and os.WEXITSTATUS(status) == 0,
              f"screen: the program did not end by Alt+X (status {status!r})")
    finally:
        prog.kill()


def main():
    tests = [test_modes_out_and_back, test_job_control, test_lost_release, test_refused_terminals,
             test_terminfo_entry_not_a_file, test_no_alternate_screen,
             test_hangup_with_sighup_ignored, test_gnu_screen_esc_then_f10]
    return run_tests(os.path.abspath(sys.argv[1]), "quillory-modes-", tests)


if __name__ == "__main__":
    sys.exit(main())
