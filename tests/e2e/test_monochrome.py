"""Focus and selection stay visible whatever the terminal can show: on a
terminal without colours (vt100, xterm-mono) the focused or selected cell
carries another attribute (reverse, bold, underline) than its unfocused
neighbour, and on colour terminals it differs from it as well."""

import subprocess
import unittest

from e2e_case import E2ECase, LEVEL1
from tmux_session import attribute_grid

# What tmux reports for the terminal's own colours: not an attribute.
PLAIN_COLOURS = ("fg=39", "bg=49")


def style(state):
    """The attributes of one cell, from attribute_grid's state string."""
    return frozenset(p for p in state.split(",") if p and p not in PLAIN_COLOURS)


def terminfo_knows(term):
    return subprocess.run(["infocmp", term], capture_output=True).returncode == 0


class FocusChecks:
    """The checks, run once per terminal type by the classes below."""

    term = None
    monochrome = False

    def setUp(self):
        super().setUp()
        if not terminfo_knows(self.term):
            self.skipTest(f"no terminfo entry for {self.term}")
        self.app.env["TERM"] = self.term

    # --- reading cells ----------------------------------------------------------------------

    def styles(self):
        """Every cell's attributes; the screen is settled first."""
        self.app.wait_stable()
        grid = attribute_grid(self.app.screen_with_attributes())
        if self.monochrome:
            coloured = {p for row in grid for cell in row for p in style(cell)
                        if p.startswith(("fg=", "bg="))}
            self.assertEqual(coloured, set(), "colours on a terminal without them")
        else:
            self.assertNoThemeColourOnOurs(grid)
        return grid

    def assertNoThemeColourOnOurs(self, grid):
        """No character in the terminal's own foreground on a background of ours, or
        in a colour of ours on the terminal's own background: on a light or dark
        theme either could vanish."""
        for y, row in enumerate(self.app.screen()):
            for x, ch in enumerate(row[:len(grid[y])]):
                kinds = {p.split("=")[0] for p in style(grid[y][x])} & {"fg", "bg"}
                if ch != " " and len(kinds) == 1:
                    self.fail(f"{ch!r} at {x},{y} has only its {kinds.pop()} set\n"
                              + self.app.screen_text())

    def cell(self, text, offset=0, nth=0):
        """(x, y) of a character of the nth place the text stands on screen."""
        places = [(row.find(text), y) for y, row in enumerate(self.app.screen()) if text in row]
        if len(places) <= nth:
            self.fail(f"{text!r} is not on screen {nth + 1} times\n" + self.app.screen_text())
        x, y = places[nth]
        return x + offset, y

    def assertStandsOut(self, what, marked, neighbour):
        """The marked cell's attributes differ from the neighbour's, both given as (x, y);
        without colours that can only be reverse, bold or underline."""
        grid = self.styles()
        mine, theirs = style(grid[marked[1]][marked[0]]), style(grid[neighbour[1]][neighbour[0]])
        self.assertNotEqual(mine, theirs, f"{what}: {sorted(mine)} beside {sorted(theirs)}\n"
                            + self.app.screen_text())

    # --- the checks -------------------------------------------------------------------------

    def test_menu_bar_and_menu_box_show_the_selected_item(self):
        app = self.start()
        app.send_keys("M-f")
        app.wait_for("Dos Shell")
        # Letters that are not hot keys, which have a colour of their own.
        self.assertStandsOut("selected menu title", self.cell("File", 1), self.cell("Options", 1))
        self.assertStandsOut("selected menu item", self.cell("New Spell Book", 1),
                             self.cell("Import Spells", 1))
        app.send_keys("Down")
        app.wait_stable()
        self.assertStandsOut("selected menu item after Down", self.cell("Open Book...", 1),
                             self.cell("New Spell Book", 1))

    def test_dialog_shows_selected_input_text_default_button_and_focused_controls(self):
        app = self.start()
        app.send_keys("F4")
        app.wait_for("Spell Book Parameters")
        level = self.cell("(1-29):", len("(1-29):  "))    # the input line's "1", selected
        self.assertEqual(app.screen()[level[1]][level[0]], "1")
        self.assertStandsOut("selected input text", level, (level[0] + 2, level[1]))
        self.assertStandsOut("default button", self.cell("Accept", 2), self.cell("Cancel", 2))
        app.send_keys("Tab", "Tab")                       # the specialist radio buttons
        self.assertStandsOut("focused radio item", self.cell("Generalist", 1),
                             self.cell("Illusionist", 1))
        app.send_keys("Tab", "Tab")                       # the Accept button
        self.assertStandsOut("focused button", self.cell("Accept", 2), self.cell("Cancel", 2))

    def test_book_window_shows_focused_button_radio_item_list_item_and_active_frame(self):
        app = self.start()
        self.new_book()
        app.wait_for_all(LEVEL1)
        # A new book window has its focus on the last button.
        self.assertStandsOut("focused button", self.cell("Add Random Spell", 2),
                             self.cell("Add Spell", 2))
        app.send_keys("Tab")                              # the level buttons
        self.assertStandsOut("focused level", self.cell("(•) 1", 1), self.cell("( ) 2", 1))
        app.send_keys("Tab")                              # the spell list
        self.assertStandsOut("focused spell", self.cell(LEVEL1[0], 1), self.cell(LEVEL1[1], 1))

        self.new_book(level=3)
        self.menu("w", "c")                               # cascade: both frames in sight
        app.wait_until(lambda rows: sum(" Spell Book: " in r for r in rows) == 2, "two frames")
        self.assertStandsOut("active frame", self.cell(" Spell Book: ", 1, nth=1),
                             self.cell(" Spell Book: ", 1, nth=0))


class Vt100(FocusChecks, E2ECase):
    term = "vt100"
    monochrome = True


class XtermMono(FocusChecks, E2ECase):
    term = "xterm-mono"
    monochrome = True


class EightColours(FocusChecks, E2ECase):
    term = "xterm"


class ManyColours(FocusChecks, E2ECase):
    term = "xterm-256color"


class NoColour(FocusChecks, E2ECase):
    """NO_COLOR set on a terminal of 256 colours: no colour at all."""
    term = "xterm-256color"
    monochrome = True

    def setUp(self):
        super().setUp()
        self.app.env["NO_COLOR"] = "1"


if __name__ == "__main__":
    unittest.main()
