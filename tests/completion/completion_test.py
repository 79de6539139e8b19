#!/usr/bin/env python3
"""Shell completion as a user meets it: the scripts the build wrote, loaded
into a real bash (plain, and with bash-completion), a real fish and a real
zsh, give the expected words for a table of command lines, and offer exactly
the subcommands and options that the program's usage texts name.

Usage: completion_test.py PROGRAM SCRIPT_FOLDER
"""

import os
import pty
import re
import select
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

PROGRAM = ""
SCRIPTS = ""
BASH_COMPLETION = "/usr/share/bash-completion/bash_completion"

SPECIALTIES = ["Generalist", "Illusionist", "Invoker", "Diviner", "Conjurer",
               "Necromancer", "Abjurer", "Enchanter", "Transmuter"]
FORMATS = ["text", "md", "html", "json", "cards", "vtt"]
FILES = ["alpha.dat", "beta.txt"]
QUEUES = ["desk-printer", "hall-printer"]

# A command line as typed up to the cursor, and what completion offers.
COMMON_CASES = [
    ("quillory bo", ["book"]),
    ("quillory ch", ["check"]),
    ("quillory --v", ["--version"]),
    ("quillory --m", ["--master"]),
    ("quillory book --spe", ["--specialty"]),
    ("quillory book --specialty Nec", ["Necromancer"]),
    ("quillory check --specialty ", SPECIALTIES),
    ("quillory book --format ", FORMATS),
    ("quillory scroll --format c", ["cards"]),
    ("quillory scroll --b", ["--book"]),
    ("quillory scroll --book ", FILES),
    ("quillory book --master a", ["alpha.dat"]),
    ("quillory book --output b", ["beta.txt"]),
    ("quillory scroll --export ", FILES),
    ("quillory check ", FILES),
    ("quillory check --level 3 a", ["alpha.dat"]),
    ("quillory check --l", ["--level"]),
    # Numbers and the counts have nothing to offer, and no file.
    ("quillory book --level ", []),
    ("quillory scroll --counts ", []),
    ("quillory book --memorise ", []),
    ("quillory book --mem", ["--memorise"]),
    # book takes no file of its own.
    ("quillory book a", []),
    ("quillory book --print ", QUEUES),
    ("quillory scroll --print h", ["hall-printer"]),
    # A value that reads like a subcommand is no subcommand.
    ("quillory scroll --book book --cou", ["--counts"]),
]
BASH_CASES = COMMON_CASES + [
    ("quillory ", ["book", "scroll", "check", "--help", "--version", "--master", "--no-restore"]),
    ("quillory scroll --book=a", ["alpha.dat"]),
    ("quillory book --master=", FILES),
    ("quillory book --specialty=Ab", ["Abjurer"]),
    # The queue is optional: an option may follow --print.
    ("quillory scroll --print --no", ["--no-references"]),
]
FISH_CASES = COMMON_CASES + [
    ("quillory ", ["book", "scroll", "check"]),
    ("quillory scroll --book=a", ["--book=alpha.dat"]),
    ("quillory book --specialty=Ab", ["--specialty=Abjurer"]),
]
ZSH_CASES = COMMON_CASES + [
    ("quillory ", ["book", "scroll", "check"]),
    ("quillory -", ["--help", "--version", "--master", "--no-restore"]),
    ("quillory scroll --book=a", ["alpha.dat"]),
    ("quillory book --specialty=Ab", ["Abjurer"]),
    ("quillory scroll --print --no", ["--no-references"]),
]

# Loads the script as bash does on demand, finds the function that
# `complete -p` names, and runs it on the words given after the line.
BASH_DRIVER = r"""
[[ -n $WITH_BASH_COMPLETION ]] && source "$WITH_BASH_COMPLETION"
source "$SCRIPT"
function=$(complete -p quillory | sed -n 's/.* -F \([^ ]*\) .*/\1/p')
COMP_LINE=$1
COMP_POINT=${#COMP_LINE}
shift
COMP_WORDS=("$@")
COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
"$function" quillory "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
printf '%s\n' "${COMPREPLY[@]}"
"""


