// Nothing is thrown away unasked: a book or scroll that was not exported or
// printed since it was made or last changed asks before its window closes,
// and quitting asks once for all of them.
#include <string>
#include <vector>

#include "tests/views/views_fixture.h"
#include "tv/core/window.h"
#include "tv/program/program.h"
#include "views/scroll_window.h"
#include "views/spell_book_window.h"

using ::testing::HasSubstr;

namespace {

constexpr const char* kCloseQuestion =
    "Spell Book: Generalist 1 has not been saved, exported or printed. Close it anyway?";

class KeepWorkTest : public ViewsTest {
protected:
    // Exports the front window's book to `name` in the test directory.
    void Export(const std::string& name) {
        FileMenu('e');
        ChooseFile((dir_ / name).string());
    }

    // Scripts one way of closing the front window, which stands at (1, 1)
    // of the desktop.
    void Close(const std::string& how) {
        if (how == "F3") {
            term_->Key(kbF3);
        } else if (how == "menu") {
            term_->Key(kbAltW);
            term_->Type("s");
        } else {
            // The close icon "[■]" at columns 2 to 4 of the frame; the desktop
            // starts on the second row.
            term_->Click(TPoint(1 + 3, 1 + 1));
        }
    }

    static int Windows() {
        int count = 0;
        for (int i = 0; i < DeskTop->SubviewCount(); ++i)
            count += dynamic_cast<TSpellBookWindow*>(DeskTop->SubviewAt(i)) != nullptr;
        return count;
    }

