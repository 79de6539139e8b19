#!/usr/bin/env python3
"""How the real program feels on a terminal: start-up, bytes per key, idle
CPU and peak memory, each beside a baseline measured in the same run.

The program runs under a pseudo-terminal of 80x25 with TERM=xterm-256color
and LANG=C.UTF-8, once on the bundled master list and once on a generated
list of 20,000 spells (invented names). Figures are medians of several runs.

  start-up     from the fork to the first complete screen: the status line
               drawn, no waiting box, then output quiet (the time of the last
               byte counts). Baseline: baseline_screen, a minimal ncurses
               program that draws one full 80x25 screen. A list of 2,000,000
               spells (start-up only) is measured beside loading the same
               file alone in a fresh process (bench_spells --once load), the
               two taking turns, each going first in every other run: its
               ratio is to the load plus one screen.
  bytes        written for one arrow key in the spell list of a book window
               and for one level change, beside a full repaint (the program's
               own forced full redraw, Toggle Video; and the baseline's one
               full screen).
               Beside them: the cells that changed and the program's CPU time
               per key.
  idle CPU     user + system time while two book windows sit for 10 s, and
               the bytes written meanwhile.
  peak memory  VmHWM of the program after the session.

Usage: interactive_bench.py [--build DIR] [--runs N] [--sessions N]
                            [--idle-seconds S] [--spells N]
Exits 1 when a goal is missed.
"""

import argparse
import os
import pty
import random
import select
import shutil
import signal
import statistics
import struct
import subprocess
import sys
import tempfile
import time

import fcntl
import termios

sys.dont_write_bytecode = True   # no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from vt_screen import Screen  # noqa: E402

WIDTH, HEIGHT = 80, 25
ENV = {"TERM": "xterm-256color", "LANG": "C.UTF-8", "PATH": "/usr/bin:/bin"}  # HOME: main
QUIET = 0.25          # seconds of silence that end a screen update
KEY_QUIET = 0.15
LIMIT = 20.0          # seconds before a wait gives up

F4, TAB, SHIFT_TAB, DOWN, ENTER = b"\x1bOS", b"\t", b"\x1b[Z", b"\x1bOB", b"\r"
ALT_O, ALT_X = b"\x1bo", b"\x1bx"


class BenchError(RuntimeError):
    pass


# --- a program under a pseudo-terminal ----------------------------------------


class PtyProgram:
    def __init__(self, argv, cwd):
        self.start = time.perf_counter()
        pid, fd = pty.fork()
        if pid == 0:
            try:
                fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", HEIGHT, WIDTH, 0, 0))
                os.chdir(cwd)
                os.execve(argv[0], argv, ENV)
            except OSError as error:
                os.write(2, f"cannot start {argv[0]}: {error}".encode())
            finally:
                os._exit(127)
        self.pid, self.fd = pid, fd
        self.screen = Screen(WIDTH, HEIGHT)
        self.last_output = self.start
        self.rusage = None

    def read_once(self, timeout):
        """Reads what arrives within timeout; the number of bytes (0: none)."""
        ready, _, _ = select.select([self.fd], [], [], timeout)
        if not ready:
            return 0
        try:
            data = os.read(self.fd, 65536)
        except OSError:
            data = b""
        if not data:
            raise BenchError("the program closed the terminal\n" + self.screen.text())
        self.last_output = time.perf_counter()
        self.screen.feed(data)
        return len(data)

    def settle(self, done=None, quiet=QUIET):
        """Reads until done(screen) holds (and, without done, once some output
        came) and the output has been quiet for `quiet` seconds. Returns the
        bytes read."""
        total = 0
        deadline = time.perf_counter() + LIMIT
        while True:
            got = self.read_once(quiet)
            total += got
            if got:
                continue
            if (done(self.screen) if done else total > 0) or time.perf_counter() > deadline:
                if done and not done(self.screen):
                    raise BenchError("the screen never became what was waited for\n" + self.screen.text())
                return total

    def key(self, seq, done=None):
        os.write(self.fd, seq)
        return self.settle(done, KEY_QUIET)

    def cpu_seconds(self):
        try:
            with open(f"/proc/{self.pid}/schedstat") as f:
                return int(f.read().split()[0]) / 1e9
        except OSError:
            with open(f"/proc/{self.pid}/stat") as f:
                fields = f.read().rsplit(")", 1)[1].split()
            return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")

    def peak_kib(self):
        with open(f"/proc/{self.pid}/status") as f:
            for line in f:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
        return None

    def finish(self, seq=ALT_X + b"y"):
        """Sends the quitting key (and Yes for books never kept) and reaps the program."""
        if seq:
            os.write(self.fd, seq)
        deadline = time.perf_counter() + 5
        while time.perf_counter() < deadline:
            try:
                self.read_once(0.05)
            except BenchError:
                pass
            pid, _, usage = os.wait4(self.pid, os.WNOHANG)
            if pid == self.pid:
                self.rusage = usage
                break
        else:
            os.kill(self.pid, signal.SIGKILL)
            os.wait4(self.pid, 0)
        os.close(self.fd)


