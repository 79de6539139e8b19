"""The base of every terminal test: a fresh working directory, a small
invented master list, the program started in tmux, and helpers for the
steps that many tests share (menus, the book parameters, file dialogs)."""

import os
import shutil
import tempfile
import time
import unittest

from tmux_session import TmuxSession, framed

BINARY = os.environ.get("QUILLORY_BINARY", "")

# Few spells per level, so that generation is not a matter of chance: a
# book takes every spell of a level while the level holds fewer than the
# intelligence's least number (5 at intelligence 12).
MASTER_LINES = [
    '1,"Amber Spark","P",12,"C","i/e"',
    '1,"Brass Whistle","T",34," ","alt"',
    '1,"Cobweb Veil","P",56,"C","ill"',
    '1,"Dusk Lantern","G",78,"c","div"',
    '2,"Ember Coil","P",90,"C","i/e"',
    '2,"Frost Ribbon","W",11," ","alt"',
    '2,"Grave Whisper","T",5,"C","nec"',
    '3,"Hollow Mirror","P",22,"C","ill"',
    '3,"Iron Bell","G",101," ","abj"',
    '4,"Jade Orrery","W",44,"C","div"',
]

SPECIALTIES = ["Generalist", "Illusionist", "Invoker", "Diviner", "Conjurer",
               "Necromancer", "Abjurer", "Enchanter", "Transmuter"]

# A text each menu box shows once it is open.
MENU_SIGNS = {"f": "Dos Shell", "e": "Alt+Backspace", "o": "Toggle Video", "w": "Cascade",
              "h": "About..."}

LEVEL1 = ["Amber Spark", "Brass Whistle", "Cobweb Veil", "Dusk Lantern"]
LEVEL2 = ["Ember Coil", "Frost Ribbon", "Grave Whisper"]
LEVEL3 = ["Hollow Mirror", "Iron Bell"]


def spell_file(lines):
    """Bytes of a spell file: CR LF after every line."""
    return "".join(line + "\r\n" for line in lines).encode()


