"""Print Book through the Print Options dialog and the file dialog: the
report bytes in one and four columns, the overwrite question, cancelling,
and a printer port."""

import os
import unittest

from e2e_case import E2ECase

HEADER = b"       Wizard's Spell Book   level: 5   intelligence: 12\r\n\r\n"


def lines(*texts):
    return b"".join(t.encode() + b"\r\n" for t in texts)


class PrintBook(E2ECase):

    def open_print_options(self):
        self.new_book(level=5)
        self.app.send_keys("M-p")
        self.app.wait_for_all(["Print Options", "(•) To File", "(•) 2 columns",
                               "(•) Print Book & Page"])

    def test_print_book_in_one_column_with_references_writes_the_report(self):
        app = self.start()
        self.open_print_options()
        app.send_keys("Tab", "Up")          # the columns group, one up to "1 column"
        app.wait_for("(•) 1 column")
        app.send_keys("Enter")              # Accept is the default button
        self.choose_file("Print To . . .", "book.txt")
        self.assertEqual(self.read_file("book.txt"), HEADER + lines(
            "   level: 1     number per day: 4",
            "Amber Spark [P 12]", "Brass Whistle [T 34]", "Cobweb Veil [P 56]",
            "Dusk Lantern [G 78]", "",
            "   level: 2     number per day: 2",
            "Ember Coil [P 90]", "Frost Ribbon [W 11]", "Grave Whisper [T 5]", "",
            "   level: 3     number per day: 1",
            "Hollow Mirror [P 22]", "Iron Bell [G 101]", ""))

    def test_print_book_in_four_columns_without_references_chosen_by_mouse(self):
        app = self.start()
        self.open_print_options()
        self.click_text("4 columns", offset=-3)
        self.click_text("No Book & Page", offset=-3)
        app.wait_for_all(["(•) 4 columns", "(•) No Book & Page"])
        self.click_text("Accept", offset=1)
        self.choose_file("Print To . . .", "wide.txt")
        # Every cell but the last of a row is padded to 45 characters; a row
        # ends at its first empty cell.
        self.assertEqual(self.read_file("wide.txt"), HEADER + lines(
            "   level: 1     number per day: 4",
            "Amber Spark" + " " * 34 + "Brass Whistle" + " " * 32
            + "Cobweb Veil" + " " * 34 + "Dusk Lantern", "",
            "   level: 2     number per day: 2",
            "Ember Coil" + " " * 35 + "Frost Ribbon" + " " * 33 + "Grave Whisper" + " " * 32, "",
            "   level: 3     number per day: 1",
            "Hollow Mirror" + " " * 32 + "Iron Bell" + " " * 36, ""))

    def test_printing_over_an_existing_file_asks_first(self):
        self.write_file("book.txt", b"keep me\r\n")
        app = self.start()
        self.new_book(level=5)
        # Enter keeps the file and goes back to Print To with the name
        # typed, where Escape gives up; OK (Alt+K) replaces it.
        for answer in ("Enter", "M-k"):
            app.send_keys("M-p")
            app.wait_for("Print Options")
            app.send_keys("Enter")
            self.choose_file("Print To . . .", "book.txt")
            app.wait_for_all(["Selected File...", "already Exists! OK to Overwrite ?"])
            app.send_keys(answer)
            app.wait_gone("already Exists!")
            if answer == "Enter":
                self.wait_file_name_typed("Print To . . .", "book.txt")
                app.send_keys("Escape")
                app.wait_gone("Print To . . .")
                app.wait_stable()
                self.assertEqual(self.read_file("book.txt"), b"keep me\r\n")
        app.wait_gone("Print To . . .")
        self.assertTrue(self.read_file("book.txt").startswith(HEADER))

    def test_cancelling_print_options_or_the_file_dialog_prints_nothing(self):
        app = self.start()
        self.open_print_options()
        app.send_keys("Escape")
        app.wait_gone("Print Options")
        self.assertNotOnScreen("Print To")
        app.send_keys("M-p")
        app.wait_for("Print Options")
        app.send_keys("Enter")
        app.wait_for("Print To . . .")
        app.send_keys("Escape")
        app.wait_gone("Print To . . .")
        self.assertEqual(sorted(os.listdir(self.dir)), ["SPELLS.DAT"])

    @unittest.skipIf(os.path.exists("/dev/lp0"), "this machine has a parallel port")
    def test_a_printer_port_needs_no_file_dialog_and_a_missing_port_is_reported(self):
        app = self.start()
        self.open_print_options()
        app.send_keys("Down")                # "LPT 1", the parallel port /dev/lp0
        app.wait_for("(•) LPT 1")
        app.send_keys("Enter")
        app.wait_gone("Print Options")
        # What was tried: the device, then a print queue (the tests reach no print system).
        app.wait_for_all(["Could not print to", "LPT1", "no /dev/lp0", "no print queue"])
        self.assertNotOnScreen("Print To")
        app.send_keys("Enter")
        app.wait_gone("Could not print to")
        self.assertEqual(sorted(os.listdir(self.dir)), ["SPELLS.DAT"])
        self.assertOnScreen("Wizard Level: 5")   # and the program goes on


if __name__ == "__main__":
    unittest.main()
