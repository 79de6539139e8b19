"""The desktop between runs: quit, start a fresh process, find it again;
--no-restore starts empty and leaves it for the next start."""

import os
import unittest

from e2e_case import E2ECase, LEVEL3


class DesktopKept(E2ECase):

    def desktop_file(self):
        return os.path.join(self.dir + ".state", "quillory", "desktop")

    def move_front_window(self, right, down):
        """Drags the selected window (its frame is double) by its title."""
        x, y = self.row_of("╔═[■]")
        self.app.drag(x + 8, y, x + 8 + right, y + down)
        self.wait_active_frame_at(x + right, y + down)

    def make_scroll(self, counts):
        self.app.send_keys("M-s")
        self.app.wait_for("Scroll Parameters")
        for i, count in enumerate(counts):
            if i:
                self.app.send_keys("Tab")
            self.type_over(str(count))
        self.app.send_keys("Enter")
        self.app.wait_gone("Scroll Parameters")
        self.app.wait_for("Scroll: Generalist 5")

    def screens_round_the_windows(self, count):
        """The screen, then the screen after each F6 (the next window to the front)."""
        screens = [self.app.screen_text()]
        for _ in range(count):
            self.app.send_keys("F6")
            self.sync()
            screens.append(self.app.screen_text())
        return screens

    def quit_and_wait(self):
        self.app.send_keys("M-x")
        self.assertEqual(self.app.wait_exit(), 0)

    def test_two_books_and_a_scroll_come_back_where_they_were(self):
        app = self.start()
        self.new_book()
        self.move_front_window(right=8, down=3)
        self.new_book(level=5)
        # Level 3 shown: from Add Random Spell, Tab reaches the level buttons.
        app.send_keys("Tab", "Down", "Down")
        app.wait_for_all(["Spells Per Day: 1", *LEVEL3])
        self.make_scroll([2, 1, 0])
        self.move_front_window(right=4, down=2)
        # Each window in front once: every one is seen whole in its turn.
        before = self.screens_round_the_windows(3)
        self.assertEqual(before[3], before[0], "F6 three times brings the first back")
        self.quit_and_wait()
        with open(self.desktop_file()) as f:
            kept = f.read()
        self.assertEqual(kept.count("window = book"), 2, kept)
        self.assertEqual(kept.count("window = scroll"), 1, kept)

        # A fresh process reads the desktop file and nothing else of the first.
        app = self.start()
        app.wait_for_all(["Scroll: Generalist 5", "Spell Book: Generalist 5"])
        self.sync()
        after = self.screens_round_the_windows(3)
        for turn, (old, new) in enumerate(zip(before, after)):
            self.assertEqual(new, old, f"the desktop after {turn} presses of F6")
        self.assertIn("(•) 3", "".join(before), "the level-5 book shows level 3")

        # Without a restore the desktop is empty, and the one kept stays.
        self.quit_and_wait()
        with open(self.desktop_file()) as f:
            kept = f.read()
        app.start(["--no-restore"])
        app.wait_for("Options  Window  Help")
        self.sync()
        self.assertNotOnScreen("Spell Book:")
        self.assertNotOnScreen("Scroll:")
        self.quit_and_wait()
        with open(self.desktop_file()) as f:
            self.assertEqual(f.read(), kept)

        app = self.start()
        app.wait_for_all(["Scroll: Generalist 5", "Spell Book: Generalist 5"])
        self.sync()
        self.assertEqual(app.screen_text(), after[3])
        self.quit_and_wait()


if __name__ == "__main__":
    unittest.main()
