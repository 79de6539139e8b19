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

constexpr const char* CloseQuestion =
    "Spell Book has not been exported or printed. Close it anyway?";

class KeepWorkTest : public ViewsTest {
protected:
    // Exports the front window's book to `name` in the test directory.
    void Export(const std::string& name) {
        FileMenu('e');
        ChooseFile((Dir / name).string());
    }

    // Scripts one way of closing the front window, which stands at (1, 1)
    // of the desktop.
    void Close(const std::string& how) {
        if (how == "F3") {
            Term->Key(kbF3);
        } else if (how == "menu") {
            Term->Key(kbAltW);
            Term->Type("s");
        } else {
            // The close icon "[■]" at columns 2 to 4 of the frame; the desktop
            // starts on the second row.
            Term->Click(TPoint(1 + 3, 1 + 1));
        }
    }

    static int Windows() {
        int count = 0;
        for (int i = 0; i < DeskTop->SubviewCount(); ++i)
            count += dynamic_cast<TSpellBookWindow*>(DeskTop->SubviewAt(i)) != nullptr;
        return count;
    }

    // The question on screen now: the text of the modal box, or empty.
    std::string Question() const {
        TDialog* box = ModalDialog();
        return box == nullptr ? std::string() : ScreenText(box);
    }
};

TEST_F(KeepWorkTest, EveryChangeLeavesTheBookUnkeptAndOnlyAWrittenExportOrReportKeepsIt) {
    WriteFile(Dir / "more.dat", "1,\"Zephyr Knot\",\"X\",7,\" \",\"alt\"\r\n");
    TSpellBookWindow* window = OpenBook(BookOf(5, 12, 0, {"Amber Whisper", "Fable Lantern"}));
    auto expectKept = [&](bool kept, const char* after) {
        Term->Then([=, this] {
            EXPECT_EQ(!window->HoldsUnkeptSpells(), kept) << "after " << after << "\n"
                                                          << Term->Text();
        });
    };
    expectKept(false, "the book was made");
    Export("one.dat");
    expectKept(true, "an export");

    // Changes that change nothing keep it kept.
    Term->Key(kbIns);  // Select Spell opens on "Amber Whisper", which the book holds
    Term->Key(kbEnter);
    expectKept(true, "adding a spell the book holds");
    Term->Key(kbAltV);  // a level-5 Generalist may hold both
    expectKept(true, "a validation that removed nothing");

    Term->Key(kbAltR);
    expectKept(false, "Add Random Spell");
    Export("two.dat");
    Term->Key(kbDel);
    expectKept(false, "Delete Spell");
    Export("three.dat");
    Term->Key(kbIns);
    Term->Key(kbDown);  // on the level buttons: level 2, then 3 with "Iron Tide"
    Term->Key(kbDown);
    Term->Key(kbEnter);
    expectKept(false, "Add Spell");
    Export("four.dat");
    FileMenu('i');
    ChooseFile((Dir / "more.dat").string());
    expectKept(false, "an import");

    // An export that fails, or a print that is cancelled, keeps nothing.
    FileMenu('e');
    ChooseFile("/proc/quillory-export.dat");
    Term->Key(kbEnter);  // the error box
    expectKept(false, "a failed export");
    Term->Key(kbAltP);
    Term->Key(kbEsc);
    expectKept(false, "a cancelled print");

    // A report written keeps it.
    Term->Key(kbAltP);
    Term->Key(kbEnter);
    ChooseFile((Dir / "book.txt").string());
    expectKept(true, "a printed report");
    Run();
    EXPECT_THAT(ReadFile(Dir / "book.txt"), HasSubstr("Zephyr Knot"));
}

