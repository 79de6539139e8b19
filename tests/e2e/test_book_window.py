"""The spell book window: new books, levels, every button, import and
export, and the window commands (cascade, next, previous, close, drag)."""

import unittest

from e2e_case import E2ECase, MASTER_LINES, LEVEL1, LEVEL2, LEVEL3, spell_file


class NewBook(E2ECase):

    def test_f4_accept_with_defaults_opens_a_level_1_generalist_book(self):
        app = self.start()
        self.new_book()
        app.wait_for_all(["Wizard Level: 1   Intelligence: 12   Specialty: Generalist",
                          "Spells Per Day: 1", *LEVEL1])
        self.assertNotOnScreen("Ember Coil")
        # The spell-window status line, and the window at (1, 1) of the desktop.
        app.wait_for_all(["F3 Close", "Del Delete Spell", "Ins Add Spell", "F4 New"])
        self.assertNotOnScreen("alt-X Exit")
        self.assertEqual(self.row_of("╔═[■]"), (1, 2))

    def test_file_new_spell_book_for_an_illusionist_leaves_out_opposed_spells(self):
        app = self.start()
        self.menu("f", "b")
        app.wait_for("Spell Book Parameters")
        self.fill_book_params(level=None, intelligence=None, specialty=1, common=False)
        app.send_keys("Enter")
        app.wait_for("Specialty: Illusionist")
        # A specialist casts one more spell a day; "i/e" is opposed to illusion.
        # The own school comes first, and the other spells add only while the
        # book holds fewer than they number (two), so one of them joins.
        screen = app.wait_for_all(["Spells Per Day: 2", "Cobweb Veil"])
        self.assertNotIn("Amber Spark", screen)
        self.assertEqual(("Brass Whistle" in screen) + ("Dusk Lantern" in screen), 1)

    def test_common_spells_only_takes_spells_marked_c_in_either_case(self):
        app = self.start()
        self.new_book(common=True)
        app.wait_for_all(["Amber Spark", "Cobweb Veil", "Dusk Lantern"])
        self.assertNotOnScreen("Brass Whistle")

    def test_caster_level_out_of_range_is_refused_and_the_dialog_stays(self):
        app = self.start()
        app.send_keys("F4")
        app.wait_for("Spell Book Parameters")
        self.type_over("30")
        app.send_keys("Enter")
        app.wait_for("Value not in the range 1 to 29")
        app.send_keys("Enter")
        app.wait_gone("Value not in the range")
        self.assertOnScreen("Spell Book Parameters")
        app.send_keys("Escape")
        app.wait_gone("Spell Book Parameters")
        self.assertNotOnScreen("Wizard Level:")


