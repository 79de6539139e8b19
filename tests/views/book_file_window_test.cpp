// Books in files and windows: a window written to a book file and opened
// again is the same window; Save asks for a name once; Open finds a book
// open already; a file that is no book opens nothing and says why.
#include "views/book_file_window.h"

#include <sys/stat.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "spells/book_file.h"
#include "spells/spell_file.h"
#include "tests/views/views_fixture.h"
#include "tv/program/program.h"
#include "views/commands.h"
#include "views/level_buttons.h"
#include "views/scroll_window.h"
#include "views/spell_book_window.h"
#include "views/spell_list_box.h"

using ::testing::HasSubstr;

namespace {

// Steps given to term_ are a script: they queue up and run, in order, inside Run(), so each Then
// callback sees the screen left by the keys before it. Locals that a callback uses by pointer or
// reference must live until Run() returns. Files go in the fixture's dir_, reached through PathOf.
class BookFileWindowTest : public ViewsTest {
protected:
    std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }

    // Walks the desktop and keeps just the book windows, so other views on it do not spoil the
    // counts. The pointers are borrowed from the desktop: fetch them afresh in each callback, as a
    // closed window leaves them dangling.
    static std::vector<TSpellBookWindow*> Windows() {
        std::vector<TSpellBookWindow*> windows;
        for (int i = 0; i < DeskTop->SubviewCount(); ++i)
            if (auto* window = dynamic_cast<TSpellBookWindow*>(DeskTop->SubviewAt(i)))
                windows.push_back(window);
        return windows;
    }
    // Null when nothing is current or when the current view is no book window, so check the result
    // before using it where an open may have failed.
    static TSpellBookWindow* Front() { return dynamic_cast<TSpellBookWindow*>(DeskTop->Current); }

    // The words of the modal box on screen, on one line, as the box wraps them.
    std::string BoxText() const { return ModalDialogWords(); }
};

