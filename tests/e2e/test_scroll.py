"""Make Scroll with counts typed in, the scroll window and its buttons,
Print Scroll to a file."""

import unittest

from e2e_case import E2ECase, MASTER_LINES, LEVEL1, LEVEL3, spell_file

SCROLL_HEADER = "Wizard Level: 5     Specialty: Generalist"


class Scroll(E2ECase):

    def make_scroll(self, counts):
        """A level-5 book (every spell of levels 1 to 3), then Make Scroll."""
        self.new_book(level=5)
        self.app.send_keys("M-s")
        self.app.wait_for_all(["Scroll Parameters", "How many spells from each level",
                               "Level 1", "Level 2", "Level 3"])
        self.assertNotOnScreen("Level 4")    # the book holds no spell of level 4
        for i, count in enumerate(counts):
            if i:
                self.app.send_keys("Tab")
            self.type_over(str(count))
        self.app.send_keys("Enter")
        self.app.wait_gone("Scroll Parameters")
        self.app.wait_for(SCROLL_HEADER)

    def test_counts_typed_in_give_a_scroll_of_that_many_spells_per_level(self):
        app = self.start()
        self.make_scroll([9, 0, 2])   # more than the book holds takes them all
        app.wait_for_all(LEVEL1)
        self.assertNotOnScreen("Intelligence")
        self.assertNotOnScreen("Spells Per Day")
        app.wait_for_all(["Delete Spell", "Add Spell", "Print Scroll", "Validate Scroll",
                          "Del Delete Spell", "Ins Add Spell"])
        self.click_text("( ) 2", offset=1)
        app.wait_for("(•) 2")
        self.sync()
        self.assertNotOnScreen("Ember Coil")
        self.click_text("( ) 3", offset=1)
        app.wait_for_all(LEVEL3)

    def test_print_scroll_by_keyboard_writes_one_spell_per_line(self):
        app = self.start()
        self.make_scroll([9, 0, 2])
        app.send_keys("M-p")
        app.wait_for_all(["Print Options", "(•) 1 column", "(•) Print Book & Page"])
        app.send_keys("Enter")
        self.choose_file("Print To . . .", "scroll.txt")
        self.assertEqual(self.read_file("scroll.txt"), (
            b"Wizard's Scroll   Level: 5   Specialty: Generalist\r\n"
            b"\r\n"
            b"   level 1: Amber Spark [P 12]\r\n"
            b"   level 1: Brass Whistle [T 34]\r\n"
            b"   level 1: Cobweb Veil [P 56]\r\n"
            b"   level 1: Dusk Lantern [G 78]\r\n"
            b"   level 3: Hollow Mirror [P 22]\r\n"
            b"   level 3: Iron Bell [G 101]\r\n"))

    def test_print_scroll_by_mouse_ignores_the_columns_choice(self):
        app = self.start()
        self.make_scroll([0, 1, 0])
        self.click_text("Print Scroll", offset=2)
        app.wait_for("Print Options")
        self.click_text("4 columns", offset=-3)
        self.click_text("No Book & Page", offset=-3)
        app.wait_for_all(["(•) 4 columns", "(•) No Book & Page"])
        self.click_text("Accept", offset=1)
        self.choose_file("Print To . . .", "one.txt")
        report = self.read_file("one.txt").split(b"\r\n")
        self.assertEqual(report[:2], [b"Wizard's Scroll   Level: 5   Specialty: Generalist", b""])
        self.assertIn(report[2], [b"   level 2: " + n.encode() for n in
                                  ("Ember Coil", "Frost Ribbon", "Grave Whisper")])
        self.assertEqual(report[3:], [b""])

    def test_scroll_buttons_edit_the_scroll_and_leave_it_apart_from_its_book(self):
        app = self.start()
        self.make_scroll([9, 9, 9])
        # Closing the book leaves the scroll as it is.
        app.send_keys("F6")
        app.wait_for("Wizard Level: 5   Intelligence: 12")
        app.send_keys("F3")
        app.wait_for("has not been saved, exported or printed")
        app.send_keys("y")
        app.wait_gone("Intelligence: 12")
        app.wait_for_all([SCROLL_HEADER, *LEVEL1])
        # Delete by Del and by Alt+D, add back through Select Spell by Alt+A.
        app.send_keys("DC")
        app.wait_gone("Amber Spark")
        app.send_keys("M-d")
        app.wait_gone("Brass Whistle")
        app.send_keys("M-a")
        app.wait_for("Select Spell")
        self.click_text("Brass Whistle", offset=2, double=True)
        app.wait_gone("Select Spell")
        app.wait_for("Brass Whistle")
        # A spell the caster may not hold: Add Spell asks, Validate Scroll removes it.
        self.click_text("Add Spell", offset=2)
        app.wait_for("Select Spell")
        self.click_text("( ) 4", offset=1)
        self.click_text("Jade Orrery", offset=2, double=True)
        app.wait_for("is not valid for this spellbook")
        app.send_keys("Enter")
        app.wait_gone("is not valid")
        self.click_text("( ) 4", offset=1)
        app.wait_for("Jade Orrery")
        app.send_keys("M-v")
        app.wait_for_all(["Validate removed 1 spell the rules do not allow:", "Jade Orrery"])
        app.send_keys("Enter")
        app.wait_gone("Jade Orrery")
        self.menu("f", "e")
        self.choose_file("Export To . . .", "scroll.dat")
        self.assertEqual(self.read_file("scroll.dat"), spell_file(MASTER_LINES[1:9]))


if __name__ == "__main__":
    unittest.main()
