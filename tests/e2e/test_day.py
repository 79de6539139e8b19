"""The memorised day: the day window of a book, driven from the keyboard,
and its entries and cast marks kept across a restart."""

import re
import unittest

from e2e_case import E2ECase


class MemorisedDay(E2ECase):

    def memorise(self, index):
        """Ins opens the book's spells of the level; Tab to the list, down, Enter."""
        app = self.app
        app.send_keys("IC")
        app.wait_for("Memorise Spell")
        app.send_keys("Tab", *["Down"] * index, "Enter")
        app.wait_gone("Memorise Spell")

    @staticmethod
    def entry_rows(screen):
        """The rows of the day's list: its entries with their marks."""
        return [m.group(0).rstrip() for row in screen.split("\n") if "Memorised (" not in row
                for m in [re.search(r"\[[x ]\] [^▲▼■▒▓║]*", row)] if m]

    def test_memorise_cast_quit_start_again_and_rest(self):
        app = self.start()
        # A level-5 Illusionist has four places at level 1 and a fifth for
        # illusions; the book's level 1 holds Cobweb Veil and one other.
        self.new_book(level=5, specialty=1)
        app.send_keys("F8")
        app.wait_for_all(["Memorised: Spell Book: Illusionist 5", "0 of 5 memorised, 0 cast",
                          "Ins Memorise"])
        for index in (0, 1, 0, 1):
            self.memorise(index)
        app.wait_for("4 of 5 memorised, 0 cast")
        # Space casts the focused entry (the last memorised), Up and Space another.
        app.send_keys("Space", "Up", "Space")
        screen = app.wait_for("4 of 5 memorised, 2 cast")
        marks = self.entry_rows(screen)
        self.assertEqual([("[x]" in row) for row in marks], [False, False, True, True])
        self.assertEqual(screen.count("[ ]"), 2)

        app.send_keys("M-x")
        self.assertEqual(app.wait_exit(), 0)
        app = self.start()
        screen = app.wait_for_all(["Memorised: Spell Book: Illusionist 5",
                                   "4 of 5 memorised, 2 cast"])
        # The same entries with the same marks, row for row.
        self.assertEqual(self.entry_rows(screen), marks)
        app.send_keys("M-s")   # Rest
        screen = app.wait_for("4 of 5 memorised, 0 cast")
        self.assertEqual([row.replace("[ ]", "[x]") for row in self.entry_rows(screen)],
                         [row.replace("[ ]", "[x]") for row in marks])
        self.assertEqual([("[x]" in row) for row in self.entry_rows(screen)], [False] * 4)
        self.quit()


if __name__ == "__main__":
    unittest.main()
