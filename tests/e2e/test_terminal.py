"""What only a real terminal shows: the shell command, screen modes,
colours, resizing, a tiny terminal, and bytes from files on screen."""

import unittest

from e2e_case import E2ECase, LEVEL1, framed


class Shell(E2ECase):

    def test_dos_shell_leaves_the_screen_runs_a_shell_and_exit_redraws_the_desktop(self):
        app = self.start()
        self.new_book()
        self.menu("f", "d")
        app.wait_for("Type exit to return to Quillory...")
        self.assertEqual(app.pane_flags("alternate_on", "mouse_any_flag"), ["0", "0"])
        app.send_text("echo in-the-shell-$((6*7)); pwd")
        app.send_keys("Enter")
        app.wait_for("in-the-shell-42")
        app.wait_for(self.dir.rstrip("/").rsplit("/", 1)[-1])
        app.send_text("exit")
        app.send_keys("Enter")
        app.wait_for_all(["File  Edit  Options  Window  Help", "Wizard Level: 1", *LEVEL1])
        self.assertNotOnScreen("in-the-shell-42")
        self.assertEqual(app.pane_flags("alternate_on", "mouse_any_flag"), ["1", "1"])
        self.assertEqual(self.quit(), 0)

    def test_a_shell_that_cannot_start_says_why_and_enter_comes_back(self):
        self.app.env["SHELL"] = "/no/such/shell"
        app = self.start()
        self.menu("f", "d")
        app.wait_for("Cannot run /no/such/shell: No such file or directory")
        app.wait_for("Press Enter to return to Quillory...")
        app.send_keys("Enter")
        app.wait_for("File  Edit  Options  Window  Help")
        self.assertEqual(self.quit(), 0)

    def test_a_shell_named_with_control_bytes_is_shown_escaped(self):
        self.app.env["SHELL"] = "/no/such/\x1b]2;pwned\x07shell"
        app = self.start()
        self.menu("f", "d")
        app.wait_for(r"Cannot run /no/such/\x1b]2;pwned\x07shell: No such file or directory")
        app.send_keys("Enter")
        app.wait_for("File  Edit  Options  Window  Help")
        self.assertEqual(self.quit(), 0)


# What a VT100 draws for the letters of its line-drawing set.
ACS_GLYPHS = dict(zip("`afgjklmnqtuvwx~0+,-.", "◆▒°±┘┐┌└┼─├┤┴┬│·█→←↑↓"))


def drawn_screen(captured):
    """The rows of capture-pane -e as the terminal shows them: letters drawn
    in the line-drawing set become their glyphs."""
    rows, acs = [], False   # the shift state runs on from row to row
    for line in captured.split("\n"):
        row, pos = [], 0
        while pos < len(line):
            if line[pos] in "\x0e\x0f":   # tmux shifts to the line-drawing set and back
                acs = line[pos] == "\x0e"
                pos += 1
            elif line.startswith("\x1b(0", pos) or line.startswith("\x1b(B", pos):
                acs = line[pos + 2] == "0"
                pos += 3
            elif line[pos] == "\x1b":
                end = pos + 1
                while end < len(line) and not line[end].isalpha():
                    end += 1
                pos = end + 1
            else:
                row.append(ACS_GLYPHS.get(line[pos], line[pos]) if acs else line[pos])
                pos += 1
        rows.append("".join(row))
    return "\n".join(rows)