class BookCommands(E2ECase):

    def level_by_keys(self, steps):
        """From the Add Random Spell button, Tab reaches the level buttons."""
        self.app.send_keys("Tab", *["Down"] * steps)

    def test_level_changes_by_arrow_keys_and_clicks_follow_list_and_per_day(self):
        app = self.start()
        self.new_book(level=5)
        app.wait_for_all(["Spells Per Day: 4", *LEVEL1])
        self.level_by_keys(1)
        app.wait_for_all(["Spells Per Day: 2", *LEVEL2])
        self.assertNotOnScreen("Amber Spark")
        app.send_keys("Down")
        app.wait_for_all(["Spells Per Day: 1", *LEVEL3])
        app.send_keys("Down")
        app.wait_for("Spells Per Day: 0")
        app.wait_gone("Hollow Mirror")
        self.click_text("( ) 1", offset=1)
        app.wait_for_all(["(•) 1", "Spells Per Day: 4", *LEVEL1])

    def test_del_key_delete_button_and_a_click_on_it_each_remove_the_focused_spell(self):
        app = self.start()
        self.new_book()
        app.wait_for("Amber Spark")
        app.send_keys("DC")
        app.wait_gone("Amber Spark")
        app.send_keys("M-d")
        app.wait_gone("Brass Whistle")
        self.click_text("Delete Spell", offset=2)
        app.wait_gone("Cobweb Veil")
        self.assertOnScreen("Dusk Lantern")

    def test_add_spell_by_button_key_ins_and_double_click_through_select_spell(self):
        app = self.start()
        self.new_book()
        app.send_keys("DC")
        app.wait_gone("Amber Spark")
        app.send_keys("DC")
        app.wait_gone("Brass Whistle")
        # Alt+A, then Cancel: nothing is added.
        app.send_keys("M-a")
        app.wait_for_all(["Select Spell", "Amber Spark"])
        app.send_keys("Escape")
        app.wait_gone("Select Spell")
        self.sync()
        self.assertNotOnScreen("Amber Spark")
        # Ins, Tab to the list, Enter accepts its focused (first) spell.
        app.send_keys("IC")
        app.wait_for("Select Spell")
        app.send_keys("Tab", "Enter")
        app.wait_gone("Select Spell")
        app.wait_for("Amber Spark")
        # A double click on a spell accepts it.
        app.send_keys("IC")
        app.wait_for("Select Spell")
        self.click_text("Brass Whistle", offset=2, double=True)
        app.wait_gone("Select Spell")
        app.wait_for_all(LEVEL1)

    def test_add_spell_of_a_level_not_castable_asks_and_adds_only_on_ok(self):
        app = self.start()
        self.new_book()
        for answer in ("Escape", "Enter"):
            self.click_text("Add Spell", offset=2)
            app.wait_for("Select Spell")
            self.click_text("( ) 4", offset=1)
            self.click_text("Jade Orrery", offset=2, double=True)
            app.wait_for_all(["The spell you have selected ...", "Jade Orrery",
                              "is not valid for this spellbook",
                              "Do you want to add it anyway?"])
            app.send_keys(answer)
            app.wait_gone("Do you want to add it anyway?")
            self.click_text("( ) 4", offset=1)
            if answer == "Escape":
                app.wait_for("(•) 4")
                self.sync()
                self.assertNotOnScreen("Jade Orrery")
                self.click_text("( ) 1", offset=1)
            else:
                app.wait_for("Jade Orrery")

    def test_add_random_spell_refills_a_level_and_adds_nothing_to_a_full_one(self):
        app = self.start()
        self.new_book()
        app.send_keys("DC")
        app.wait_gone("Amber Spark")
        app.send_keys("M-r")
        app.wait_for("Amber Spark")
        app.send_keys("M-r")   # every level-1 spell of the master list is in the book
        self.sync()
        self.assertNotOnScreen("Warning")
        app.wait_for_all(LEVEL1)

    def test_add_random_spell_beyond_the_castable_levels_warns_and_validate_removes_it(self):
        app = self.start()
        self.new_book()
        self.level_by_keys(3)
        app.wait_for("(•) 4")
        self.click_text("Add Random Spell", offset=2)
        app.wait_for_all(["The spell that has been added ...", "     Jade Orrery",
                          "is not valid for this spellbook"])
        self.assertNotOnScreen("Cancel")   # a notice without buttons: Esc closes it
        app.send_keys("Escape")
        app.wait_gone("The spell that has been added")
        app.wait_for("Jade Orrery")
        app.send_keys("M-v")
        app.wait_for_all(["Validate removed 1 spell the rules do not allow:", "Jade Orrery"])
        app.send_keys("Enter")
        app.wait_gone("Jade Orrery")

    def test_import_adds_only_new_spells_and_validate_then_drops_the_forbidden(self):
        self.write_file("more.dat", spell_file([
            '1,"Amber Spark","X",99,"C","alt"',       # already in the book: skipped
            '1,"Kestrel Ward","T",9,"C","abj"',
            '5,"Lunar Gate","W",77," ","c/s"',        # not castable by a level-1 wizard
        ]))
        app = self.start()
        self.new_book()
        self.menu("f", "i")
        self.choose_file("Import From . . .", "more.dat")
        app.wait_for("Kestrel Ward")
        app.send_keys("M-v")
        app.wait_for_all(["Validate removed 1 spell the rules do not allow:", "Lunar Gate"])
        app.send_keys("Enter")
        app.wait_gone("Validate removed")
        self.menu("f", "e")
        self.choose_file("Export To . . .", "book.dat")
        self.assertEqual(self.read_file("book.dat"), spell_file(
            MASTER_LINES[:4] + ['1,"Kestrel Ward","T",9,"C","abj"']))

    def test_export_writes_the_spell_file_format_and_asks_before_overwriting(self):
        self.write_file("book.dat", b"old contents\r\n")
        app = self.start()
        self.new_book(level=5)
        self.menu("f", "e")
        self.choose_file("Export To . . .", "book.dat")
        app.wait_for_all(["Selected File...", "book.dat", "already Exists! OK to Overwrite ?"])
        # Enter keeps the file: Cancel has the focus, and the file dialog
        # comes back with the name typed.
        app.send_keys("Enter")
        app.wait_gone("already Exists!")
        self.wait_file_name_typed("Export To . . .", "book.dat")
        self.assertEqual(self.read_file("book.dat"), b"old contents\r\n")
        # The same name again, and OK (Alt+K) replaces the file.
        app.send_keys("Enter")
        app.wait_for("already Exists! OK to Overwrite ?")
        app.send_keys("M-k")
        app.wait_gone("already Exists!")
        app.wait_gone("Export To . . .")
        app.wait_stable()
        self.assertEqual(self.read_file("book.dat"), spell_file(MASTER_LINES[:9]))

    def test_export_quotes_text_fields_and_keeps_blank_marks(self):
        app = self.start()
        self.new_book(level=3)
        self.menu("f", "e")
        self.choose_file("Export To . . .", "two.dat")
        # Levels 1 and 2 only; the blank common mark and every quote as written.
        self.assertEqual(self.read_file("two.dat"), (
            b'1,"Amber Spark","P",12,"C","i/e"\r\n'
            b'1,"Brass Whistle","T",34," ","alt"\r\n'
            b'1,"Cobweb Veil","P",56,"C","ill"\r\n'
            b'1,"Dusk Lantern","G",78,"c","div"\r\n'
            b'2,"Ember Coil","P",90,"C","i/e"\r\n'
            b'2,"Frost Ribbon","W",11," ","alt"\r\n'
            b'2,"Grave Whisper","T",5,"C","nec"\r\n'))


