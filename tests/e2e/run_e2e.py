"""Runs one file of terminal tests against a quillory binary.

    python3 run_e2e.py BINARY test_startup_menus [more test modules...]

Its last lines are unittest's "Ran N tests" and "OK" or "FAILED"; the exit
code is nonzero when any test failed or none ran.
"""

import os
import shutil
import sys
import unittest

sys.dont_write_bytecode = True   # keep the source tree clean


def main(argv):
    if len(argv) < 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    binary, modules = argv[1], argv[2:]
    if not os.access(binary, os.X_OK):
        print(f"run_e2e: {binary} is not an executable", file=sys.stderr)
        return 2
    if shutil.which("tmux") is None:
        print("run_e2e: tmux is not installed", file=sys.stderr)
        return 2
    os.environ["QUILLORY_BINARY"] = os.path.abspath(binary)
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    suite = unittest.defaultTestLoader.loadTestsFromNames(modules)
    result = unittest.TextTestRunner(verbosity=2, stream=sys.stdout).run(suite)
    return 0 if result.wasSuccessful() and result.testsRun > 0 else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