class E2ECase(unittest.TestCase):
    """One program run per test, in a directory of its own."""

    master_lines = MASTER_LINES   # None: start without SPELLS.DAT
    size = (80, 25)

    def setUp(self):
        if not BINARY:
            self.skipTest("QUILLORY_BINARY is not set")
        self.dir = tempfile.mkdtemp(prefix="quillory-e2e-")
        self.addCleanup(shutil.rmtree, self.dir, ignore_errors=True)
        for kept in (".state", ".config"):   # the session's XDG folders
            self.addCleanup(shutil.rmtree, self.dir + kept, ignore_errors=True)
        if self.master_lines is not None:
            self.write_file("SPELLS.DAT", spell_file(self.master_lines))
        self.app = TmuxSession(BINARY, self.dir, *self.size)
        self.addCleanup(self.app.kill)

    def _callTestMethod(self, method):
        # Any failure shows the screen it happened on, not only failed waits.
        try:
            method()
        except Exception as e:
            if "--- screen ---" not in str(e) and self.app.started:
                print("\n" + framed(self.app.screen_text()))
            raise

    def start(self):
        self.app.start()
        self.app.wait_for("Edit  Options  Window  Help")
        return self.app

    # --- files ------------------------------------------------------------------------------

    def path(self, name):
        return os.path.join(self.dir, name)

    def write_file(self, name, data):
        with open(self.path(name), "wb") as f:
            f.write(data)

    def read_file(self, name, timeout=10.0):
        """The bytes of a file the program writes, once it is there."""
        deadline = time.monotonic() + timeout
        while not os.path.exists(self.path(name)):
            if time.monotonic() > deadline:
                self.fail(f"{name} was not written\n" + framed(self.app.screen_text()))
            time.sleep(0.02)
        self.app.wait_stable()   # the command that writes it has finished
        with open(self.path(name), "rb") as f:
            return f.read()

    # --- screen checks ----------------------------------------------------------------------

    def assertOnScreen(self, text):
        screen = self.app.screen_text()
        if text not in screen:
            self.fail(f"{text!r} is not on screen\n" + framed(screen))

    def assertNotOnScreen(self, text):
        screen = self.app.screen_text()
        if text in screen:
            self.fail(f"{text!r} is on screen\n" + framed(screen))

    def row_of(self, text):
        found = self.app.find(text)
        if found is None:
            self.fail(f"{text!r} is not on screen\n" + framed(self.app.screen_text()))
        return found

    def wait_active_frame_at(self, x, y):
        """Waits for the top left corner of the selected window, whose frame is double."""
        self.app.wait_until(lambda rows: y < len(rows) and rows[y][x:x + 1] == "╔",
                            f"an active frame at {x},{y}")

    def click_text(self, text, offset=0, double=False):
        x, y = self.app.locate(text)
        (self.app.double_click if double else self.app.click)(x + offset, y)

    # --- common steps -----------------------------------------------------------------------

    def menu(self, menu_letter, item_letter):
        """A menu item by keyboard: Alt+letter opens the menu, the letter picks the item."""
        self.app.send_keys(f"M-{menu_letter}")
        self.app.wait_for(MENU_SIGNS[menu_letter])
        if item_letter:
            self.app.send_keys(item_letter)

    def sync(self):
        """Returns once the program has handled every key sent so far.

        Input is handled in order, so once the About box asked for after it
        shows, it is done; a check that something did not happen needs this.
        (Esc in a menu box would leave the menu bar active, eating the next
        click, so the box is closed by picking its item.)"""
        self.menu("h", "a")
        self.app.wait_for("Quillory v1.0")
        self.app.send_keys("Enter")
        self.app.wait_gone("Quillory v1.0")

    def new_book(self, level=None, intelligence=None, specialty=None, common=False):
        """F4, the parameters typed in, Accept; waits for the book window."""
        self.app.send_keys("F4")
        self.app.wait_for("Spell Book Parameters")
        self.fill_book_params(level, intelligence, specialty, common)
        self.app.send_keys("Enter")
        self.app.wait_gone("Spell Book Parameters")
        self.app.wait_for(f"Wizard Level: {level or 1}   Intelligence: {intelligence or 12}"
                          f"   Specialty: {SPECIALTIES[specialty or 0]}")

    def fill_book_params(self, level, intelligence, specialty, common):
        # The dialog opens on the caster level line; Tab walks the controls.
        if level is not None:
            self.type_over(str(level))
        self.app.send_keys("Tab")
        if intelligence is not None:
            self.type_over(str(intelligence))
        self.app.send_keys("Tab")
        for _ in range(specialty or 0):
            self.app.send_keys("Down")
        self.app.send_keys("Tab")
        if common:
            self.app.send_keys("Right")
        self.app.send_keys("Tab")   # on Accept

    def type_over(self, text):
        """Replaces the focused input line's text (it comes selected when tabbed into)."""
        self.app.send_keys("End")
        self.app.send_keys(*["BSpace"] * 4)
        self.app.send_text(text)

    def choose_file(self, title, name):
        """Answers a file dialog by typing a name into its input line."""
        self.app.wait_for(title)
        self.app.send_keys("End")
        self.app.send_keys(*["BSpace"] * 8)
        self.app.send_text(name)
        self.app.send_keys("Enter")
        self.app.wait_gone(title)

    def wait_file_name_typed(self, title, name):
        """Waits for the file dialog titled `title` with `name` in its input line."""
        self.app.wait_for(title)
        self.app.wait_until(
            lambda rows: any("File Name" in row and name in below
                             for row, below in zip(rows, rows[1:])),
            f"{name!r} typed in the file dialog")

    def quit(self):
        """Alt+X; books that were never kept are let go with Yes."""
        self.app.send_keys("M-x")
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline and not self.app.exited():
            # The box may wrap the question before "anyway?".
            screen = self.app.screen_text()
            if "Confirm" in screen and "anyway?" in screen:
                self.app.send_keys("y")
                break
            time.sleep(0.05)
        return self.app.wait_exit()