class UndoRedo(E2ECase):

    def test_alt_backspace_undoes_a_delete_ctrl_y_redoes_it_and_edit_undo_takes_it_back(self):
        app = self.start()
        self.new_book()
        app.wait_for_all(LEVEL1)
        app.send_keys("DC")  # Del: the highlighted Amber Spark goes
        app.wait_gone("Amber Spark")
        app.send_keys("M-BSpace")  # Esc and DEL, as terminals send Alt+Backspace
        app.wait_for("Amber Spark")
        app.send_keys("C-y")
        app.wait_gone("Amber Spark")
        self.menu("e", "u")
        app.wait_for("Amber Spark")
        # Nothing left to undo: Undo again changes nothing.
        self.menu("e", "u")
        app.send_keys("Escape", "Escape")
        app.wait_gone("Alt+Backspace")
        self.sync()
        self.assertOnScreen("Amber Spark")
        self.assertOnScreen("Brass Whistle")


class FindAndDetails(E2ECase):

    def test_select_spell_marks_the_books_spells_finds_by_slash_and_names_the_spell_below(self):
        app = self.start()
        self.new_book()
        app.wait_for_all(LEVEL1)
        app.send_keys("IC")  # Ins: Select Spell
        app.wait_for("Select Spell")
        app.send_keys("Tab", "/")
        app.wait_for("Find Spell")
        app.send_text("lantern")
        app.send_keys("Enter")
        app.wait_gone("Find Spell")
        # The book holds every level-1 spell: all marked; the found one described.
        app.wait_for_all(["\u221aDusk Lantern", "\u221aAmber Spark",
                          "\u2502 Dusk Lantern, in the book,"])
        app.send_keys("Escape")
        app.wait_gone("Select Spell")


