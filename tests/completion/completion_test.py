#!/usr/bin/env python3
"""Shell completion as a user meets it: the scripts the build wrote, loaded
into a real bash (plain, and with bash-completion), a real fish and a real
zsh, give the expected words for a table of command lines, offer the screen
program's book files before the other files, and offer exactly the
subcommands and options that the program's usage texts name.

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
# Book files, a folder, other files, and a file named like a subcommand.
BOOK_FILES = ["ancient.qbk", "party.qbk"]
FOLDERS = ["old"]
OTHER_FILES = ["notes.txt", "scroll"]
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
    # The screen program: its master list, then book files.
    ("quillory --master ", FILES),
    ("quillory --master a", ["alpha.dat"]),
    ("quillory b", ["book", "beta.txt"]),
    ("quillory --master alpha.dat b", ["beta.txt"]),
    ("quillory alpha.dat ", FILES),
    ("quillory alpha.dat --m", ["--master"]),
    # Nothing follows an option that stands alone.
    ("quillory --help ", []),
    ("quillory --version a", []),
]
BASH_CASES = COMMON_CASES + [
    ("quillory ", ["book", "scroll", "check", "--help", "--version", "--master", "--no-restore"] + FILES),
    ("quillory scroll --book=a", ["alpha.dat"]),
    ("quillory --master=", FILES),
    ("quillory --master=b", ["beta.txt"]),
    ("quillory book --master=", FILES),
    ("quillory book --specialty=Ab", ["Abjurer"]),
    # The queue is optional: an option may follow --print.
    ("quillory scroll --print --no", ["--no-references"]),
]
FISH_CASES = COMMON_CASES + [
    ("quillory ", ["book", "scroll", "check"] + FILES),
    ("quillory scroll --book=a", ["--book=alpha.dat"]),
    ("quillory --master=b", ["--master=beta.txt"]),
    ("quillory book --specialty=Ab", ["--specialty=Abjurer"]),
]
ZSH_CASES = COMMON_CASES + [
    ("quillory ", ["book", "scroll", "check"] + FILES),
    ("quillory -", ["--help", "--version", "--master", "--no-restore"]),
    ("quillory scroll --book=a", ["alpha.dat"]),
    ("quillory --master=b", ["beta.txt"]),
    ("quillory book --specialty=Ab", ["Abjurer"]),
    ("quillory scroll --print --no", ["--no-references"]),
]

# The screen program's book files, in a folder of BOOK_FILES, FOLDERS and
# OTHER_FILES, with a book in the folder: book files come first, then
# folders, then the other files, in the order of IN_ORDER. The words as bash
# gives them; fish marks a folder with "/", zsh leaves out the folder typed.
IN_ORDER = BOOK_FILES + FOLDERS + OTHER_FILES
BOOK_FILE_CASES = [
    ("quillory ", ["book", "scroll", "check"] + IN_ORDER),
    ("quillory --master x.dat ", IN_ORDER),
    ("quillory party.qbk ", IN_ORDER),
    ("quillory party.qbk a", ["ancient.qbk"]),
    ("quillory --master x.dat n", ["notes.txt"]),
    # A file named like a subcommand, written with its folder.
    ("quillory ./sc", ["./scroll"]),
    ("quillory party.qbk ./sc", ["./scroll"]),
    ("quillory old/", ["old/spare.qbk"]),
]


class BookFolder:
    """The folder of BOOK_FILE_CASES, as a Fixture."""

    def __enter__(self):
        self.fixture = Fixture().__enter__()
        for name in FILES:
            os.remove(os.path.join(self.fixture.folder, name))
        for name in FOLDERS:
            os.mkdir(os.path.join(self.fixture.folder, name))
        for name in BOOK_FILES + OTHER_FILES + ["old/spare.qbk"]:
            open(os.path.join(self.fixture.folder, name), "w").close()
        return self.fixture

    def __exit__(self, *exc):
        self.fixture.__exit__(*exc)


def check_book_file_cases(test, complete, shown=lambda word: word):
    """Each case offers its words, and the files among them in IN_ORDER."""
    with BookFolder() as fixture:
        for line, expected in BOOK_FILE_CASES:
            with test.subTest(line=line):
                # bash offers the program's options too at the first word.
                offered = [word for word in complete(fixture, line) if not word.startswith("-")]
                expected = [shown(word) for word in expected]
                test.assertEqual(sorted(set(offered)), sorted(set(expected)))
                # The file "scroll" is also the subcommand, offered apart.
                files = [shown(word) for word in IN_ORDER if word != "scroll"]
                test.assertEqual([word for word in offered if word in files],
                                 [word for word in expected if word in files])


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


def complete_bash(fixture, line, with_bash_completion, home=None):
    env = {"SCRIPT": os.path.join(SCRIPTS, "quillory"),
           "WITH_BASH_COMPLETION": BASH_COMPLETION if with_bash_completion else ""}
    if home:
        env["HOME"] = home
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


def complete_zsh(fixture, line, in_order=False):
    """The words offered, sorted; or each once in the order they were added."""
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
            words = [word for word in found.read().split("\n") if word]
        return list(dict.fromkeys(words)) if in_order else sorted(set(words))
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


def screen_options_in_usage():
    """The options of the usage line that opens book files."""
    line = next(line for line in usage("--help").split("\n") if "BOOK-FILE" in line)
    return set(re.findall(r"--[a-z][a-z-]*", line))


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

    def test_book_files(self):
        for with_bash_completion in (False, True):
            if with_bash_completion and not os.path.exists(BASH_COMPLETION):
                continue
            check_book_file_cases(
                self, lambda fixture, line: complete_bash(fixture, line, with_bash_completion))

    def test_book_files_under_home(self):
        # "~/" stays in the words, and the folder still comes before other files.
        with BookFolder() as fixture:
            offered = complete_bash(fixture, "quillory ~/", False, home=fixture.folder)
            self.assertEqual(offered, ["~/" + word for word in IN_ORDER])

    def test_offers_what_the_usage_names(self):
        with Fixture() as fixture:
            names = subcommands_in_usage()
            self.assertEqual(sorted(names), ["book", "check", "scroll"])
            # The first two lines of the usage name the program's own options.
            program_lines = "\n".join(usage("--help").split("\n")[:2])
            program_options = set(re.findall(r"--[a-z][a-z-]*", program_lines))
            self.assertEqual(program_options, {"--help", "--version", "--master", "--no-restore"})
            first = set(complete_bash(fixture, "quillory ", False))
            self.assertEqual(first, set(names) | program_options | set(FILES))
            for name in names:
                with self.subTest(subcommand=name):
                    offered = complete_bash(fixture, f"quillory {name} --", False)
                    self.assertEqual(set(offered), options_in_usage(name, "--help") | {"--help"})
            offered = complete_bash(fixture, "quillory alpha.dat --", False)
            self.assertEqual(set(offered), screen_options_in_usage())


@unittest.skipUnless(shutil.which("fish"), "fish is not installed")
class TestFish(unittest.TestCase):
    def test_cases(self):
        with Fixture() as fixture:
            for line, expected in FISH_CASES:
                with self.subTest(line=line):
                    self.assertEqual(sorted(complete_fish(fixture, line)), sorted(expected))

    def test_book_files(self):
        check_book_file_cases(self, complete_fish,
                              lambda word: word + "/" if word in FOLDERS else word)

    def test_offers_what_the_usage_names(self):
        with Fixture() as fixture:
            for name in subcommands_in_usage():
                with self.subTest(subcommand=name):
                    offered = complete_fish(fixture, f"quillory {name} --")
                    self.assertEqual(set(offered), options_in_usage(name, "--help") | {"--help"})
            offered = complete_fish(fixture, "quillory alpha.dat --")
            self.assertEqual(set(offered), screen_options_in_usage())


@unittest.skipUnless(shutil.which("zsh"), "zsh is not installed")
class TestZsh(unittest.TestCase):
    def test_cases(self):
        with Fixture() as fixture:
            for line, expected in ZSH_CASES:
                with self.subTest(line=line):
                    self.assertEqual(complete_zsh(fixture, line), sorted(expected))

    def test_book_files(self):
        check_book_file_cases(
            self, lambda fixture, line: complete_zsh(fixture, line, in_order=True),
            lambda word: word.rsplit("/", 1)[-1])

    def test_offers_what_the_usage_names(self):
        with Fixture() as fixture:
            for name in subcommands_in_usage():
                with self.subTest(subcommand=name):
                    offered = complete_zsh(fixture, f"quillory {name} --")
                    self.assertEqual(set(offered), options_in_usage(name, "--help") | {"--help"})
            offered = complete_zsh(fixture, "quillory alpha.dat --")
            self.assertEqual(set(offered), screen_options_in_usage())


if __name__ == "__main__":
    PROGRAM, SCRIPTS = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1], verbosity=2)