TEST_F(KeepWorkTest, ClosingAnUnkeptBookAsksNoKeepsItYesClosesItAKeptOneClosesAtOnce) {
    auto open = [this] { Term->Then([this] { OpenBook(BookOf(1, 12, 0, {"Amber Whisper"})); }); };
    for (const std::string how : {"F3", "menu", "icon"}) {
        open();
        Close(how);
        Term->Then([this, how] {
            EXPECT_THAT(Question(), HasSubstr(CloseQuestion)) << how;
            EXPECT_THAT(Question(), HasSubstr("Confirm")) << how;
        });
        Term->Type("n");
        Term->Then([this, how] {
            EXPECT_EQ(ModalDialog(), nullptr) << how;
            EXPECT_EQ(Windows(), 1) << how;
        });
        Close(how);
        Term->Type("y");
        Term->Then([this, how] { EXPECT_EQ(Windows(), 0) << how << "\n" << Term->Text(); });

        // Exported after its last change, a book closes without a word.
        open();
        Export("kept-" + how + ".dat");
        Close(how);
        Term->Then([this, how] {
            EXPECT_EQ(ModalDialog(), nullptr) << how << "\n" << Term->Text();
            EXPECT_EQ(Windows(), 0) << how;
        });
    }
    Run();
}

TEST_F(KeepWorkTest, TheQuestionNamesTheScrollAndAnEmptyWindowClosesUnasked) {
    TSpellBookWindow* book = OpenBook(BookOf(5, 12, 0, {"Amber Whisper"}));
    Term->Key(kbAltS);
    Term->Type("9\r");  // a scroll of the book's one spell
    Term->Key(kbF3);
    Term->Then([this] {
        EXPECT_THAT(Question(),
                    HasSubstr("Scroll has not been exported or printed. Close it anyway?"));
    });
    Term->Key(kbEnter);  // "No" has the focus: Enter keeps the work
    Term->Then([this] { EXPECT_EQ(Windows(), 2); });
    Term->Key(kbF3);
    Term->Key(kbAltY);
    Term->Then([this, book] {
        EXPECT_EQ(Windows(), 1);
        EXPECT_EQ(DeskTop->Current, book);
    });
    // With its one spell deleted the book holds nothing to lose.
    Term->Key(kbDel);
    Term->Key(kbF3);
    Term->Then([this] {
        EXPECT_EQ(ModalDialog(), nullptr);
        EXPECT_EQ(Windows(), 0);
    });
    Run();
}

TEST_F(KeepWorkTest, QuittingAsksOnceForEveryUnkeptWindowAndNoKeepsTheProgramRunning) {
    OpenBook(BookOf(1, 12, 0, {"Amber Whisper"}));
    OpenBook(BookOf(1, 12, 0, {}));  // empty: nothing to lose
    OpenBook(BookOf(1, 12, 0, {"Briar Step"}));
    OpenBook(BookOf(1, 12, 0, {"Cinder Mote"}));
    Export("kept.dat");  // the front one is kept
    Term->Key(kbAltX);
    Term->Then([this] {
        EXPECT_THAT(
            Question(),
            HasSubstr("2 spell books or scrolls have not been exported or printed. Quit anyway?"));
    });
    Term->Type("n");
    Term->Then([this] {
        EXPECT_EQ(ModalDialog(), nullptr);
        EXPECT_EQ(Windows(), 4);
    });
    // By mouse: the status line's exit item is hidden while a book is
    // selected, so Alt+X, then a click on Yes. A second question would
    // leave the script waiting and fail the run.
    Term->Key(kbAltX);
    Term->Then([this] { Term->Click(Where("Yes")); });
    RunChained();
}

TEST_F(KeepWorkTest, QuittingWithOneUnkeptWindowSaysSoAndWithNoneQuitsAtOnce) {
    OpenBook(BookOf(1, 12, 0, {"Amber Whisper"}));
    Term->Key(kbAltX);
    Term->Then([this] {
        EXPECT_THAT(
            Question(),
            HasSubstr("1 spell book or scroll has not been exported or printed. Quit anyway?"));
    });
    Term->Key(kbEsc);  // Esc is No
    Export("kept.dat");
    Term->Key(kbAltX);  // kept: the program ends here, asking nothing
    RunChained();
}

}  // namespace
