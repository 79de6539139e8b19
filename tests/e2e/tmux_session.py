"""Drives the real quillory binary in a private tmux server.

Each session has a server of its own (tmux -L), a pane of a fixed size, TERM
and the locale pinned, and no tmux configuration read. The program runs under
a small wrapper shell that writes its exit code to a file, and the pane stays
on screen after it ends, so that the terminal modes it left behind can be read.
Waiting is done by polling the screen until a deadline, never by sleeping a
guessed time.
"""

import itertools
import os
import re
import shlex
import subprocess
import time

DEFAULT_TIMEOUT = 10.0
POLL_INTERVAL = 0.02

_counter = itertools.count()


def _fresh_socket():
    # A socket per server start: a new-session right after kill-server on the
    # same socket can meet the old server on its way out.
    return f"quillory-e2e-{os.getpid()}-{next(_counter)}"


class ScreenTimeout(AssertionError):
    """A wait ran out; the message carries the screen as it was."""


class TmuxSession:
    def __init__(self, binary, workdir, width=80, height=25, env=None):
        self.binary = os.path.abspath(binary)
        self.workdir = workdir
        self.width = width
        self.height = height
        self.socket = _fresh_socket()
        self.exit_file = os.path.join(workdir, ".quillory-exit-code")
        self.env = {
            "TERM": "xterm-256color",
            "LANG": "C.UTF-8",
            "LC_ALL": "C.UTF-8",
            "SHELL": "/bin/sh",
            "PS1": "$ ",
            "HOME": workdir,
            # The kept desktop and settings beside the working directory, so
            # that the files a test lists there are its own.
            "XDG_STATE_HOME": workdir + ".state",
            "XDG_CONFIG_HOME": workdir + ".config",
        }
        self.env.update(env or {})
        self.started = False

    # --- the server -------------------------------------------------------------------------

    def tmux(self, *args, check=True):
        env = dict(os.environ)
        env.pop("TMUX", None)
        # The server takes its locale from here: UTF-8, or it mangles the line drawing.
        env["LANG"] = env["LC_ALL"] = "C.UTF-8"
        result = subprocess.run(
            ["tmux", "-L", self.socket, "-f", "/dev/null", *args],
            capture_output=True, text=True, env=env)
        if check and result.returncode != 0:
            raise RuntimeError(f"tmux {' '.join(args)}: {result.stderr.strip()}")
        return result.stdout

    def start(self, args=()):
        """Starts the program in the working directory, on a server of its own
        (the one of an earlier start goes); returns at once."""
        self.kill()
        self.socket = _fresh_socket()
        if os.path.exists(self.exit_file):
            os.remove(self.exit_file)
        exports = " ".join(f"{k}={shlex.quote(v)}" for k, v in self.env.items())
        program = " ".join(shlex.quote(a) for a in self.command(args))
        wrapper = (f"cd {shlex.quote(self.workdir)} && export {exports} && {program}; "
                   f"echo $? > {shlex.quote(self.exit_file)}")
        self.tmux("new-session", "-d", "-s", "main", "-x", str(self.width),
                  "-y", str(self.height), "sh", "-c", wrapper)
        self.tmux("set-option", "-g", "remain-on-exit", "on")
        self.tmux("set-option", "-g", "status", "off")
        self.started = True
        return self

    def command(self, args):
        """The command line the pane runs."""
        return (self.binary, *args)

    def kill(self):
        if self.started:
            self.tmux("kill-server", check=False)
            self.started = False
            # tmux leaves the socket file behind.
            socket_file = os.path.join(os.environ.get("TMUX_TMPDIR", "/tmp"),
                                       f"tmux-{os.getuid()}", self.socket)
            try:
                os.remove(socket_file)
            except OSError:
                pass

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.kill()

    # --- input ------------------------------------------------------------------------------

    def send_keys(self, *keys):
        """Keys by tmux name: 'F4', 'Enter', 'M-x', 'Tab', 'Down', 'C-c'."""
        self.tmux("send-keys", "-t", "main", *keys)

    def send_text(self, text):
        """Characters typed as they stand, none of them read as a key name."""
        self.tmux("send-keys", "-t", "main", "-l", text)

    @staticmethod
    def _report(button, x, y, release=False):
        # SGR report: ESC [ < button ; column ; row  M (press) or m (release), 1-based.
        return f"\x1b[<{button};{x + 1};{y + 1}{'m' if release else 'M'}"

    def click(self, x, y):
        """A left click at the 0-based cell (x, y)."""
        self.send_text(self._report(0, x, y) + self._report(0, x, y, release=True))

    def double_click(self, x, y):
        # One write, so that the two clicks arrive well within the double-click time.
        click = self._report(0, x, y) + self._report(0, x, y, release=True)
        self.send_text(click + click)

    def drag(self, x0, y0, x1, y1):
        """Left button pressed at (x0, y0), moved step by step to (x1, y1), released."""
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        moves = "".join(self._report(32, x0 + (x1 - x0) * i // steps, y0 + (y1 - y0) * i // steps)
                        for i in range(1, steps + 1))
        self.send_text(self._report(0, x0, y0) + moves + self._report(0, x1, y1, release=True))

    def resize(self, width, height):
        self.width, self.height = width, height
        self.tmux("resize-window", "-t", "main", "-x", str(width), "-y", str(height))

    # --- output -----------------------------------------------------------------------------

    def screen(self):
        """The pane as text, one string per row."""
        return self.tmux("capture-pane", "-p", "-t", "main").split("\n")[:self.height]

    def screen_text(self):
        return "\n".join(self.screen())

    def screen_with_attributes(self):
        """The pane with its SGR attribute sequences, as capture-pane -e gives it."""
        return self.tmux("capture-pane", "-p", "-e", "-t", "main")

    def attributes_at(self, x, y):
        """The SGR state in force at the 0-based cell (x, y)."""
        return attribute_grid(self.screen_with_attributes())[y][x]

    def pane_flags(self, *names):
        """tmux format variables of the pane, e.g. 'alternate_on', 'mouse_any_flag'."""
        fmt = " ".join("#{" + n + "}" for n in names)
        return self.tmux("display", "-p", "-t", "main", fmt).strip().split(" ")

    def find(self, text):
        """(x, y) of the first place the text stands on screen, or None."""
        for y, row in enumerate(self.screen()):
            x = row.find(text)
            if x >= 0:
                return x, y
        return None

    def locate(self, text, timeout=DEFAULT_TIMEOUT):
        self.wait_for(text, timeout)
        return self.find(text)

    # --- waiting ----------------------------------------------------------------------------

    def _wait(self, condition, what, timeout):
        deadline = time.monotonic() + timeout
        while True:
            screen = self.screen_text()
            if condition(screen):
                return screen
            if time.monotonic() > deadline:
                raise ScreenTimeout(f"timed out after {timeout} s waiting for {what}\n"
                                    + framed(screen))
            time.sleep(POLL_INTERVAL)

    def wait_until(self, condition, what, timeout=DEFAULT_TIMEOUT):
        """Waits until condition(rows) holds for the screen's rows."""
        return self._wait(lambda s: condition(s.split("\n")), what, timeout)

    def wait_for(self, text, timeout=DEFAULT_TIMEOUT):
        return self._wait(lambda s: text in s, repr(text), timeout)

    def wait_for_all(self, texts, timeout=DEFAULT_TIMEOUT):
        return self._wait(lambda s: all(t in s for t in texts), repr(texts), timeout)

    def wait_gone(self, text, timeout=DEFAULT_TIMEOUT):
        return self._wait(lambda s: text not in s, f"{text!r} to go", timeout)

    def wait_stable(self, quiet=0.15, timeout=DEFAULT_TIMEOUT):
        """Waits until the screen stops changing for a short while."""
        deadline = time.monotonic() + timeout
        last, since = None, time.monotonic()
        while time.monotonic() < deadline:
            now = self.screen_text()
            if now != last:
                last, since = now, time.monotonic()
            elif time.monotonic() - since >= quiet:
                return now
            time.sleep(POLL_INTERVAL)
        raise ScreenTimeout("screen never settled\n" + framed(last or ""))

    def wait_exit(self, timeout=DEFAULT_TIMEOUT):
        """The program's exit code, once the wrapper has written it."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if os.path.exists(self.exit_file):
                with open(self.exit_file) as f:
                    code = f.read().strip()
                if code:
                    return int(code)
            time.sleep(POLL_INTERVAL)
        raise ScreenTimeout("the program did not exit\n" + framed(self.screen_text()))

    def exited(self):
        return os.path.exists(self.exit_file)


def framed(screen):
    return "--- screen ---\n" + screen + "\n--------------"


_SGR = re.compile(r"\x1b\[([0-9;]*)m")


def attribute_grid(captured):
    """Rows of cells, each cell the SGR parameters in force where it was drawn."""
    grid = []
    state = ""
    for line in captured.split("\n"):
        row = []
        pos = 0
        while pos < len(line):
            m = _SGR.match(line, pos)
            if m:
                params = m.group(1)
                state = "" if params in ("", "0") else _merge(state, params)
                pos = m.end()
                continue
            if line[pos] == "\x1b":   # another escape (a charset switch): skip it
                end = pos + 1
                while end < len(line) and not line[end].isalpha():
                    end += 1
                pos = end + 1
                continue
            row.append(state)
            pos += 1
        grid.append(row)
    return grid


def _merge(state, params):
    # tmux sends a reset then the full set, or only the parts that changed; keep
    # the latest value per kind (foreground, background, flags).
    parts = dict(p.split("=", 1) for p in state.split(",") if p)
    codes = params.split(";")
    i = 0
    while i < len(codes):
        c = codes[i]
        if c in ("38", "48") and i + 2 < len(codes) and codes[i + 1] == "5":
            parts["fg" if c == "38" else "bg"] = "256:" + codes[i + 2]
            i += 3
            continue
        if c in ("38", "48") and i + 4 < len(codes) and codes[i + 1] == "2":
            parts["fg" if c == "38" else "bg"] = "rgb:" + ":".join(codes[i + 2:i + 5])
            i += 5
            continue
        n = int(c) if c.isdigit() else -1
        if n == 0:
            parts.clear()
        elif 30 <= n <= 37 or 90 <= n <= 97 or n == 39:
            parts["fg"] = c
        elif 40 <= n <= 47 or 100 <= n <= 107 or n == 49:
            parts["bg"] = c
        else:
            parts["flag" + c] = "1"
        i += 1
    return ",".join(f"{k}={v}" for k, v in sorted(parts.items()))