class Windows(E2ECase):

    def two_books(self):
        self.new_book(level=1)
        self.new_book(level=5)

    def frame_at(self, x, y):
        return self.app.screen()[y][x]

    def test_cascade_from_the_menu_offsets_the_older_window_behind_the_newer(self):
        app = self.start()
        self.two_books()
        self.menu("w", "c")
        self.wait_active_frame_at(3, 4)                          # the newer, in front
        self.assertEqual(self.row_of("╔═[■]"), (3, 4))
        self.assertEqual(self.frame_at(1, 2), "┌")                # the older, behind
        self.assertEqual(self.row_of("Wizard Level: 5"), (5, 5))

    def test_f6_and_f5_and_the_window_menu_switch_between_windows(self):
        app = self.start()
        self.two_books()
        self.menu("w", "c")
        self.wait_active_frame_at(3, 4)
        for key in ("F6", "menu-n"):
            self.press(key)
            self.wait_active_frame_at(1, 2)        # the older window came to the front
            self.assertNotEqual(self.frame_at(3, 4), "╔")
            self.assertOnScreen("Wizard Level: 1   Intelligence: 12   Specialty: Generalist ")
            self.press("F5" if key == "F6" else "menu-p")
            self.wait_active_frame_at(3, 4)
            self.assertEqual(self.frame_at(1, 2), "┌")

    def press(self, key):
        if key.startswith("menu-"):
            self.menu("w", key[-1])
        else:
            self.app.send_keys(key)

    def test_close_by_f3_by_the_window_menu_and_by_the_close_icon(self):
        app = self.start()
        # The box wraps the question after "printed."
        question = "Spell Book: Generalist 1 has not been saved, exported or printed."

        def close(how):
            if how == "F3":
                app.send_keys("F3")
            elif how == "menu":
                self.menu("w", "s")
            else:
                self.click_text("[■]", offset=1)

        def close_and_answer(how, answer):
            # By mouse the answer is clicked, else typed by its letter.
            close(how)
            app.wait_for(question)
            if how == "icon":
                self.click_text(answer, offset=1)
            else:
                app.send_keys(answer[0].lower())

        for how in ("F3", "menu", "icon"):
            self.new_book()
            # A new book was never kept: No keeps it open, Yes closes it.
            close_and_answer(how, "No")
            app.wait_gone(question)
            self.assertOnScreen("Wizard Level:")
            close_and_answer(how, "Yes")
            app.wait_gone("Wizard Level:")
            app.wait_for("alt-X Exit")

        # Exported after its last change, a book closes without a question.
        self.new_book()
        self.menu("f", "e")
        self.choose_file("Export To . . .", "kept.dat")
        close("F3")
        app.wait_gone("Wizard Level:")
        self.assertNotOnScreen("Close it anyway?")
        self.assertTrue(self.read_file("kept.dat"))

    def test_alt_x_asks_once_for_every_book_not_kept(self):
        # Only where the desktop is not kept: a kept one brings the books back.
        app = self.app
        app.start(["--no-restore"])
        app.wait_for("Options  Window  Help")
        self.new_book()
        self.new_book()
        app.send_keys("M-x")
        app.wait_for("Spell Book: Generalist 1 and Spell Book: Generalist 1 have not been")
        app.send_keys("n")
        app.wait_gone("Quit anyway?")
        self.assertFalse(app.exited())
        app.send_keys("M-x")
        app.wait_for("Quit anyway?")
        self.click_text("Yes", offset=1)
        self.assertEqual(app.wait_exit(), 0)

    def test_dragging_the_title_moves_the_window(self):
        app = self.start()
        self.new_book()
        x, y = self.row_of(" Spell Book: ")
        app.drag(x + 3, y, x + 8, y + 4)
        self.wait_active_frame_at(6, 6)
        self.assertEqual(self.row_of("╔═[■]"), (6, 6))
        self.assertEqual(self.row_of("Wizard Level: 1"), (8, 7))


if __name__ == "__main__":
    unittest.main()