// Works on the windows directly, with no script and no desktop: each window is built from a header
// and a list, written, read back and built again.
TEST_F(BookFileWindowTest, AWindowWrittenAndOpenedAgainIsTheSameWindow) {
    struct TCase {
        TBookKind Kind;
        int Specialty;
        int ShownLevel;
        std::vector<TMemorisedEntry> Memorised;
    };
    // The cases cover a book with two memorised entries for one spell that differ just in the
    // flag, a book with specialty 0 and nothing memorised, and a scroll. ShownLevel differs in
    // each, so a window that fell back to a fixed level would fail.
    const std::vector<TCase> cases = {
        {TBookKind::Book, 1, 3, {{1, "Amber Whisper", true}, {1, "Amber Whisper", false}}},
        {TBookKind::Book, 0, 1, {}},
        {TBookKind::Scroll, 3, 2, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE("specialty " + std::to_string(c.Specialty));
        TBookHeader header;
        header.Kind = c.Kind;
        header.CasterLevel = 5;
        // A scroll has no intelligence of its own here, and the 0 must survive the round trip like
        // any other value.
        header.Intelligence = c.Kind == TBookKind::Scroll ? 0 : 14;
        header.Specialty = static_cast<std::int16_t>(c.Specialty);
        header.ShownLevel = static_cast<std::int16_t>(c.ShownLevel);
        header.Memorised = c.Memorised;
        // The list is made with caster level 1 and intelligence 1 while the header says 5 and 14
        // (or 0). The header check below can therefore pass only if the header's values win over
        // the list's.
        const std::unique_ptr<TSpellBookWindow> first = MakeWindowForBook(
            header, BookOf(1, 1, 1, {"Amber Whisper", "Fable Lantern", "Iron Tide"}), nullptr);
        EXPECT_EQ(dynamic_cast<TScrollWindow*>(first.get()) != nullptr,
                  c.Kind == TBookKind::Scroll);
        EXPECT_EQ(first->ListBox->Level, c.ShownLevel);
        EXPECT_EQ(first->FileName(), "");
        EXPECT_EQ(HeaderOfWindow(*first), header);

        // The same file name serves each pass, so from the second case on this also replaces an
        // existing file without asking; the question belongs to the Save As dialog, not to the
        // writer.
        ASSERT_TRUE(WriteBookFile(PathOf("round.qbk"), HeaderOfWindow(*first), *first->Book));
        TBookFileLoad load = ReadBookFile(PathOf("round.qbk"));
        ASSERT_TRUE(load.IsBook());
        // The list moves into the new window, so load.Spells is empty from here on; load.Header
        // stays usable.
        const std::unique_ptr<TSpellBookWindow> second =
            MakeWindowForBook(load.Header, std::move(load.Spells), nullptr);
        EXPECT_EQ(HeaderOfWindow(*second), header);
        EXPECT_EQ(AllNames(*second->Book), AllNames(*first->Book));
        EXPECT_EQ(second->Title, first->Title);
        EXPECT_EQ(second->LevelButtons->SelectedLevel(), c.ShownLevel);
        // Value counts from 0 and SelectedLevel() from 1: shown level 3 is Value 2. Both are
        // checked because the mark and the level must agree in a newly opened window.
        EXPECT_EQ(second->LevelButtons->Value, c.ShownLevel - 1);
        // Tells the window which file holds its book. The title gains the last part of the path,
        // without the directory, and the spells count as kept.
        second->KeptIn(PathOf("round.qbk"));
        EXPECT_EQ(second->Title, first->Title + " - round.qbk");
        EXPECT_FALSE(second->HoldsUnkeptSpells());
    }
}

TEST_F(BookFileWindowTest, SaveAsksForANameOnceThenWritesAtOnceAndKeepsTheBook) {
    // Caster level 5 and specialty 1 give the "Illusionist 5" of the titles below.
    TSpellBookWindow* window = OpenBook(BookOf(5, 12, 1, {"Amber Whisper", "Fable Lantern"}));
    term_->Key(kbF2);
    // A name without an extension gets the book's.
    ChooseFile(PathOf("merla"));
    term_->Then([this, window] {
        // A dialog still open here would mean that the name was refused or that a further question
        // came up.
        EXPECT_EQ(ModalDialog(), nullptr) << term_->Text();
        EXPECT_EQ(window->FileName(), PathOf("merla.qbk"));
        EXPECT_EQ(window->Title, "Spell Book: Illusionist 5 - merla.qbk");
        EXPECT_TRUE(term_->Contains("Spell Book: Illusionist 5 - merla.qbk")) << term_->Text();
        EXPECT_FALSE(window->HoldsUnkeptSpells());
        // Reads the file back from disk, so the test does not rest on the window's own word that
        // it saved.
        const TBookFileLoad load = ReadBookFile(PathOf("merla.qbk"));
        ASSERT_TRUE(load.IsBook());
        EXPECT_EQ(load.Header, HeaderOfWindow(*window));
        EXPECT_EQ(load.Spells->Count, 2);
    });
    // A change unkeeps it; F2 writes it again without a word.
    term_->Key(kbDel);
    term_->Then([window] { EXPECT_TRUE(window->HoldsUnkeptSpells()); });
    // No ChooseFile follows, as the window has its name by now. Were the file dialog to open, the
    // ModalDialog() check in the next step would catch it.
    term_->Key(kbF2);
    term_->Then([this, window] {
        EXPECT_EQ(ModalDialog(), nullptr) << term_->Text();
        EXPECT_FALSE(window->HoldsUnkeptSpells());
        // Two spells less the deleted one leaves 1; a count of 2 would mean the old file was still
        // there.
        EXPECT_EQ(ReadBookFile(PathOf("merla.qbk")).Spells->Count, 1);
    });
    // Closing a saved book asks nothing.
    term_->Key(kbF3);
    // Takes no window pointer, unlike the steps above: F3 has closed that window.
    term_->Then([this] {
        EXPECT_EQ(ModalDialog(), nullptr) << term_->Text();
        EXPECT_TRUE(Windows().empty());
    });
    Run();
}

TEST_F(BookFileWindowTest, SaveAsAsksBeforeReplacingAFileAndCancelKeepsIt) {
    // The content need not be a book. That the file exists is enough to raise the question, and
    // the odd text shows later whether a single byte was replaced.
    WriteFile(dir_ / "taken.qbk", "old bytes");
    TSpellBookWindow* window = OpenBook(BookOf(1, 12, 0, {"Amber Whisper"}));
    FileMenu('a');
    ChooseFile(PathOf("taken.qbk"));
    term_->Then([this] { EXPECT_THAT(BoxText(), HasSubstr("taken.qbk")) << term_->Text(); });
    term_->Key(kbEnter);  // Cancel has the focus: asked again, the name typed
    term_->Key(kbEsc);    // and the file dialog cancelled
    // Backing out must leave both sides as they were: the file with its old bytes, the window
    // without a name and still unkept. A name taken before the answer would send the next F2
    // straight to taken.qbk.
    term_->Then([this, window] {
        EXPECT_EQ(ModalDialog(), nullptr) << term_->Text();
        EXPECT_EQ(ReadFile(dir_ / "taken.qbk"), "old bytes");
        EXPECT_EQ(window->FileName(), "");
        EXPECT_TRUE(window->HoldsUnkeptSpells());
    });
    // A save that fails says so and keeps nothing.
    FileMenu('a');
    // Linux lets no program create a file in /proc, not even root, so the write fails whoever runs
    // the test. The file does not exist, so no question about replacing comes before the error
    // box.
    ChooseFile("/proc/quillory-book.qbk");
    term_->Then(
        [this] { EXPECT_THAT(BoxText(), HasSubstr("Could not write the file")) << term_->Text(); });
    term_->Key(kbEnter);
    // The name must be dropped along with the failed write, or the window would claim a file that
    // was never made.
    term_->Then([window] {
        EXPECT_EQ(window->FileName(), "");
        EXPECT_TRUE(window->HoldsUnkeptSpells());
    });
    Run();
}

TEST_F(BookFileWindowTest, OpenShowsTheBookAsSavedAndSelectsItWhenOpenAlready) {
    TBookHeader header;
    header.Kind = TBookKind::Scroll;
    header.CasterLevel = 7;
    header.Intelligence = 0;
    header.Specialty = 2;
    header.ShownLevel = 3;
    auto scroll = BookOf(7, 0, 2, {"Amber Whisper", "Iron Tide", "Juniper Gate"});
    ASSERT_TRUE(WriteBookFile(PathOf("tower.qbk"), header, *scroll));
    // A hard link gives one file two names with no path text in common beyond the directory.
    // Comparing paths would take them for two books; the match has to come from the file itself.
    // The link needs its target, so the write comes first.
    std::filesystem::create_hard_link(dir_ / "tower.qbk", dir_ / "same.qbk");

    FileMenu('o');
    ChooseFile(PathOf("tower.qbk"));
    // Specialty 2 and caster level 7 show as "Invoker 7". The header is captured by value and
    // compared whole, shown level included.
    term_->Then([this, header] {
        ASSERT_EQ(Windows().size(), 1u) << term_->Text();
        TSpellBookWindow* window = Front();
        ASSERT_NE(dynamic_cast<TScrollWindow*>(window), nullptr);
        EXPECT_EQ(HeaderOfWindow(*window), header);
        EXPECT_EQ(window->Title, "Scroll: Invoker 7 - tower.qbk");
        EXPECT_TRUE(term_->Contains("Juniper Gate")) << term_->Text();  // level 3 shown
        EXPECT_FALSE(window->HoldsUnkeptSpells());
    });
    // Opened as a script step so that it lands in front of the scroll's window. Without it the
    // scroll would be in front anyway, and the second open would prove nothing.
    term_->Then([this] { OpenBook(BookOf(1, 12, 0, {"Amber Whisper"})); });
    // The same file under another name selects the window that has it.
    FileMenu('o');
    ChooseFile(PathOf("same.qbk"));
    term_->Then([this] {
        EXPECT_EQ(ModalDialog(), nullptr) << term_->Text();
        // The scroll and the plain book make 2; a third window would mean the file was opened
        // twice. The title keeps tower.qbk, the name it was first opened under.
        ASSERT_EQ(Windows().size(), 2u);
        EXPECT_EQ(Front()->Title, "Scroll: Invoker 7 - tower.qbk");
    });
    Run();
}

TEST_F(BookFileWindowTest, AFileThatIsNoBookOpensNothingAndSaysWhy) {
    // One well-formed spell line, shared by the three files written here, so that what comes
    // before it decides the message.
    const std::string spells = "1,\"Amber Whisper\",\"B\",11,\"C\",\"div\"\r\n";
    WriteFile(dir_ / "plain.dat", spells);
    WriteFile(dir_ / "bad.qbk",
              "0,\"Quillory book\",1\r\n0,kind,book\r\n0,caster level,x\r\n" + spells);
    WriteFile(dir_ / "later.qbk", "0,\"Quillory book\",2\r\n" + spells);
    struct TCase {
        std::string Name;
        std::string Words;
    };
    const std::vector<TCase> cases = {
        {"bad.qbk", "bad.qbk is not a Quillory book: line 3 cannot be read"},
        {"later.qbk",
         "later.qbk was written by a later Quillory (book format 2); this one reads format 1"},
        {"plain.dat", "plain.dat is not a Quillory book: it holds spells only"},
        {"absent.qbk", "No such file or directory"},
    };
    for (const TCase& c : cases) {
        FileMenu('o');
        ChooseFile(PathOf(c.Name));
        term_->Then([this, c] { EXPECT_THAT(BoxText(), HasSubstr(c.Words)) << term_->Text(); });
        // Closes the message box; left open, it would take the next case's menu keys.
        term_->Key(kbEnter);
        term_->Then([this, c] {
            // The case name goes into the message because these checks run in Run(), after the
            // loop has ended, when a SCOPED_TRACE set in the loop would be gone.
            EXPECT_EQ(ModalDialog(), nullptr) << c.Name;
            EXPECT_TRUE(Windows().empty()) << c.Name;
        });
    }
    Run();
}

TEST_F(BookFileWindowTest, ImportAndGetMasterListReadExactlyTheSpellsOfABookFile) {
    TBookHeader header;
    // A memorised entry puts an extra Briar Step into the file's header part. Read as a spell, it
    // would show up as a second Briar Step in the lists below.
    header.Memorised = {{1, "Briar Step", true}};
    auto saved = BookOf(1, 12, 0, {"Briar Step", "Glass Hound", "Kestrel Eye"});
    ASSERT_TRUE(WriteBookFile(PathOf("saved.qbk"), header, *saved));
    TSpellBookWindow* window = OpenBook(BookOf(1, 12, 0, {"Amber Whisper"}));
    FileMenu('i');
    ChooseFile(PathOf("saved.qbk"));
    term_->Then([this, window] {
        EXPECT_EQ(ModalDialog(), nullptr) << term_->Text();
        // Import adds to the book: one spell there plus three from the file makes four, with Amber
        // Whisper kept.
        EXPECT_EQ(AllNames(*window->Book),
                  (std::vector<std::string>{"Amber Whisper", "Briar Step", "Glass Hound",
                                            "Kestrel Eye"}));
    });
    term_->Key(kbAltO);
    term_->Type("m");
    ChooseFile(PathOf("saved.qbk"));
    term_->Then([this] {
        EXPECT_EQ(ModalDialog(), nullptr) << term_->Text();
        // Get Master List replaces instead of adding: Amber Whisper, which the file lacks, is gone
        // from the list.
        EXPECT_EQ(AllNames(*app_->MasterList),
                  (std::vector<std::string>{"Briar Step", "Glass Hound", "Kestrel Eye"}));
    });
    Run();
}

TEST_F(BookFileWindowTest, ABookMadeOnTheCommandLineOpensAsItWasMade) {
    std::vector<std::string> words = {"quillory",       "book",
                                      "--level",        "5",
                                      "--intelligence", "14",
                                      "--specialty",    "Invoker",
                                      "--master",       PathOf("SPELLS.DAT"),
                                      "--seed",         "5",
                                      "--save",         PathOf("cli.qbk"),
                                      "--export",       PathOf("cli.dat")};
    std::vector<char*> argv;
    // The pointers lead into the strings of words, so words must not grow or change while argv is
    // in use.
    for (std::string& word : words) argv.push_back(word.data());
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(RunCommandLine(static_cast<int>(argv.size()), argv.data(), out, err), 0) << err.str();
    const std::unique_ptr<TSpellList> exported = LoadSpellFile(PathOf("cli.dat"));
    ASSERT_NE(exported, nullptr);
    // Two empty lists would compare equal further down, so the export must hold at least one spell
    // for that comparison to mean anything.
    ASSERT_GT(exported->Count, 0);

    FileMenu('o');
    ChooseFile(PathOf("cli.qbk"));
    // The export from the same run says what the book should hold, so the test does not depend on
    // which spells seed 5 happens to pick. Taking it by reference is sound because Run() returns
    // before it is destroyed.
    term_->Then([this, &exported] {
        TSpellBookWindow* window = Front();
        ASSERT_NE(window, nullptr) << term_->Text();
        EXPECT_EQ(window->Title, "Spell Book: Invoker 5 - cli.qbk");
        EXPECT_TRUE(term_->Contains("Wizard Level: 5   Intelligence: 14   Specialty: Invoker"))
            << term_->Text();
        EXPECT_EQ(AllNames(*window->Book), AllNames(*exported));
        EXPECT_EQ(window->LevelButtons->SelectedLevel(), 1);
    });
    Run();
}

}  // namespace