def bash_words(line):
    """The words bash hands a completion function: "=" breaks words too."""
    words = []
    for token in line.split():
        words += [part for part in re.split(r"(=)", token) if part]
    if line.endswith(" "):
        words.append("")
    return words


class Fixture:
    """A folder with two files to complete and an lpstat that knows two queues."""

    def __enter__(self):
        self.folder = tempfile.mkdtemp()
        for name in FILES:
            open(os.path.join(self.folder, name), "w").close()
        bin_folder = tempfile.mkdtemp()
        lpstat = os.path.join(bin_folder, "lpstat")
        with open(lpstat, "w") as out:
            out.write("#!/bin/sh\n[ \"$1\" = -e ] && printf '%s\\n' " + " ".join(QUEUES) + "\n")
        os.chmod(lpstat, 0o755)
        self.bin_folder = bin_folder
        self.env = dict(os.environ, PATH=bin_folder + os.pathsep + os.environ["PATH"])
        return self

    def __exit__(self, *exc):
        shutil.rmtree(self.folder)
        shutil.rmtree(self.bin_folder)

    def run(self, command, extra_env=None):
        result = subprocess.run(command, cwd=self.folder, capture_output=True, text=True,
                                env=dict(self.env, **(extra_env or {})), timeout=60)
        if result.returncode != 0:
            raise AssertionError(f"{command} failed: {result.stderr}")
        return [word for word in result.stdout.split("\n") if word]


def complete_bash(fixture, line, with_bash_completion):
    env = {"SCRIPT": os.path.join(SCRIPTS, "quillory"),
           "WITH_BASH_COMPLETION": BASH_COMPLETION if with_bash_completion else ""}
    return fixture.run(["bash", "--norc", "--noprofile", "-c", BASH_DRIVER, "driver", line]
                       + bash_words(line), env)


def complete_fish(fixture, line):
    script = os.path.join(SCRIPTS, "quillory.fish")
    command = f"source {script}; complete -C '{line}'"
    # Each line is the word, then a tab and its description when it has one.
    return [word.split("\t")[0] for word in fixture.run(["fish", "--no-config", "-c", command])]


# An interactive zsh that loads the script from fpath through compinit, as a
# user's does, and writes every match a completion function adds to a file.
ZSHRC = r"""
fpath=("$QUILLORY_SCRIPTS" $fpath)
autoload -Uz compinit && compinit -u -D
LISTMAX=10000
PS1='quillory-test-ready> '
compadd() {
    # Calls that only ask which words would match add nothing.
    if [[ ${@[1,(i)(-|--)]} == *-(O|A|D)\ * ]]; then
        builtin compadd "$@"
        return $?
    fi
    local -a hits
    builtin compadd -A hits "$@"
    (( $#hits )) && print -rl -- $hits >> "$QUILLORY_MATCHES"
    builtin compadd "$@"
}
"""


def complete_zsh(fixture, line):
    home = tempfile.mkdtemp()
    try:
        with open(os.path.join(home, ".zshrc"), "w") as out:
            out.write(ZSHRC)
        matches = os.path.join(home, "matches")
        done = os.path.join(home, "done")
        open(matches, "w").close()
        env = dict(fixture.env, ZDOTDIR=home, QUILLORY_SCRIPTS=SCRIPTS,
                   QUILLORY_MATCHES=matches, TERM="dumb")
        pid, terminal = pty.fork()
        if pid == 0:
            os.chdir(fixture.folder)
            os.execvpe("zsh", ["zsh", "-i"], env)
        # zsh drops what is typed before its first prompt. Then Tab completes
        # the line, and once it is cleared a command says the completion is
        # over, since keys are read in order.
        shown = b""
        keys = f"{line}\t\x15print done > {done}\r".encode()
        deadline = time.monotonic() + 30
        while not os.path.exists(done) and time.monotonic() < deadline:
            if select.select([terminal], [], [], 0.1)[0]:
                try:
                    shown += os.read(terminal, 4096)
                except OSError:
                    break
            if keys and b"quillory-test-ready> " in shown:
                os.write(terminal, keys)
                keys = b""
        os.write(terminal, b"exit\r")
        os.waitpid(pid, 0)
        os.close(terminal)
        if not os.path.exists(done):
            raise AssertionError(f"zsh did not finish completing {line!r}")
        with open(matches) as found:
            return sorted(set(found.read().split("\n")) - {""})
    finally:
        shutil.rmtree(home)


