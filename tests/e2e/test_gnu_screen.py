"""Keys inside GNU screen: a lone Esc and Alt with a letter each arrive as
the user pressed them."""

import shutil
import unittest

from e2e_case import E2ECase
from screen_session import GnuScreenSession

PARAMETERS = "Spell Book Parameters"


@unittest.skipIf(shutil.which("screen") is None, "GNU screen is not installed")
class InsideGnuScreen(E2ECase):

    def setUp(self):
        super().setUp()
        self.app = GnuScreenSession(self.app.binary, self.dir, *self.size)
        self.addCleanup(self.app.kill)

    def test_one_esc_closes_a_dialog(self):
        app = self.start()
        app.send_keys("F4")
        app.wait_for(PARAMETERS)
        app.wait_stable()
        app.send_keys("Escape")
        # Screen passes a lone Esc on after its maptimeout (300 ms); a held
        # Esc would wait for the next key and never close the dialog.
        app.wait_gone(PARAMETERS, timeout=3)
        self.assertEqual(app.pane_flags("mouse_any_flag"), ["0"])

    def test_alt_f_opens_the_file_menu_and_esc_then_alt_x_quits(self):
        app = self.start()
        app.send_keys("M-f")
        app.wait_for("Dos Shell")
        app.send_keys("Escape")
        app.wait_gone("Dos Shell", timeout=3)
        app.send_keys("M-x")
        self.assertEqual(app.wait_exit(), 0)

    def test_quillory_mouse_on_keeps_the_mouse_inside_screen(self):
        self.app.env["QUILLORY_MOUSE"] = "on"
        app = self.start()
        app.wait_for("F4 New")
        app.wait_stable()
        self.assertEqual(app.pane_flags("mouse_any_flag"), ["1"])
        app.send_keys("M-x")
        self.assertEqual(app.wait_exit(), 0)


if __name__ == "__main__":
    unittest.main()
