"""A program on a new pseudo-terminal, for the tests that check every byte
it writes to the terminal."""

import fcntl
import os
import pty
import select
import shutil
import signal
import struct
import tempfile
import termios
import time

# What the checks of a test script found wrong, in order.
failures = []


def check(condition, what):
    """Notes What as a failure unless Condition holds; gives Condition."""
    if not condition:
        failures.append(what)
    return condition


def run_tests(binary, prefix, tests):
    """Runs each test(binary, work) in a fresh folder holding a small master
    list, prints each outcome and every failure; the exit status."""
    work = tempfile.mkdtemp(prefix=prefix)
    with open(os.path.join(work, "SPELLS.DAT"), "wb") as f:
        f.write(b'1,"Glimmer","P",1," ","a spark"\r\n2,"Hush","P",1," ","quiet"\r\n')
    try:
        for test in tests:
            before = len(failures)
            test(binary, work)
            print("%s: %s" % (test.__name__, "ok" if len(failures) == before else "FAILED"))
    finally:
        shutil.rmtree(work, ignore_errors=True)
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


def environment(work, term, extra=None):
    """A small, fixed environment for a program under test, its home in work."""
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "TERM": term, "LANG": "C.UTF-8",
           "LC_ALL": "C.UTF-8", "HOME": work, "ASAN_OPTIONS": os.environ.get("ASAN_OPTIONS", ""),
           "PS1": "qsh$ "}
    env.update(extra or {})
    return env


class Pty:
    """A program on the slave side of a new pseudo-terminal, every byte it writes kept."""

    def __init__(self, argv, env, work, cols, rows, ignore_hangup=False):
        self.out = bytearray()
        pid, fd = pty.fork()
        if pid == 0:
            os.chdir(work)
            if ignore_hangup:
                signal.signal(signal.SIGHUP, signal.SIG_IGN)   # as nohup does
            os.execve(argv[0], argv, env)
        self.pid, self.fd = pid, fd
        fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", rows, cols, 0, 0))

    def read_until_quiet(self, quiet=0.7, limit=20.0):
        end = time.monotonic() + limit
        last = time.monotonic()
        while time.monotonic() < end:
            ready, _, _ = select.select([self.fd], [], [], 0.05)
            if ready:
                try:
                    data = os.read(self.fd, 65536)
                except OSError:
                    return
                if not data:
                    return
                self.out += data
                last = time.monotonic()
            elif time.monotonic() - last >= quiet:
                return

    def wait_for(self, text, since, limit=20.0):
        end = time.monotonic() + limit
        while time.monotonic() < end and text not in self.out[since:]:
            self.read_until_quiet(quiet=0.2, limit=0.5)
        return text in self.out[since:]

    def send(self, keys):
        """Writes the keys and waits for a second of quiet, so that a lone Esc
        does not run into the key after it, even on a busy machine; returns
        where the output after them starts."""
        mark = len(self.out)
        os.write(self.fd, keys)
        self.read_until_quiet(quiet=1.0)
        return mark

    def wait_exit(self, limit=10.0):
        end = time.monotonic() + limit
        while time.monotonic() < end:
            self.read_until_quiet(quiet=0.1, limit=0.3)
            done, status = os.waitpid(self.pid, os.WNOHANG)
            if done:
                return status
        return None

    def kill(self):
        try:
            os.kill(self.pid, signal.SIGKILL)
            os.waitpid(self.pid, 0)
        except (ProcessLookupError, ChildProcessError):
            pass
        try:
            os.close(self.fd)
        except OSError:
            pass
