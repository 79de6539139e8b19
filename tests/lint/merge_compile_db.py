#!/usr/bin/env python3
"""Merges compile databases into one, one command per source file (the
first one found), and fails on a tracked C++ source that none compiles:
a file the lint would silently skip.

merge_compile_db.py <output> <input>..."""
import json
import os
import subprocess
import sys


def main(output, inputs):
    commands = {}
    for path in inputs:
        with open(path) as f:
            for entry in json.load(f):
                source = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
                commands.setdefault(source, entry)
    root = subprocess.check_output(["git", "rev-parse", "--show-toplevel"], text=True).strip()
    tracked = subprocess.check_output(["git", "ls-files", "*.cpp"], cwd=root, text=True).split()
    missing = [name for name in tracked if os.path.realpath(os.path.join(root, name)) not in commands]
    if missing:
        print("lint: no build compiles " + ", ".join(missing), file=sys.stderr)
        return 1
    with open(output, "w") as f:
        json.dump(list(commands.values()), f, indent=1)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2:]))