def usage(*args):
    result = subprocess.run([PROGRAM, *args], capture_output=True, text=True, timeout=60)
    return result.stdout


def subcommands_in_usage():
    """book, scroll, check as the program's usage names them."""
    names = []
    for group in re.findall(r"quillory ([a-z|]+)", usage("--help")):
        names += [name for name in group.split("|") if name not in names]
    return names


def options_in_usage(*args):
    return set(re.findall(r"--[a-z][a-z-]*", usage(*args)))


class TestBash(unittest.TestCase):
    def check_cases(self, with_bash_completion):
        with Fixture() as fixture:
            for line, expected in BASH_CASES:
                with self.subTest(line=line):
                    offered = complete_bash(fixture, line, with_bash_completion)
                    self.assertEqual(sorted(offered), sorted(expected))

    def test_plain_bash(self):
        self.check_cases(with_bash_completion=False)

    def test_with_bash_completion(self):
        if not os.path.exists(BASH_COMPLETION):
            self.skipTest("bash-completion is not installed")
        self.check_cases(with_bash_completion=True)

    def test_offers_what_the_usage_names(self):
        with Fixture() as fixture:
            names = subcommands_in_usage()
            self.assertEqual(sorted(names), ["book", "check", "scroll"])
            # The first two lines of the usage name the program's own options.
            program_lines = "\n".join(usage("--help").split("\n")[:2])
            program_options = set(re.findall(r"--[a-z][a-z-]*", program_lines))
            self.assertEqual(program_options, {"--help", "--version", "--master", "--no-restore"})
            first = set(complete_bash(fixture, "quillory ", False))
            self.assertEqual(first, set(names) | program_options)
            for name in names:
                with self.subTest(subcommand=name):
                    offered = complete_bash(fixture, f"quillory {name} --", False)
                    self.assertEqual(set(offered), options_in_usage(name, "--help") | {"--help"})


@unittest.skipUnless(shutil.which("fish"), "fish is not installed")
class TestFish(unittest.TestCase):
    def test_cases(self):
        with Fixture() as fixture:
            for line, expected in FISH_CASES:
                with self.subTest(line=line):
                    self.assertEqual(sorted(complete_fish(fixture, line)), sorted(expected))

    def test_offers_what_the_usage_names(self):
        with Fixture() as fixture:
            for name in subcommands_in_usage():
                with self.subTest(subcommand=name):
                    offered = complete_fish(fixture, f"quillory {name} --")
                    self.assertEqual(set(offered), options_in_usage(name, "--help") | {"--help"})


@unittest.skipUnless(shutil.which("zsh"), "zsh is not installed")
class TestZsh(unittest.TestCase):
    def test_cases(self):
        with Fixture() as fixture:
            for line, expected in ZSH_CASES:
                with self.subTest(line=line):
                    self.assertEqual(complete_zsh(fixture, line), sorted(expected))

    def test_offers_what_the_usage_names(self):
        with Fixture() as fixture:
            for name in subcommands_in_usage():
                with self.subTest(subcommand=name):
                    offered = complete_zsh(fixture, f"quillory {name} --")
                    self.assertEqual(set(offered), options_in_usage(name, "--help") | {"--help"})


if __name__ == "__main__":
    PROGRAM, SCRIPTS = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1], verbosity=2)