    // The question on screen now: the words of the modal box on one line,
    // as the box wraps a question that names several books, or empty.
    std::string Question() const { return ModalDialogWords(); }
};

TEST_F(KeepWorkTest, EveryChangeLeavesTheBookUnkeptAndOnlyAWrittenExportOrReportKeepsIt) {
    WriteFile(dir_ / "more.dat", "1,\"Zephyr Knot\",\"X\",7,\" \",\"alt\"\r\n");
    TSpellBookWindow* window = OpenBook(BookOf(5, 12, 0, {"Amber Whisper", "Fable Lantern"}));
    auto expectKept = [&](bool kept, const char* after) {
        term_->Then([=, this] {
            EXPECT_EQ(!window->HoldsUnkeptSpells(), kept) << "after " << after << "\n"
                                                          << term_->Text();
        });
    };
    expectKept(false, "the book was made");
    Export("one.dat");
    expectKept(true, "an export");

    // Changes that change nothing keep it kept.
    term_->Key(kbIns);  // Select Spell opens on "Amber Whisper", which the book holds
    term_->Key(kbEnter);
    term_->Key(kbEnter);  // the box that says the book holds it
    expectKept(true, "adding a spell the book holds");
    term_->Key(kbAltV);  // a level-5 Generalist may hold both
    expectKept(true, "a validation that removed nothing");

    term_->Key(kbAltR);
    expectKept(false, "Add Random Spell");
    Export("two.dat");
    term_->Key(kbDel);
    expectKept(false, "Delete Spell");
    Export("three.dat");
    term_->Key(kbIns);
    term_->Key(kbDown);  // on the level buttons: level 2, then 3 with "Iron Tide"
    term_->Key(kbDown);
    term_->Key(kbEnter);
    expectKept(false, "Add Spell");
    Export("four.dat");
    FileMenu('i');
    ChooseFile((dir_ / "more.dat").string());
    expectKept(false, "an import");

    // An export that fails, or a print that is cancelled, keeps nothing.
    FileMenu('e');
    ChooseFile("/proc/quillory-export.dat");
    term_->Key(kbEnter);  // the error box
    expectKept(false, "a failed export");
    term_->Key(kbAltP);
    term_->Key(kbEsc);
    expectKept(false, "a cancelled print");

    // A report written keeps it.
    term_->Key(kbAltP);
    term_->Key(kbEnter);
    ChooseFile((dir_ / "book.txt").string());
    expectKept(true, "a printed report");
    Run();
    EXPECT_THAT(ReadFile(dir_ / "book.txt"), HasSubstr("Zephyr Knot"));
}

TEST_F(KeepWorkTest, ClosingAnUnkeptBookAsksNoKeepsItYesClosesItAKeptOneClosesAtOnce) {
    auto open = [this] { term_->Then([this] { OpenBook(BookOf(1, 12, 0, {"Amber Whisper"})); }); };
    for (const std::string how : {"F3", "menu", "icon"}) {
        open();
        Close(how);
        term_->Then([this, how] {
            EXPECT_THAT(Question(), HasSubstr(kCloseQuestion)) << how;
            EXPECT_THAT(Question(), HasSubstr("Confirm")) << how;
        });
        term_->Type("n");
        term_->Then([this, how] {
            EXPECT_EQ(ModalDialog(), nullptr) << how;
            EXPECT_EQ(Windows(), 1) << how;
        });
        Close(how);
        term_->Type("y");
        term_->Then([this, how] { EXPECT_EQ(Windows(), 0) << how << "\n" << term_->Text(); });

        // Exported after its last change, a book closes without a word.
        open();
        Export("kept-" + how + ".dat");
        Close(how);
        term_->Then([this, how] {
            EXPECT_EQ(ModalDialog(), nullptr) << how << "\n" << term_->Text();
            EXPECT_EQ(Windows(), 0) << how;
        });
    }
    Run();
}

TEST_F(KeepWorkTest, TheQuestionNamesTheScrollAndAnEmptyWindowClosesUnasked) {
    TSpellBookWindow* book = OpenBook(BookOf(5, 12, 0, {"Amber Whisper"}));
    term_->Key(kbAltS);
    term_->Type("9\r");  // a scroll of the book's one spell
    term_->Key(kbF3);
    term_->Then([this] {
        EXPECT_THAT(
            Question(),
            HasSubstr(
                "Scroll: Generalist 5 has not been saved, exported or printed. Close it anyway?"));
    });
    term_->Key(kbEnter);  // "No" has the focus: Enter keeps the work
    term_->Then([this] { EXPECT_EQ(Windows(), 2); });
    term_->Key(kbF3);
    term_->Key(kbAltY);
    term_->Then([this, book] {
        EXPECT_EQ(Windows(), 1);
        EXPECT_EQ(DeskTop->Current, book);
    });
    // With its one spell deleted the book holds nothing to lose.
    term_->Key(kbDel);
    term_->Key(kbF3);
    term_->Then([this] {
        EXPECT_EQ(ModalDialog(), nullptr);
        EXPECT_EQ(Windows(), 0);
    });
    Run();
}

TEST_F(KeepWorkTest, QuittingAsksOnceForEveryUnkeptWindowAndNoKeepsTheProgramRunning) {
    OpenBook(BookOf(1, 12, 0, {"Amber Whisper"}));
    OpenBook(BookOf(2, 12, 0, {}));  // empty: nothing to lose
    OpenBook(BookOf(3, 12, 1, {"Briar Step"}));
    OpenBook(BookOf(4, 12, 0, {"Cinder Mote"}));
    Export("kept.dat");  // the front one is kept
    term_->Key(kbAltX);
    term_->Then([this] {
        EXPECT_THAT(
            Question(),
            HasSubstr("Spell Book: Illusionist 3 and Spell Book: Generalist 1 have not been "
                      "saved, exported or printed. Quit anyway?"));
    });
    term_->Type("n");
    term_->Then([this] {
        EXPECT_EQ(ModalDialog(), nullptr);
        EXPECT_EQ(Windows(), 4);
    });
    // By mouse: the status line's exit item is hidden while a book is
    // selected, so Alt+X, then a click on Yes. A second question would
    // leave the script waiting and fail the run.
    term_->Key(kbAltX);
    term_->Then([this] { term_->Click(Where("Yes")); });
    RunChained();
}

TEST_F(KeepWorkTest, QuittingWithOneUnkeptWindowSaysSoAndWithNoneQuitsAtOnce) {
    OpenBook(BookOf(1, 12, 0, {"Amber Whisper"}));
    term_->Key(kbAltX);
    term_->Then([this] {
        EXPECT_THAT(
            Question(),
            HasSubstr(
                "Spell Book: Generalist 1 has not been saved, exported or printed. Quit anyway?"));
    });
    term_->Key(kbEsc);  // Esc is No
    Export("kept.dat");
    term_->Key(kbAltX);  // kept: the program ends here, asking nothing
    RunChained();
}

TEST_F(KeepWorkTest, QuittingWithManyUnkeptWindowsNamesAFewAndCountsTheRest) {
    for (int level = 1; level <= 6; ++level) OpenBook(BookOf(level, 12, 0, {"Amber Whisper"}));
    term_->Key(kbAltX);
    term_->Then([this] {
        EXPECT_THAT(Question(), HasSubstr("Spell Book: Generalist 6, Spell Book: Generalist 5, "
                                          "Spell Book: Generalist 4 and 3 more have not been"));
    });
    term_->Type("y");
    RunChained();
}

}  // namespace
