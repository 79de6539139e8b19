#!/usr/bin/env python3
"""Checks that every #include of the tree points down the layers.

The floor: text/ (UTF-8, escaping, case folding) includes nothing of the
tree, and of the system only the standard library; every folder may include
it. The program:  spells -> rules -> print -> views -> app (each includes only
itself and the layers before it); cli includes spells, rules and print only.
The framework tv/ includes nothing of the program but text/. Its parts are, in order,
base, term, ncurses, core, menus, widgets, controls, dialogs, program; a part
includes only itself and earlier parts, and the ncurses terminal (tv/ncurses,
or a curses header) is included only by tv/ncurses, app/main.cpp and the
terminal tests in tests/tv/term. The core's private helpers
(tv/core/core_internal.h) are included by tv/core alone. The program's main (app/main.cpp) is the top
of both app and cli and includes either. tests, bench and fuzz may include
anything else (the interactive benchmark's baseline speaks curses itself); no
code outside them includes a file of theirs.

Usage: check_includes.py [ROOT]   (ROOT defaults to the tree this file is in)
Prints one line per offending include, file:line: what is wrong, and exits 1
when there is any.
"""

import os
import re
import sys

FLOOR = "text"
PROGRAM_LAYERS = ["spells", "rules", "print", "views", "app"]
TV_PARTS = ["base", "term", "ncurses", "core", "menus", "widgets", "controls", "dialogs", "program"]
# What each program folder may include besides itself (tv is handled apart).
PROGRAM_MAY_INCLUDE = {layer: set(PROGRAM_LAYERS[: i + 1]) for i, layer in enumerate(PROGRAM_LAYERS)}
PROGRAM_MAY_INCLUDE["cli"] = {"cli", "spells", "rules", "print"}
# Program folders that may use the framework at all.
USES_TV = {"views", "app"}
FREE_FOLDERS = {"tests", "bench", "fuzz"}
SCANNED = [FLOOR] + list(PROGRAM_MAY_INCLUDE) + ["tv"] + sorted(FREE_FOLDERS)
SOURCE_ENDINGS = (".h", ".hpp", ".cpp", ".cc", ".inc")
# Headers for the files of one folder only.
PRIVATE_HEADERS = {"tv/core/core_internal.h": "tv/core/"}
CURSES_HEADERS = {"curses.h", "ncurses.h", "ncursesw/curses.h", "ncursesw/ncurses.h", "term.h"}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')


def tv_part(rel):
    """The tv part of a tree path ('tv/core/view.h' -> 'core'), or None."""
    parts = rel.split("/")
    if len(parts) >= 3 and parts[0] == "tv":
        return parts[1]
    return None


def standard_header(name):
    """True for a header of the C++ standard library: <string>, <cstdint>.
    Every other system header has a dot or a folder in its name."""
    return "." not in name and "/" not in name


def may_use_ncurses(source):
    return (
        tv_part(source) == "ncurses"
        or source == "app/main.cpp"
        or source.startswith("tests/tv/term/")
    )


def resolve(root, source, name):
    """The tree path a quoted include names: beside the file first, then from
    the root. None when neither exists."""
    beside = os.path.normpath(os.path.join(os.path.dirname(source), name))
    if os.path.isfile(os.path.join(root, beside)):
        return beside.replace(os.sep, "/")
    if os.path.isfile(os.path.join(root, name)):
        return os.path.normpath(name).replace(os.sep, "/")
    return None


def judge(source, target):
    """What is wrong with `source` including `target` (tree paths), or None."""
    src_top = source.split("/")[0]
    dst_top = target.split("/")[0]

    if target in PRIVATE_HEADERS and not source.startswith(PRIVATE_HEADERS[target]):
        return f"{target} is private to {PRIVATE_HEADERS[target]}"
    if dst_top == "tv" and tv_part(target) == "ncurses" and not may_use_ncurses(source):
        return "only tv/ncurses, app/main.cpp and tests/tv/term use the ncurses terminal"
    if src_top == FLOOR:
        if dst_top != FLOOR:
            return f"{FLOOR}/ is the floor and includes nothing of the tree"
        return None
    if src_top in FREE_FOLDERS:
        return None
    if dst_top in FREE_FOLDERS:
        return f"{src_top}/ is program code and includes nothing from {dst_top}/"
    if dst_top == FLOOR:
        return None

    if src_top == "tv":
        if dst_top != "tv":
            return "tv/ knows nothing of the program"
        src_part, dst_part = tv_part(source), tv_part(target)
        if src_part not in TV_PARTS or dst_part not in TV_PARTS:
            return f"tv files live in a part folder ({', '.join(TV_PARTS)})"
        if TV_PARTS.index(dst_part) > TV_PARTS.index(src_part):
            return f"tv/{src_part} comes before tv/{dst_part} and does not use it"
        return None

    allowed = PROGRAM_MAY_INCLUDE.get(src_top)
    if allowed is None:
        return None
    if source == "app/main.cpp":
        allowed = allowed | {"cli"}
    if dst_top == "tv":
        if src_top not in USES_TV:
            return f"{src_top}/ uses no screen; only views/ and app/ include tv/"
        return None
    if dst_top not in allowed:
        order = " -> ".join(PROGRAM_LAYERS)
        if src_top == "cli":
            return "cli/ uses spells/, rules/ and print/ only"
        return f"{src_top}/ may not include {dst_top}/ (layers point one way: {order})"
    return None


def check(root):
    problems = []
    for top in SCANNED:
        base = os.path.join(root, top)
        if not os.path.isdir(base):
            continue
        for folder, dirs, files in os.walk(base):
            dirs.sort()
            for file_name in sorted(files):
                if not file_name.endswith(SOURCE_ENDINGS):
                    continue
                path = os.path.join(folder, file_name)
                source = os.path.relpath(path, root).replace(os.sep, "/")
                with open(path, encoding="utf-8", errors="replace") as text:
                    for number, line in enumerate(text, 1):
                        match = INCLUDE.match(line)
                        if not match:
                            continue
                        quote, name = match.groups()
                        where = f"{source}:{number}: #include {quote}{name}{'>' if quote == '<' else quote}"
                        if quote == "<":
                            if source.startswith(FLOOR + "/") and not standard_header(name):
                                problems.append(f"{where}: {FLOOR}/ uses the standard library only")
                            elif name in CURSES_HEADERS and tv_part(source) != "ncurses" and not source.startswith("bench/"):
                                problems.append(f"{where}: only tv/ncurses speaks curses")
                            continue
                        target = resolve(root, source, name)
                        if target is None:
                            problems.append(f"{where}: no such file in the tree")
                            continue
                        why = judge(source, target)
                        if why:
                            problems.append(f"{where}: {why}")
    return problems


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
    root = os.path.abspath(root)
    problems = check(root)
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} include(s) against the layers")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