def first_screen_done(screen):
    return "Exit" in screen.line(HEIGHT - 1) and "Please Wait" not in screen.text()


# --- the measurements ----------------------------------------------------------


def start_up_ms(argv, cwd, quit_key):
    program = PtyProgram(argv, cwd)
    try:
        program.settle(first_screen_done)
        return (program.last_output - program.start) * 1000
    finally:
        program.finish(quit_key)


def baseline_screen_bytes(baseline, cwd):
    program = PtyProgram([baseline], cwd)
    try:
        return program.settle(first_screen_done)
    finally:
        program.finish(b"q")


def open_book(program):
    """F4, caster level 29 and intelligence 21 (every level holds spells)."""
    program.key(F4, lambda s: "Spell Book Parameters" in s.text())
    program.key(b"29" + TAB)
    program.key(b"21" + ENTER, lambda s: "Wizard Level: 29" in s.text() and "Parameters" not in s.text())


class KeyCost:
    """What one key cost: bytes written, cells that changed on the screen,
    CPU milliseconds of the program."""

    def __init__(self, program, seq):
        before = program.screen.snapshot()
        cpu = program.cpu_seconds()
        self.bytes = program.key(seq)
        self.cpu_ms = (program.cpu_seconds() - cpu) * 1000
        after = program.screen.snapshot()
        self.cells = sum(1 for rows_a, rows_b in zip(before, after)
                         for row_a, row_b in zip(rows_a, rows_b)
                         for a, b in zip(row_a, row_b) if a != b)


class Session:
    """Two book windows open; an arrow key in the front one's spell list and
    level changes in its level buttons measured."""

    def __init__(self, quillory, cwd, presses):
        self.program = PtyProgram([quillory], cwd)
        self.program.settle(first_screen_done)
        open_book(self.program)
        open_book(self.program)
        self.repaint = []
        self.idle_cpu = self.idle_bytes = self.peak_kib = None   # filled in by measure_sessions
        # Focus: the last button, then Tab to the level buttons and the list.
        self.program.key(TAB)
        self.program.key(TAB)
        self.arrow = [KeyCost(self.program, DOWN) for _ in range(presses)]
        if any(cost.cells == 0 for cost in self.arrow):
            raise BenchError("an arrow key in the spell list changed nothing\n" + self.program.screen.text())
        self.program.key(SHIFT_TAB)
        self.level = [KeyCost(self.program, DOWN) for _ in range(min(presses, 8))]   # levels 2 to 9
        if any(cost.cells == 0 for cost in self.level):
            raise BenchError("a level change showed nothing new\n" + self.program.screen.text())

    def full_repaints(self, count=2):
        """Options > Toggle Video: a forced full redraw (twice: back again)."""
        for _ in range(count):
            self.program.key(ALT_O, lambda s: "Toggle Video" in s.text())
            self.repaint.append(self.program.key(b"t", lambda s: "Toggle Video" not in s.text()))

    def finish(self):
        peak = self.program.peak_kib()
        self.program.finish()
        if peak is None and self.program.rusage is not None:
            peak = self.program.rusage.ru_maxrss
        return peak


def idle_cpu(sessions, seconds):
    """CPU seconds each session used while nobody typed, and the bytes it wrote."""
    before = [s.program.cpu_seconds() for s in sessions]
    written = [0] * len(sessions)
    end = time.perf_counter() + seconds
    while time.perf_counter() < end:
        fds = {s.program.fd: i for i, s in enumerate(sessions)}
        ready, _, _ = select.select(list(fds), [], [], max(0.0, end - time.perf_counter()))
        for fd in ready:
            written[fds[fd]] += sessions[fds[fd]].program.read_once(0)
    after = [s.program.cpu_seconds() for s in sessions]
    return [a - b for a, b in zip(after, before)], written


# --- the master lists ------------------------------------------------------------

SYLLABLES = ["ka", "lo", "mir", "then", "vas", "ul", "dor", "ise", "ba", "que", "rin", "sol", "tam", "wyn",
             "zel", "ar", "bel", "cor", "dru", "eth", "fal", "gor", "hal", "ith", "jor", "kel", "lun", "mor"]
NOUNS = ["Lantern", "Thimble", "Spindle", "Cobble", "Bellows", "Trellis", "Hourglass", "Mantle", "Quill"]
SCHOOLS = ["abj", "alt", "c/s", "div", "e/c", "ill", "inv", "nec", "i/e", "alt, e/c"]


