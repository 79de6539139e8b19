#!/usr/bin/env python3
"""The real program on a pseudo-terminal: spell names and file names that
carry escape sequences and control bytes are drawn, and every byte the
program writes is captured. None of the names' control bytes may reach the
terminal: no BEL, no OSC, no C1 control, no escape sequence taken from data;
the names show as their CP437 glyphs instead.

Usage: pty_safety_test.py PATH-TO-QUILLORY
"""

import os
import shutil
import sys
import tempfile

from pty_session import Pty, environment

# Label, payload bytes, what the screen shows (as in hostile_names.h).
HOSTILE = [
    ("OSC 0 title", b"\x1b]0;Owned\x07", "\u2190]0;Owned\u2022"),
    ("erase screen", b"\x1b[2J", "\u2190[2J"),
    ("OSC 52 clipboard", b"\x1b]52;c;ZWNob3c\x07", "\u2190]52;c;ZWNob3c\u2022"),
    ("cursor report", b"\x1b[6n", "\u2190[6n"),
    ("lone C1 CSI", b"\x9b6n", "\u00a26n"),
    ("DEL", b"x\x7fy", "x\u2302y"),
    ("invalid UTF-8", b"\xff\xc3(", "\u00a0\u251c("),
    ("C1 as UTF-8", b"\xc2\x9b5i", "\u252c\u00a25i"),
]

COLS, ROWS = 120, 40
F4, INS, ESC, ENTER, ALT_O, ALT_X = b"\x1bOS", b"\x1b[2~", b"\x1b", b"\r", b"\x1bo", b"\x1bx"


def spell_name(i, payload):
    return b"S%d " % i + payload + b" end"


def file_name(i, payload):
    return b"F%d " % i + payload


def make_dir():
    work = tempfile.mkdtemp(prefix="quillory-pty-")
    lines = b"".join(b'1,"' + spell_name(i, p) + b'","P",%d," ","alt"\r\n' % (i + 1)
                     for i, (_, p, _) in enumerate(HOSTILE))
    with open(os.path.join(work, "SPELLS.DAT"), "wb") as f:
        f.write(lines)
    for i, (_, p, _) in enumerate(HOSTILE):
        open(os.path.join(work.encode(), file_name(i, p)), "wb").close()
    return work


class Program(Pty):
    def __init__(self, binary, work):
        super().__init__([binary], environment(work, "xterm-256color"), work, COLS, ROWS)

    def finish(self):
        status = self.wait_exit()
        if status is None:
            self.kill()
        return status


def main():
    binary = os.path.abspath(sys.argv[1])
    work = make_dir()
    failures = []
    try:
        prog = Program(binary, work)
        prog.read_until_quiet(quiet=1.0)
        prog.send(F4)             # Spell Book Parameters
        prog.send(ENTER)          # a book of the defaults
        prog.send(INS)            # Select Spell: every level-1 spell of the master list
        prog.send(ESC)
        prog.send(ALT_O + b"m")   # Get Master List: the file dialog lists the files
        prog.send(ESC)
        prog.send(ALT_X)
        prog.send(b"y")           # the book was never kept: yes, quit anyway
        status = prog.finish()
        out = bytes(prog.out)
        if status is None or not os.WIFEXITED(status) or os.WEXITSTATUS(status) != 0:
            failures.append("the program did not end cleanly: status %r" % (status,))

        # Nothing from the names as control bytes.
        if b"\x07" in out:
            failures.append("a BEL reached the terminal")
        if b"\x1b]" in out:
            failures.append("an OSC sequence reached the terminal")
        # ncurses clears the screen with ESC [ 2 J itself: look for each
        # sequence where a name holds it, between its neighbours.
        for i, (_, payload, _) in enumerate(HOSTILE):
            for raw in (b" " + payload + b" end", file_name(i, payload)):
                if raw in out:
                    failures.append("the bytes %r of a name reached the terminal" % raw)
        if b"\x1b[6n" in out:
            failures.append("a cursor position request reached the terminal")
        text = out.decode("utf-8", errors="replace")
        if "\ufffd" in text:
            failures.append("bytes that are no UTF-8 reached the terminal (a lone 0x9B among them)")
        c1 = sorted({hex(ord(c)) for c in text if 0x80 <= ord(c) <= 0x9f})
        if c1:
            failures.append("C1 controls reached the terminal: %s" % ", ".join(c1))
        if "\x7f" in text:
            failures.append("a DEL reached the terminal")

        # And the names were drawn, as glyphs.
        for i, (label, _, shown) in enumerate(HOSTILE):
            if ("S%d %s end" % (i, shown)) not in text:
                failures.append("the spell name with %s was not drawn as glyphs" % label)
            if ("F%d %s" % (i, shown)) not in text:
                failures.append("the file name with %s was not drawn as glyphs" % label)
    finally:
        shutil.rmtree(work, ignore_errors=True)

    for failure in failures:
        print("FAIL:", failure)
    checks = 4 * len(HOSTILE) + 7
    print("%d passed, %d failed" % (checks - len(failures), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