class CLocale(E2ECase):
    """The C locale on an xterm: what the locale cannot show comes from the
    line-drawing set, and where that has no block (xterm's has none) the
    checkerboard or a blank stands in, never curses' '#'."""

    def setUp(self):
        super().setUp()
        self.app.env.update({"TERM": "xterm", "LANG": "C", "LC_ALL": "C"})

    def test_shadows_close_icon_and_scroll_thumb_draw_without_hashes(self):
        app = self.start()
        self.new_book()
        app.wait_for_all(["Add Random Spell", *LEVEL1])
        app.wait_stable()
        screen = drawn_screen(app.screen_with_attributes())
        print("\nA book window under LANG=C, TERM=xterm:\n" + framed(screen))
        self.assertNotIn("#", screen)
        self.assertRegex(screen, r"┌─\[ \]─+ Spell Book: Generalist 1 ─")       # the close icon
        self.assertIn("Add Spell  ▒", screen)                      # a button's shadow
        self.assertIn("▒▒▒▒▒▒▒▒▒▒▒▒▒", screen)                     # and the row under it
        # The scroll bar: its arrow, then the thumb as a blank on the checkerboard.
        rows = screen.split("\n")
        x, y = next((row.index("^"), y) for y, row in enumerate(rows) if "^" in row)
        self.assertEqual([rows[y + 1][x], rows[y + 2][x]], [" ", "▒"], framed(screen))
        app.send_keys("M-f")
        app.wait_for("Dos Shell")
        app.wait_stable()
        screen = drawn_screen(app.screen_with_attributes())
        print("\nThe File menu over it:\n" + framed(screen))
        self.assertNotIn("#", screen)
        app.send_keys("Escape")
        self.assertEqual(self.quit(), 0)


class ScreenModes(E2ECase):
    size = (80, 30)

    def status_row(self):
        return self.row_of("F3 Close")[1]

    def test_toggle_video_limits_the_program_to_25_rows_and_back(self):
        app = self.start()
        self.new_book()
        self.assertEqual(self.status_row(), 29)   # more than 25 rows: the whole height
        for expected in (24, 29):
            self.menu("o", "t")
            app.wait_until(lambda rows, e=expected: "F3 Close" in rows[e],
                           f"the status line on row {expected}")
            app.wait_stable()
            self.assertEqual(self.status_row(), expected)
            self.assertEqual(self.row_of("╔═[■]"), (1, 2))   # cascaded from (1, 1)
        self.assertEqual(app.screen()[26].strip(" ░"), "")


class Colors(E2ECase):
    DESKTOP_CELL = (78, 23)

    def open_colors_on_desktop_foreground(self):
        self.menu("o", "c")
        self.app.wait_for_all(["Colors", "Desktop", "Foreground", "Background"])
        # Group list, item list, then the foreground selector; Right picks the next colour.
        self.app.send_keys("Tab", "Tab", "Right")

    def test_change_colors_cancel_keeps_colours_but_cascades_accept_recolours(self):
        app = self.start()
        before = app.attributes_at(*self.DESKTOP_CELL)
        self.new_book()
        x, y = self.row_of(" Spell Book: ")
        app.drag(x + 3, y, x + 13, y + 3)
        app.wait_until(lambda rows: rows[5].startswith("░" * 11 + "╔"), "the moved window")

        self.open_colors_on_desktop_foreground()
        app.send_keys("Escape")
        app.wait_gone("Foreground")
        app.wait_until(lambda rows: rows[2].startswith("░╔═[■]"), "the window cascaded to 1,1")
        self.assertEqual(app.attributes_at(*self.DESKTOP_CELL), before)

        self.open_colors_on_desktop_foreground()
        app.send_keys("Enter")
        app.wait_gone("Foreground")
        self.sync()
        after = app.attributes_at(*self.DESKTOP_CELL)
        self.assertNotEqual(after, before)
        self.assertEqual(after.split(",")[0], before.split(",")[0])   # background kept
        self.assertEqual(app.attributes_at(0, 3), after)   # the whole desktop took it