def invented_name(index):
    word, rest = "", index
    while True:
        word += SYLLABLES[rest % len(SYLLABLES)]
        rest //= len(SYLLABLES)
        if rest == 0:
            break
    return f"{word.capitalize()}'s {NOUNS[index % len(NOUNS)]}"


def write_master_list(directory, count):
    rng = random.Random(count)
    lines = []
    for i in range(count):
        lines.append('%d,"%s","%s",%d,"%s","%s"\r\n' % (
            1 + i % 9, invented_name(i), rng.choice("PTWG"), rng.randint(1, 300),
            rng.choice("C "), rng.choice(SCHOOLS)))
    rng.shuffle(lines)
    # Lines end with CR LF, as the spell-file reader expects.
    with open(os.path.join(directory, "SPELLS.DAT"), "w", newline="") as f:
        f.writelines(lines)


# --- the report --------------------------------------------------------------------


def median(values):
    return statistics.median(values) if values else float("nan")


class Report:
    def __init__(self):
        self.missed = []

    def header(self):
        print(f"\n  {'figure':<38} {'measured':>12}  {'baseline':<28} {'ratio':>8}  {'goal':<12}")

    def row(self, what, figure, baseline="", ratio="", goal="", ok=None):
        verdict = "" if ok is None else ("ok" if ok else "MISSED")
        if ok is False:
            self.missed.append(what)
        print(f"  {what:<38} {figure:>12}  {baseline:<28} {ratio:>8}  {goal:<12} {verdict}")


def load_alone_ms(bench_spells, cwd):
    """The load of cwd's SPELLS.DAT alone, in a fresh process."""
    out = subprocess.run([bench_spells, "--once", "load", os.path.join(cwd, "SPELLS.DAT")],
                         capture_output=True, text=True, check=True).stdout
    return float(out.split()[0])


def measure_start_up(args, here, quillory, baseline, lists, large=None, bench_spells=None):
    """Medians in ms: the baseline, each list and the large list with its load
    alone; the programs run in turn so that noise spreads evenly."""
    runs = {name: [] for name in ["baseline"] + [n for n, _ in lists]}
    if large:
        runs["large"], runs["large load"] = [], []
    for _ in range(args.runs):
        runs["baseline"].append(start_up_ms([baseline], here, b"q"))
        for name, cwd in lists:
            runs[name].append(start_up_ms([quillory], cwd, ALT_X))
        if large:
            # The first large load after the small lists is the slow one,
            # whichever program makes it: the two take the first turn in
            # turn, so that neither always pays for it.
            pair = [("large", lambda: start_up_ms([quillory], large, ALT_X)),
                    ("large load", lambda: load_alone_ms(bench_spells, large))]
            if len(runs["large"]) % 2:
                pair.reverse()
            for name, measure in pair:
                runs[name].append(measure())
    return {name: median(values) for name, values in runs.items()}


def measure_sessions(args, quillory, lists):
    """Keys, idle CPU (all sessions idle together), full repaints and peaks."""
    sessions = {name: [Session(quillory, cwd, args.presses) for _ in range(args.sessions)] for name, cwd in lists}
    everyone = [s for group in sessions.values() for s in group]
    idle, written = idle_cpu(everyone, args.idle_seconds)
    for s, cpu, count in zip(everyone, idle, written):
        s.idle_cpu, s.idle_bytes = cpu, count
    for s in everyone:
        s.full_repaints()
    for s in everyone:
        s.peak_kib = s.finish()
    return sessions


def report_start_up(report, start):
    base = start["baseline"]
    report.row("start-up, minimal ncurses program", f"{base:.1f} ms")
    for name, ms in start.items():
        if name in ("baseline", "large", "large load"):
            continue
        bundled = name == "bundled"
        report.row(f"start-up, {name} list", f"{ms:.1f} ms", f"{base:.1f} ms (minimal ncurses)",
                   f"{ms / base:.1f}x", "<= 3x" if bundled else "< 100 ms",
                   ms <= 3 * base if bundled else ms < 100)


def report_large_start_up(report, start, spells):
    if "large" not in start:
        return
    ms, load, base = start["large"], start["large load"], start["baseline"]
    ratio = ms / (load + base)
    report.row(f"start-up, {spells:,} spells", f"{ms:.1f} ms",
               f"{load:.1f} ms load + {base:.1f} ms screen", f"{ratio:.2f}x", "<= 1.1x, < 150 ms",
               ratio <= 1.1 and ms < 150)


