// The layout of every window and dialog of the program, once each, as the
// screen shows it: a moved field, a lost label or a clipped frame shows here.

#include <memory>
#include <string>

#include "views/commands.h"
#include "views/day_window.h"
#include "views/scroll_window.h"
#include "views/spell_book_window.h"
#include "views_fixture.h"

namespace {

// Opens one window or dialog in each test and compares the characters inside its rectangle with
// rows drawn in the source. The steps are scripted: keys and checks are queued on term_ in order,
// and Run, the last call of a test, plays them, so a check sees the screen left by the keys queued
// before it. Modal dialogs are found through ModalDialog and closed by a last key after the check,
// while ordinary windows are kept by pointer and handed to ScreenRect. The rows hold values as
// well as frames and labels, so a changed default fails here just as a moved field does.
class LayoutTest : public ViewsTest {
protected:
    // The dialog running now matches the rows.
    void ExpectDialog(const char* title, const std::string& rows,
                      const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
        // The title is compared before the rows, so a wrong dialog, or none, gives one plain
        // message with the whole screen instead of a long mismatch of rows. The null test has to
        // stand first, because the title is read through the pointer.
        TDialog* dialog = ModalDialog();
        if (dialog == nullptr || dialog->Title != title) {
            // The file and line are default arguments, which the compiler fills in where
            // ExpectDialog is called, so the failure points at the test and not at this helper.
            ADD_FAILURE_AT(file, line) << "no dialog \"" << title << "\" running:\n"
                                       << term_->Text();
            // ADD_FAILURE_AT records a failure without leaving the function. The return keeps
            // ScreenRect from being given a null dialog, or one whose rows were never meant to
            // match.
            return;
        }
        // The caller's place is passed on, so a mismatch can be told against the test that drew
        // the rows.
        ExpectScreen(*term_, ScreenRect(dialog), rows, file, line);
    }
};

// Level 5, intelligence 14 and specialty 0 come back in the title and the header row, 0 being
// shown as Generalist. Three spells go in but two rows are filled: Fable Lantern is a level 2
// spell, and the window opens on level 1.
TEST_F(LayoutTest, BookWindow) {
    TSpellBookWindow* window =
        OpenBook(BookOf(5, 14, 0, {"Amber Whisper", "Briar Step", "Fable Lantern"}));
    // The check is queued here and runs later. It holds window by reference, which works because
    // Run is called while the test's locals are still alive.
    term_->Then([&] {
        // The raw string opens with a line break so that the top row starts at the left edge of
        // the source and lines up with the rows below it.
        ExpectScreen(*term_, ScreenRect(window), R"(
╔═[■]════════════════ Spell Book: Generalist 5 ═════════════════════╗
║ Wizard Level: 5   Intelligence: 14   Specialty: Generalist        ║
║  Level    Spells       Spells Per Day: 4                          ║
║  (•) 1    Amber Whisper             │                          ▲  ║
║  ( ) 2    Briar Step                │                          ■  ║
║  ( ) 3                              │                          ▒  ║
║  ( ) 4                              │                          ▒  ║
║  ( ) 5                              │                          ▒  ║
║  ( ) 6                              │                          ▒  ║
║  ( ) 7                              │                          ▒  ║
║  ( ) 8                              │                          ▒  ║
║  ( ) 9                              │                          ▼  ║
║                                                                   ║
║       Print Book   ▄      Make Scroll ▄       Validate Book   ▄   ║
║      ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀      ▀▀▀▀▀▀▀▀▀▀▀▀▀      ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀   ║
║      Delete Spell  ▄       Add Spell  ▄      Add Random Spell ▄   ║
║      ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀      ▀▀▀▀▀▀▀▀▀▀▀▀▀      ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀   ║
╚═══════════════════════════════════════════════════════════════════╝
)");
    });
    // Without this call the queued check would never run, and the test would pass without
    // comparing a single row.
    Run();
}

TEST_F(LayoutTest, ScrollWindow) {
    // The scroll window takes its spell list in the constructor. Iron Tide is a level 3 spell, so
    // it is in the list but not among the rows of level 1 expected below.
    auto window = std::make_unique<TScrollWindow>(
        BookOf(5, 12, 0, {"Amber Whisper", "Briar Step", "Iron Tide"}));
    // The header is set apart from the list: 5 and 0 are the level and the specialty that the
    // title and the first row show as "Generalist 5".
    window->SetHeader(5, 0);
    // The unique pointer is moved into the program and is null afterwards, so the check has to use
    // the pointer InsertWindow returns. The cast is unchecked and holds because the window handed
    // in was a TScrollWindow.
    auto* scroll = static_cast<TScrollWindow*>(app_->InsertWindow(std::move(window)));
    term_->Then([&] {
        ExpectScreen(*term_, ScreenRect(scroll), R"(
╔═[■]═══════════════════ Scroll: Generalist 5 ═══════════════════════╗
║ Wizard Level: 5     Specialty: Generalist                          ║
║  Level    Spells                                                   ║
║  (•) 1    Amber Whisper             │                          ▲   ║
║  ( ) 2    Briar Step                │                          ■   ║
║  ( ) 3                              │                          ▒   ║
║  ( ) 4                              │                          ▒   ║
║  ( ) 5                              │                          ▒   ║
║  ( ) 6                              │                          ▒   ║
║  ( ) 7                              │                          ▒   ║
║  ( ) 8                              │                          ▒   ║
║  ( ) 9                              │                          ▼   ║
║                                                                    ║
║  Delete Spell ▄   Add Spell ▄   Print Scroll ▄   Validate Scroll ▄ ║
║  ▀▀▀▀▀▀▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀ ║
╚════════════════════════════════════════════════════════════════════╝
)");
    });
    Run();
}

// The day window takes its title from the book it belongs to. Specialty 1 shows as Illusionist,
// and the count line is worked out from the list below: two entries, one of them cast, give "2 of
// 5 memorised, 1 cast".
TEST_F(LayoutTest, DayWindow) {
    TSpellBookWindow* book = OpenBook(BookOf(5, 12, 1, {"Amber Whisper", "Dusk Veil"}));
    // An entry is the spell's level, its name and whether it has been cast; the true on Dusk Veil
    // is the [x] in the second row. The list is filled before F8 is queued, so the window has both
    // spells when it is compared.
    book->Memorised = {{1, "Amber Whisper", false}, {1, "Dusk Veil", true}};
    term_->Key(kbF8);
    term_->Then([&] {
        // ASSERT_NE leaves just this lambda, which is enough to keep ScreenRect away from a null
        // window if F8 opened nothing.
        ASSERT_NE(book->DayWindow, nullptr);
        ExpectScreen(*term_, ScreenRect(book->DayWindow), R"(
╔═[■]═══════ Memorised: Spell Book: Illusionist 5 ═══════════╗
║          2 of 5 memorised, 1 cast                          ║
║  Level    Memorised ([x] cast)                             ║
║  (•) 1    [ ] Amber Whisper                            ▲   ║
║  ( ) 2    [x] Dusk Veil                                ■   ║
║  ( ) 3                                                 ▒   ║
║  ( ) 4                                                 ▒   ║
║  ( ) 5                                                 ▒   ║
║  ( ) 6                                                 ▒   ║
║  ( ) 7                                                 ▒   ║
║  ( ) 8                                                 ▒   ║
║  ( ) 9                                                 ▼   ║
║                                                            ║
║      Memorise     ▄      Forget      ▄    Cast/Uncast   ▄  ║
║   ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀  ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀  ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀  ║
║   Memorise Random ▄       Rest       ▄     Clear Day    ▄  ║
║   ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀  ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀  ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀  ║
╚════════════════════════════════════════════════════════════╝
)");
    });
    Run();
}

// No book is open, so the rows pin what the dialog offers by itself: level 1, intelligence 12,
// Generalist and All Spells. The ranges in the labels, 1-29 and 9-21, are part of the match, so a
// changed limit has to be drawn here as well.
TEST_F(LayoutTest, SpellBookParameters) {
    term_->Key(kbF4);
    term_->Then([&] {
        ExpectDialog("Spell Book Parameters", R"(
╔═[■]═══ Spell Book Parameters ═══════╗
║                                     ║
║ Caster Level (1-29):  1             ║
║                                     ║
║ Caster Intelligence (9-21):  12     ║
║                                     ║
║ Specialist:                         ║
║  (•) Generalist   ( ) Necromancer   ║
║  ( ) Illusionist  ( ) Abjurer       ║
║  ( ) Invoker      ( ) Enchanter     ║
║  ( ) Diviner      ( ) Transmuter    ║
║  ( ) Conjurer                       ║
║                                     ║
║  (•) All Spells  ( ) Common Spells  ║
║                                     ║
║       Accept ▄       Cancel ▄       ║
║       ▀▀▀▀▀▀▀▀       ▀▀▀▀▀▀▀▀       ║
╚═════════════════════════════════════╝
)");
    });
    // Esc gives the dialog up, so no book is made from the values shown. It is queued after the
    // check, which needs the dialog still running.
    term_->Key(kbEsc);
    Run();
}

TEST_F(LayoutTest, ScrollParametersWithTheBooksLevels) {
    // The three spells are of levels 1, 2 and 3, one each, and the dialog has a field for just
    // those three levels. A spell of a further level added here would call for another field in
    // the rows.
    OpenBook(BookOf(5, 12, 0, {"Amber Whisper", "Fable Lantern", "Iron Tide"}));
    term_->Key(kbAltS);
    term_->Then([&] {
        ExpectDialog("Scroll Parameters", R"(
╔═[■]══════════ Scroll Parameters ══════════════╗
║ How many spells from each level               ║
║                                               ║
║ Level 1  0      Level 2  0       Level 3  0   ║
║                                               ║
║                                               ║
║                                               ║
║                                               ║
║                                               ║
║          Accept ▄       Cancel ▄              ║
║          ▀▀▀▀▀▀▀▀       ▀▀▀▀▀▀▀▀              ║
╚═══════════════════════════════════════════════╝
)");
    });
    term_->Key(kbEsc);
    Run();
}

TEST_F(LayoutTest, SelectSpell) {
    // The book is empty on purpose: the five names expected below cannot come from it, so they
    // show that the dialog lists the spells on offer and not those already owned.
    OpenBook(BookOf(5, 12, 0, {}));
    term_->Key(kbAltA);
    term_->Then([&] {
        ExpectDialog("Select Spell", R"(
╔═[■]══════════════════════ Select Spell ═══════════════════════════╗
║  Level    Spells                                                  ║
║  (•) 1    Amber Whisper             │                          ▲  ║
║  ( ) 2    Briar Step                │                          ■  ║
║  ( ) 3    Cinder Mote               │                          ▒  ║
║  ( ) 4    Dusk Veil                 │                          ▒  ║
║  ( ) 5    Ember Ward                │                          ▒  ║
║  ( ) 6                              │                          ▒  ║
║  ( ) 7                              │                          ▒  ║
║  ( ) 8                              │                          ▒  ║
║  ( ) 9                              │                          ▒  ║
║                                     │                          ▒  ║
║                                     │                          ▒  ║
║                                     │                          ▒  ║
║                                     │                          ▒  ║
║                                     │                          ▒  ║
║                                     │                          ▒  ║
║                                     │                          ▼  ║
║                                                                   ║
║           Accept ▄       Cancel ▄                                 ║
║           ▀▀▀▀▀▀▀▀       ▀▀▀▀▀▀▀▀                                 ║
╚═══════════════════════════════════════════════════════════════════╝
)");
    });
    term_->Key(kbEsc);
    Run();
}

// The marks pin the defaults: To File, 2 columns, Print Book & Page, Text, and Memorised spells
// unticked. The printing tests count their arrow and Tab keys from these defaults, so a moved
// choice here means recounting the keys there.
TEST_F(LayoutTest, PrintOptions) {
    OpenBook(BookOf(5, 12, 0, {"Amber Whisper"}));
    term_->Key(kbAltP);
    term_->Then([&] {
        ExpectDialog("Print Options", R"(
╔═[■]════════════════ Print Options ════════════════════╗
║  (•) To File   ( ) 1 column    (•) Print Book & Page  ║
║  ( ) LPT 1     (•) 2 columns   ( ) No Book & Page     ║
║  ( ) LPT 2     ( ) 3 columns   [ ] Memorised spells   ║
║  ( ) LPT 3     ( ) 4 columns                          ║
║  File format:                                         ║
║  (•) Text      ( ) JSON                               ║
║  ( ) Markdown  ( ) Card deck                          ║
║  ( ) HTML      ( ) Tabletop items                     ║
║                                                       ║
║                Accept ▄     Cancel ▄                  ║
║                ▀▀▀▀▀▀▀▀     ▀▀▀▀▀▀▀▀                  ║
╚═══════════════════════════════════════════════════════╝
)");
    });
    term_->Key(kbEsc);
    Run();
}

TEST_F(LayoutTest, AboutBox) {
    // The box is asked for by command and not by key, so the test does not depend on a menu or a
    // shortcut. Its title is Information, the one that other messages of the program carry too.
    SendCommand(cmAbout);
    term_->Then([&] {
        ExpectDialog("Information", R"(
╔═[■]════════ Information ═════════════╗
║                                      ║
║            Quillory v1.0             ║
║          Created June 1993           ║
║     Spell books for every wizard     ║
║     by the keepers of the quill      ║
║                                      ║
║                  OK   ▄              ║
║                ▀▀▀▀▀▀▀▀              ║
╚══════════════════════════════════════╝
)");
    });
    // Enter presses OK, the sole button of the box.
    term_->Key(kbEnter);
    Run();
}

// The rows pin the dialog as it opens, before any choice: the groups Desktop, Menus and Dialogs,
// and the single item Color beside them. Characters are compared here, so the marks in the two
// palettes show which cell is chosen.
TEST_F(LayoutTest, Colors) {
    SendCommand(cmChangeColors);
    term_->Then([&] {
        ExpectDialog("Colors", R"(
╔═[■]══════════════════════ Colors ══════════════════════════╗
║                                                            ║
║  Group             Item                    Foreground      ║
║   Desktop       ▲   Color              ▲   ████◘███████    ║
║   Menus         ■                      ▓   ████████████    ║
║   Dialogs       ▒                      ▓   ████████████    ║
║                 ▒                      ▓   ████████████    ║
║                 ▒                      ▓                   ║
║                 ▒                      ▓   Background      ║
║                 ▒                      ▓   ████████████    ║
║                 ▒                      ▓   ██████████◘█    ║
║                 ▒                      ▓                   ║
║                 ▒                      ▓                   ║
║                 ▒                      ▓   Text Text Text  ║
║                 ▼                      ▼                   ║
║                                                            ║
║                                        OK   ▄    Cancel ▄  ║
║                                      ▀▀▀▀▀▀▀▀    ▀▀▀▀▀▀▀▀  ║
╚════════════════════════════════════════════════════════════╝
)");
    });
    term_->Key(kbEsc);
    Run();
}

// The file dialog as the master-list command titles it; the rows above the
// directory and the file's date, which change from run to run.
TEST_F(LayoutTest, SelectMasterListFile) {
    // The listing names SPELLS.DAT, so the rows depend on the directory the fixture prepares as
    // well as on the layout.
    SendCommand(cmGetMasterList);
    term_->Then([&] {
        TDialog* dialog = ModalDialog();
        // A null test is enough here, since the title stands in the first of the compared rows.
        ASSERT_NE(dialog, nullptr);
        TRect top = ScreenRect(dialog);
        // The lower edge is exclusive, so adding 8 to the top keeps eight rows: with the top at
        // row 3, rows 3 to 10 are compared, from the title down to SPELLS.DAT. Rows drawn and this
        // number have to change together.
        top.b.y = top.a.y + 8;
        ExpectScreen(*term_, top, R"(
╔═[■]════════════ Select Master List File ═════════════════╗
║                                                          ║
║  File Name                                               ║
║   *.*                                              ▐↓▌   ║
║                                                          ║
║  Files                                                   ║
║   ../                                    ▲      OK    ▄  ║
║   SPELLS.DAT                             ■    ▀▀▀▀▀▀▀▀▀  ║
)");
    });
    term_->Key(kbEsc);
    Run();
}

}  // namespace
