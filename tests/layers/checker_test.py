#!/usr/bin/env python3
"""The include checker on small planted trees: a tree that keeps the layers
passes; each bad include is reported with its file and line."""

import os
import subprocess
import sys
import tempfile

CHECKER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check_includes.py")

# Files every planted tree has, all of them allowed.
GOOD = {
    "spells/spell.h": "#pragma once\n",
    "rules/tables.h": '#include "spells/spell.h"\n',
    "print/report.h": '#include "rules/tables.h"\n#include <string>\n',
    "views/window.h": '#include "print/report.h"\n#include "tv/core/view.h"\n',
    "app/app.h": '#include "views/window.h"\n',
    "app/main.cpp": '#include "app/app.h"\n#include "cli/cli.h"\n#include "tv/ncurses/curses_term.h"\n',
    "cli/cli.h": '#include "print/report.h"\n',
    "tv/base/geometry.h": "#pragma once\n",
    "tv/term/terminal.h": '#include "tv/base/geometry.h"\n',
    "tv/ncurses/curses_term.h": '#include "tv/term/terminal.h"\n#include <curses.h>\n',
    "tv/core/view.h": '#include "tv/term/terminal.h"\n',
    "tv/core/core_internal.h": "#pragma once\n",
    "tv/core/group.cpp": '#include "tv/core/core_internal.h"\n',
    "tv/widgets/button.h": '#include "tv/core/view.h"\n',
    "tv/program/program.h": '#include "tv/widgets/button.h"\n',
    "tests/support/helper.h": '#include "app/app.h"\n#include "tv/program/program.h"\n',
    "tests/views/window_test.cpp": '#include "helper_local.h"\n#include "tests/support/helper.h"\n',
    "tests/views/helper_local.h": '#include "views/window.h"\n',
    "tests/tv/term/demo.cpp": '#include "tv/ncurses/curses_term.h"\n',
    # The floor, and a user of it in every folder that may include it.
    "text/utf8.h": "#pragma once\n#include <string>\n",
    "text/utf8.cpp": '#include "text/utf8.h"\n#include <cstdint>\n',
    "spells/name.h": '#include "text/utf8.h"\n',
    "rules/name.h": '#include "text/utf8.h"\n',
    "print/name.h": '#include "text/utf8.h"\n',
    "views/name.h": '#include "text/utf8.h"\n',
    "app/name.h": '#include "text/utf8.h"\n',
    "cli/name.h": '#include "text/utf8.h"\n',
    "tv/base/text.h": '#include "text/utf8.h"\n',
    "tv/term/keys.h": '#include "text/utf8.h"\n',
    "tv/program/title.h": '#include "text/utf8.h"\n',
    "tests/text/utf8_test.cpp": '#include "text/utf8.h"\n#include <gtest/gtest.h>\n',
    "bench/text/utf8_bench.cpp": '#include "text/utf8.h"\n',
    "fuzz/text_target.cpp": '#include "text/utf8.h"\n',
}

# One bad include each: the file, its text (the bad line is the second) and
# a word of the complaint.
BAD = [
    ("spells/bad.h", "rules/tables.h", "layers point one way"),
    ("print/bad.h", "views/window.h", "layers point one way"),
    ("print/bad.cpp", "tv/core/view.h", "uses no screen"),
    ("views/bad.h", "app/app.h", "layers point one way"),
    ("cli/bad.cpp", "views/window.h", "cli/ uses spells/, rules/ and print/ only"),
    ("app/spell_app.cpp", "cli/cli.h", "layers point one way"),
    ("tv/core/bad.h", "tv/widgets/button.h", "tv/core comes before tv/widgets"),
    ("tv/widgets/bad.h", "tv/ncurses/curses_term.h", "ncurses"),
    ("tv/base/bad.h", "spells/spell.h", "tv/ knows nothing of the program"),
    ("app/bad.cpp", "tests/support/helper.h", "includes nothing from tests/"),
    ("app/other.cpp", "tv/ncurses/curses_term.h", "ncurses"),
    ("tests/views/bad_test.cpp", "tv/ncurses/curses_term.h", "ncurses"),
    ("views/missing.cpp", "views/nowhere.h", "no such file"),
    ("tv/program/program.cpp", "tv/core/core_internal.h", "private to tv/core/"),
    ("tests/tv/core/group_test.cpp", "tv/core/core_internal.h", "private to tv/core/"),
    ("text/bad.h", "spells/spell.h", "text/ is the floor and includes nothing of the tree"),
    ("text/bad.cpp", "tv/base/geometry.h", "text/ is the floor and includes nothing of the tree"),
    ("text/bad_fold.h", "tests/support/helper.h", "text/ is the floor"),
]

# One system header each where it does not belong: the file, its text and
# the line the checker must print.
BAD_SYSTEM = [
    ("views/raw.cpp", "// draws\n\n#include <curses.h>\n",
     "views/raw.cpp:3: #include <curses.h>: only tv/ncurses speaks curses"),
    ("text/raw.cpp", "#include <string>\n#include <gtest/gtest.h>\n",
     "text/raw.cpp:2: #include <gtest/gtest.h>: text/ uses the standard library only"),
    ("text/terminal.cpp", "#include <unistd.h>\n",
     "text/terminal.cpp:1: #include <unistd.h>: text/ uses the standard library only"),
]


def plant(root, files):
    for rel, text in files.items():
        path = os.path.join(root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as out:
            out.write(text)


def run(root):
    done = subprocess.run([sys.executable, CHECKER, root], capture_output=True, text=True)
    return done.returncode, done.stdout


def main():
    failures = []
    with tempfile.TemporaryDirectory(prefix="quillory-layers-") as root:
        plant(root, GOOD)
        code, out = run(root)
        if code != 0 or out:
            failures.append(f"the good tree was refused:\n{out}")

    for source, target, complaint in BAD:
        with tempfile.TemporaryDirectory(prefix="quillory-layers-") as root:
            plant(root, GOOD)
            plant(root, {source: f'#pragma once\n#include "{target}"\n'})
            code, out = run(root)
            expected = f"{source}:2: #include \"{target}\""
            if code != 1 or expected not in out or complaint not in out:
                failures.append(f"{source} including {target}: exit {code}, wanted a line with "
                                f"'{expected}' and '{complaint}', got:\n{out}")

    for source, text, expected in BAD_SYSTEM:
        with tempfile.TemporaryDirectory(prefix="quillory-layers-") as root:
            plant(root, GOOD)
            plant(root, {source: text})
            code, out = run(root)
            if code != 1 or expected not in out:
                failures.append(f"{source} passed: exit {code}, wanted '{expected}', got:\n{out}")

    for failure in failures:
        print(failure)
    print(f"{len(BAD) + len(BAD_SYSTEM) + 1} planted trees, {len(failures)} wrong verdict(s)")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