class Resize(E2ECase):
    NOTICE = "Quillory needs at least 69×24 (this terminal is {}×{})"

    def test_below_the_dialogs_size_one_line_shows_and_the_screen_comes_back_as_it_was(self):
        app = self.app
        self.start()
        self.new_book(level=5)
        app.send_keys("M-s")
        app.wait_for("Scroll Parameters")
        app.send_keys("Enter")
        app.wait_for("Wizard Level: 5     Specialty")
        app.send_keys("M-p")
        app.wait_for("Print Options")
        before = app.screen()
        app.resize(60, 12)
        notice = self.NOTICE.format(60, 12)
        app.wait_until(lambda rows: len(rows) == 12 and rows[5].strip() == notice and
                       not any(r.strip() for i, r in enumerate(rows) if i != 5),
                       "the one-line notice alone")
        self.assertEqual(app.screen()[5].index("Q"), (60 - len(notice)) // 2)   # centred
        app.send_keys("Escape", "Tab", "Enter", "M-x")   # nothing acts unseen
        app.resize(68, 40)
        app.wait_for(self.NOTICE.format(68, 40))
        app.resize(80, 25)
        app.wait_until(lambda rows: rows == before, "the screen as it was before the shrink")
        app.send_keys("Escape")            # the dialog still answers
        app.wait_gone("Print Options")
        app.wait_for_all(["File  Edit  Options  Window  Help", "Wizard Level: 5     Specialty",
                          "Validate Scroll", "Del Delete Spell"])
        app.send_keys("F6")
        app.wait_for("Wizard Level: 5   Intelligence: 12")
        self.menu("h", "a")
        app.wait_for("Quillory v1.0")
        app.send_keys("Enter")
        app.wait_gone("Quillory v1.0")
        self.assertEqual(self.quit(), 0)

    def test_a_dialog_that_no_longer_fits_moves_so_its_buttons_stay_in_view(self):
        app = self.app
        self.start()
        self.new_book()
        app.send_keys("M-a")
        app.wait_until(lambda rows: rows[2][1:6] == "╔═[■]",
                       "Select Spell one in from the desktop's corner")
        app.resize(69, 24)               # the smallest screen the program takes
        app.wait_until(lambda rows: len(rows) == 24 and rows[1].startswith("╔═[■]") and
                       "Accept" in rows[20] and "Cancel" in rows[20],
                       "Select Spell moved into the corner with its buttons in view")
        app.send_keys("Escape")
        app.wait_gone("Select Spell")
        app.resize(80, 25)
        app.wait_until(lambda rows: len(rows) == 25 and "F3 Close" in rows[24],
                       "the 80x25 screen")
        self.assertEqual(self.quit(), 0)


class TinyTerminal(E2ECase):
    size = (20, 5)

    def test_a_20x5_terminal_waits_for_room_then_runs_and_quits_cleanly(self):
        app = self.app.start()
        app.wait_for("Quillory needs at")   # the notice, its words wrapped
        app.send_keys("F4", "Enter")         # dropped: nothing opens unseen
        app.resize(80, 25)
        app.wait_for("File  Edit  Options")
        app.wait_for("F4 New")
        self.assertNotIn("Spell Book Parameters", app.screen_text())
        self.assertNotIn("Wizard Level", app.screen_text())
        app.send_keys("F4")
        app.wait_for("Spell Book Parameters")
        app.send_keys("Enter")
        app.wait_for("Wizard Level: 1")
        app.send_keys("F3")
        app.send_keys("y")   # yes, close the new book
        app.wait_for("F4 New  F3 Close")
        self.assertEqual(self.quit(), 0)
        self.assertEqual(app.pane_flags("alternate_on", "mouse_any_flag"), ["0", "0"])


class BytesOnScreen(E2ECase):
    master_lines = [
        '1,"Glass\x1b[31mRed","P",1,"C","ill"',
        '1,"Frühling Ward","P",2,"C","alt"',
        '1,"Bell\x07Rope","P",3,"C","alt"',
    ]

    def test_control_bytes_show_as_glyphs_and_utf8_as_its_characters(self):
        app = self.start()
        self.new_book()
        app.wait_for_all(["Glass←[31mRed", "Frühling Ward", "Bell•Rope"])
        x, y = self.row_of("Glass←[31mRed")
        self.assertEqual(app.attributes_at(x, y), app.attributes_at(x + 10, y))  # no red
        self.menu("f", "e")
        self.choose_file("Export To . . .", "same.dat")
        exported = self.read_file("same.dat")
        self.assertIn('"Glass\x1b[31mRed"'.encode(), exported)
        self.assertIn('"Frühling Ward"'.encode(), exported)


if __name__ == "__main__":
    unittest.main()