def report_keys(report, name, group, baseline_bytes):
    repaint = median([b for s in group for b in s.repaint])
    full = min(repaint, baseline_bytes)
    report.row(f"full repaint (Toggle Video), {name}", f"{repaint:,.0f} B",
               f"{baseline_bytes:,.0f} B (minimal ncurses)")
    for what, costs, has_goal in (("arrow key in the spell list", [c for s in group for c in s.arrow], True),
                                  ("level change", [c for s in group for c in s.level], False)):
        sent = median([c.bytes for c in costs])
        report.row(f"{what}, {name}", f"{sent:,.0f} B", f"{full:,.0f} B (full repaint)",
                   f"{100 * sent / full:.1f} %", "< 10 %" if has_goal else "",
                   sent < 0.10 * full if has_goal else None)
        report.row("  cells changed; CPU per key", f"{median([c.cells for c in costs]):.0f}",
                   f"{median([c.cpu_ms for c in costs]):.2f} ms CPU")


def report_idle_and_memory(report, sessions, seconds):
    for name, group in sessions.items():
        cpu = median([s.idle_cpu for s in group])
        report.row(f"idle CPU, {seconds:g} s, two windows, {name}", f"{cpu:.4f} s",
                   f"{median([s.idle_bytes for s in group]):.0f} B written meanwhile", "", "< 0.05 s", cpu < 0.05)
    for name, group in sessions.items():
        mib = median([s.peak_kib for s in group]) / 1024
        big = name != "bundled"
        report.row(f"peak memory (VmHWM), {name}", f"{mib:.1f} MiB", "", "",
                   "< 20 MiB" if big else "", (mib < 20) if big else None)


def machine_line():
    """When and where the figures were measured, for the README that copies them."""
    model, memory = "an unknown processor", ""
    with open("/proc/cpuinfo") as cpu:
        model = next((line.split(":", 1)[1].strip() for line in cpu
                      if line.startswith("model name")), model)
    with open("/proc/meminfo") as info:
        kib = next((int(line.split()[1]) for line in info if line.startswith("MemTotal:")), 0)
        memory = f", {round(kib / 1024 / 1024)} GiB" if kib else ""
    now = time.strftime("%Y-%m-%d %H:%M UTC", time.gmtime())
    return f"Measured {now} on {model}, {os.cpu_count()} hardware threads{memory}"


def run(args, root, here, quillory, baseline, lists, large=None, bench_spells=None):
    print(machine_line())
    print(f"Interactive benchmark: {os.path.relpath(quillory, root)}, {WIDTH}x{HEIGHT} pty, "
          f"TERM={ENV['TERM']}, LANG={ENV['LANG']}; medians", flush=True)
    start = measure_start_up(args, here, quillory, baseline, lists, large, bench_spells)
    baseline_bytes = median([baseline_screen_bytes(baseline, here) for _ in range(3)])
    sessions = measure_sessions(args, quillory, lists)

    report = Report()
    report.header()
    report_start_up(report, start)
    report_large_start_up(report, start, args.startup_spells)
    for name, group in sessions.items():
        report_keys(report, name, group, baseline_bytes)
    report_idle_and_memory(report, sessions, args.idle_seconds)
    if report.missed:
        print("\nGoals missed: " + "; ".join(report.missed))
        return 1
    return 0


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.dirname(os.path.dirname(here))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(root, "build", "bench"))
    parser.add_argument("--runs", type=int, default=9, help="start-up runs per program")
    parser.add_argument("--sessions", type=int, default=3, help="interactive sessions per list")
    parser.add_argument("--presses", type=int, default=8, help="keys measured per session")
    parser.add_argument("--idle-seconds", type=float, default=10.0)
    parser.add_argument("--spells", type=int, default=20000)
    parser.add_argument("--startup-spells", type=int, default=2000000,
                        help="spells of the list measured for start-up only (0: none)")
    args = parser.parse_args()

    build = os.path.abspath(args.build)
    quillory = os.path.join(build, "app", "quillory")
    baseline = os.path.join(build, "bench", "app", "baseline_screen")
    for path in (quillory, baseline):
        if not os.access(path, os.X_OK):
            sys.exit(f"interactive_bench: {path} is not built")

    bench_spells = os.path.join(build, "bench", "spells", "bench_spells")
    big_dir = tempfile.mkdtemp(prefix="quillory-bench-")
    large_dir = tempfile.mkdtemp(prefix="quillory-bench-") if args.startup_spells else None
    # A home of its own: the desktop the program keeps at quit must not
    # come back in the next run, nor the user's own settings in any.
    ENV["HOME"] = tempfile.mkdtemp(prefix="quillory-bench-home-")
    try:
        write_master_list(big_dir, args.spells)
        if large_dir:
            write_master_list(large_dir, args.startup_spells)
        lists = [("bundled", os.path.join(root, "data")), (f"{args.spells:,}", big_dir)]
        return run(args, root, here, quillory, baseline, lists, large_dir, bench_spells)
    finally:
        shutil.rmtree(big_dir, ignore_errors=True)
        shutil.rmtree(ENV["HOME"], ignore_errors=True)
        if large_dir:
            shutil.rmtree(large_dir, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
