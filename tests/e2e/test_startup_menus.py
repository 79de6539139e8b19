"""Start-up with and without a master list, the menus, the status line,
About, Change Dir, the informative boxes and quitting."""

import os
import unittest

from e2e_case import E2ECase, MASTER_LINES, LEVEL1, spell_file


class StartWithMasterList(E2ECase):

    def test_start_shows_desktop_menu_bar_and_status_line_without_a_dialog(self):
        app = self.start()
        app.wait_for_all(["File  Options  Window  Help", "F4 New", "F3 Close", "alt-X Exit"])
        self.sync()
        self.assertNotOnScreen("Select Master List File")
        self.assertNotOnScreen("Working....")
        self.assertEqual(app.pane_flags("alternate_on", "mouse_any_flag"), ["1", "1"])

    def test_alt_x_with_a_book_open_quits_with_code_0_and_restores_the_terminal(self):
        self.start()
        self.new_book()
        self.assertEqual(self.quit(), 0)
        self.assertEqual(self.app.pane_flags("alternate_on", "mouse_any_flag"), ["0", "0"])

    def test_file_exit_application_by_keyboard_quits(self):
        self.start()
        # "~E~xport Spells" comes first with the same letter: the last item is one Up away.
        self.menu("f", "")
        self.app.send_keys("Up", "Enter")
        self.assertEqual(self.app.wait_exit(), 0)

    def test_clicking_the_exit_item_of_the_status_line_quits(self):
        self.start()
        self.click_text("alt-X Exit", offset=2)
        self.assertEqual(self.app.wait_exit(), 0)

    def test_help_about_by_keyboard_shows_the_version_and_ok_closes_it(self):
        app = self.start()
        self.menu("h", "a")
        app.wait_for_all(["Information", "Quillory v1.0", "Created June 1993"])
        app.send_keys("Enter")
        app.wait_gone("Quillory v1.0")

    def test_menus_by_mouse_open_about_and_its_ok_button_closes_it(self):
        app = self.start()
        self.click_text("Help")
        self.click_text("About...")
        app.wait_for("Quillory v1.0")
        self.click_text("OK", offset=1)
        app.wait_gone("Quillory v1.0")

    def test_window_menu_greys_next_previous_close_until_a_window_is_open(self):
        app = self.start()

        def looks(item):
            self.menu("w", "")  # open only
            x, y = self.row_of(item)
            attrs = app.attributes_at(x + 1, y)
            app.send_keys("Escape")
            app.wait_gone("Cascade")
            return attrs

        items = ("Next", "Previous", "Close")
        greyed = {item: looks(item) for item in items}
        self.new_book()
        for item in items:
            self.assertNotEqual(looks(item), greyed[item], f"{item} still looks greyed")
        self.assertEqual(len({looks(item) for item in items}), 1)

    def test_import_and_export_with_no_window_inform_the_user(self):
        app = self.start()
        self.menu("f", "i")
        app.wait_for("No spell book available to import into")
        app.send_keys("Enter")
        app.wait_gone("No spell book available")
        self.menu("f", "e")
        app.wait_for("No spell book available to export")
        app.send_keys("Enter")
        app.wait_gone("No spell book available")

    def test_change_dir_makes_relative_file_names_land_in_the_new_directory(self):
        os.mkdir(self.path("books"))
        app = self.start()
        self.menu("f", "c")
        app.wait_for("Change Directory")
        app.send_text("books")
        app.send_keys("Enter")
        app.wait_gone("Change Directory")
        self.new_book()
        self.menu("f", "e")
        self.choose_file("Export To . . .", "kept.dat")
        data = self.read_file(os.path.join("books", "kept.dat"))
        self.assertEqual(data, spell_file(MASTER_LINES[:4]))

    def test_get_master_list_replaces_the_list_new_books_draw_from(self):
        self.write_file("other.dat", spell_file(['1,"Quartz Lullaby","P",3,"C","ill"']))
        app = self.start()
        self.menu("o", "m")
        self.choose_file("Select Master List File", "other.dat")
        self.new_book()
        app.wait_for("Quartz Lullaby")
        self.assertNotOnScreen("Amber Spark")

    def test_book_files_named_on_the_command_line_open_and_one_that_is_no_book_says_why(self):
        header = ['0,"Quillory book",1', "0,kind,book", "0,caster level,5", "0,intelligence,12",
                  "0,specialty,1", "0,shown level,2"]
        self.write_file("merla.qbk", spell_file(header + MASTER_LINES[:6]))
        scroll = ['0,"Quillory book",1', "0,kind,scroll", "0,caster level,3", "0,specialty,0",
                  "0,shown level,1"]
        self.write_file("book", spell_file(scroll + MASTER_LINES[:2]))
        self.write_file("bad.qbk", spell_file(header[:2] + ["0,caster level,fifty"]))
        app = self.app.start(["merla.qbk", "bad.qbk", "./book"])
        app.wait_for("bad.qbk is not a Quillory book: line 3 cannot be read")
        app.send_keys("Enter")
        app.wait_for_all(["Scroll: Generalist 3 - book", "Spell Book: Illusionist 5 - merla.qbk"])
        # F2 on the scroll, which came last and is in front: written at once, no dialog.
        app.send_keys("DC")
        app.wait_gone("Amber Spark")
        app.send_keys("F2")
        app.wait_stable()
        self.assertNotOnScreen("Save Book As")
        written = self.read_file("book")
        self.assertNotIn(b"Amber Spark", written)
        self.assertIn(b"Brass Whistle", written)
        # Both windows are kept: Alt+X quits without a question.
        app.send_keys("M-x")
        self.assertEqual(app.wait_exit(), 0)


class StartWithoutMasterList(E2ECase):
    master_lines = None

    def test_start_asks_for_a_master_list_and_a_chosen_file_is_loaded(self):
        self.write_file("wizards.dat", spell_file(MASTER_LINES))
        app = self.app.start()
        app.wait_for_all(["Select Master List File", "wizards.dat"])
        self.choose_file("Select Master List File", "wizards.dat")
        self.new_book()
        app.wait_for_all(LEVEL1)

    def test_a_master_list_named_on_the_command_line_is_loaded_from_its_folder(self):
        os.mkdir(self.path("lists"))
        self.write_file(os.path.join("lists", "wizards.dat"), spell_file(MASTER_LINES))
        self.app.start(["--master", "lists/wizards.dat"])
        self.app.wait_for("Options  Window  Help")
        self.app.wait_stable()
        self.assertNotOnScreen("Select Master List File")
        self.new_book()
        self.app.wait_for_all(LEVEL1)

    def test_a_named_master_list_that_cannot_be_read_asks_for_one(self):
        self.write_file("wizards.dat", spell_file(MASTER_LINES))
        self.app.start(["--master", "missing.dat"])
        self.app.wait_for_all(["Select Master List File", "wizards.dat"])
        self.choose_file("Select Master List File", "wizards.dat")
        self.new_book()
        self.app.wait_for_all(LEVEL1)

    def test_cancelled_start_leaves_no_master_list_and_new_book_says_so(self):
        app = self.app.start()
        app.wait_for("Select Master List File")
        app.send_keys("Escape")
        app.wait_gone("Select Master List File")
        app.send_keys("F4")
        app.wait_for("Select Master List File")
        app.send_keys("Escape")
        app.wait_for("No Master List Available")
        self.assertNotOnScreen("Spell Book Parameters")
        self.assertNotOnScreen(" OK ")   # an error notice without buttons
        app.send_keys("Escape")
        app.wait_gone("No Master List Available")
        self.assertEqual(self.quit(), 0)


if __name__ == "__main__":
    unittest.main()
