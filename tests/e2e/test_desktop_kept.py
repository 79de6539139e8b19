"""The desktop between runs: quit, start a fresh process, find it again;
--no-restore starts empty and leaves it for the next start."""

import os
import unittest

from e2e_case import E2ECase


class DesktopKept(E2ECase):

    def desktop_file(self):
        return os.path.join(self.dir + ".state", "quillory", "desktop")

    def test_two_books_come_back_where_they_were(self):
        app = self.start()
        self.new_book()
        self.new_book(level=3)
        # Ctrl+F5 and the arrows move the front window; Enter ends the move.
        app.send_keys("C-F5")
        for _ in range(6):
            app.send_keys("Right")
        app.send_keys("Down", "Down", "Enter")
        self.sync()
        before = app.screen_text()
        app.send_keys("M-x")
        self.assertEqual(app.wait_exit(), 0)
        self.assertTrue(os.path.exists(self.desktop_file()))

        app = self.start()
        app.wait_for("Spell Book: Generalist 3")
        app.wait_for("Spell Book: Generalist 1")
        self.sync()
        self.assertEqual(app.screen_text(), before)

        app.send_keys("M-x")
        self.assertEqual(app.wait_exit(), 0)
        app.start(["--no-restore"])
        app.wait_for("Options  Window  Help")
        self.sync()
        self.assertNotOnScreen("Spell Book:")
        app.send_keys("M-x")
        self.assertEqual(app.wait_exit(), 0)

        app = self.start()
        app.wait_for("Spell Book: Generalist 3")
        self.quit()


if __name__ == "__main__":
    unittest.main()
