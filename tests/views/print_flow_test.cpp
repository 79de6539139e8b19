// Printing a book or a scroll: the options, the destination, the question
// before a file is replaced, the printer ports, and reports that fail.

#include <string>
#include <vector>

#include "print/book_report.h"
#include "print/destination.h"
#include "print/report_format.h"
#include "print/scroll_report.h"
#include "tests/rules/spell_lists.h"
#include "tests/support/private_print_system.h"
#include "tv/base/text.h"
#include "tv/controls/inputline.h"
#include "tv/core/window.h"
#include "tv/dialogs/filedialog.h"
#include "tv/program/program.h"
#include "views/scroll_window.h"
#include "views/spell_book_window.h"
#include "views_fixture.h"

namespace {

using ::testing::HasSubstr;

// Drives printing from Print Options to the written bytes, by queuing keys and checks that Run
// plays, and then reads back what arrived. PrintFlowTest replaces the three printer ports with
// plain files in the test directory, so a port is checked in the same way as a chosen file.
// PrintToQueueTest builds on it but points the ports at missing devices, which sends the jobs to a
// private CUPS queue. Results have to be read after Run or inside a queued check, since nothing is
// printed while the keys are being queued. The expected reports are spelled out to the byte, line
// ends and padding included.
const std::string kBookHeader = "       Wizard's Spell Book   level: 5   intelligence: 12\r\n\r\n";

// Amber Whisper, Briar Step, Cinder Mote (level 1) and Fable Lantern (level 2)
// in two columns with references: the defaults.
const std::string kTwoColumnsWithReferences = kBookHeader +
                                              "   level: 1     number per day: 4\r\n"
                                              "Amber Whisper [B 11]" +
                                              std::string(30, ' ') +
                                              "Cinder Mote [B 13]\r\n"
                                              "Briar Step [T 12]" +
                                              std::string(33, ' ') +
                                              "\r\n"
                                              "\r\n"
                                              "   level: 2     number per day: 2\r\n"
                                              "Fable Lantern [B 21]" +
                                              std::string(30, ' ') +
                                              "\r\n"
                                              "\r\n";

class PrintFlowTest : public ViewsTest {
protected:
    // The base comes first because it provides dir_, where the port files go.
    void SetUp() override {
        ViewsTest::SetUp();
        for (int port = 1; port <= 3; ++port) {
            // Ports count from 1 and device names from 0, so port 1 is lp0 and port 3 is lp2;
            // Printed uses the same shift.
            const std::filesystem::path device = dir_ / ("lp" + std::to_string(port - 1));
            // The file is made empty in advance, so a port nobody printed to reads as an empty
            // string.
            WriteFile(device, "");
            SetPrinterDevice(port, device.string());
        }
    }
    void TearDown() override {
        // The ports are set through free functions and not through the fixture, so they have to be
        // put back or a later test would inherit paths in this test's directory.
        ResetPrinterDevices();
        ViewsTest::TearDown();
    }
    // Level 5, intelligence 12 and these four spells are what kBookHeader and
    // kTwoColumnsWithReferences spell out; a change here has to be made there too.
    TSpellBookWindow* OpenTheBook() {
        return OpenBook(
            BookOf(5, 12, 0, {"Amber Whisper", "Briar Step", "Cinder Mote", "Fable Lantern"}));
    }
    TScrollWindow* OpenScroll() {
        std::unique_ptr<TSpellList> scroll =
            BookOf(5, 12, 0, {"Amber Whisper", "Briar Step", "Fable Lantern"});
        auto window = std::make_unique<TScrollWindow>(std::move(scroll));
        window->SetHeader(5, 0);
        // The program owns the window after the move, so callers get the pointer InsertWindow
        // returns.
        return static_cast<TScrollWindow*>(app_->InsertWindow(std::move(window)));
    }
    // Queues the check at this point of the script. A message box left open by a failed print is
    // caught here, and the screen text tells what it said.
    void ExpectNoDialog() {
        term_->Then([this] { EXPECT_EQ(ModalDialog(), nullptr) << term_->Text(); });
    }
    std::string Printed(int port) { return ReadFile(dir_ / ("lp" + std::to_string(port - 1))); }
    // The text of the message box on top, its wrapped lines joined again.
    std::string BoxMessage() const {
        // A dialog must be running, as its rectangle is taken without a test for null.
        const TRect box = ScreenRect(ModalDialog());
        std::string message;
        // Inside the frame, between the title row and the button rows.
        for (std::string row :
             ScreenRegion(*term_, TRect(box.a.x + 1, box.a.y + 2, box.b.x - 1, box.b.y - 4))) {
            // The range leaves out the title row and a blank row above, and a blank row, the
            // button, its shadow and the frame below. In a box of ten rows, that keeps rows 2 to
            // 5. Trimming removes the blanks that centre or pad a line.
            row = Trim(row);
            // Lines are joined by one space, standing in for the place where the box wrapped the
            // message.
            if (!row.empty()) message += (message.empty() ? "" : " ") + row;
        }
        return message;
    }
    // Chooses the printer port in Print Options and accepts.
    void PrintTo(int port) {
        // Print Options opens with the focus on the destination and To File chosen, so as many
        // Downs as the port's number reach it: two for LPT 2. The window in front is the one
        // printed.
        term_->Key(kbAltP);
        for (int i = 0; i < port; ++i) term_->Key(kbDown);
        term_->Key(kbEnter);
    }
};

TEST_F(PrintFlowTest, BookToFilesWithEachChoiceOfColumnsAndReferences) {
    struct Case {
        std::vector<std::uint16_t> Keys;  // typed in Print Options, focus on the destination
        const char* File;
        std::string Expected;
    };
    // A column is 50 characters wide: "Amber Whisper [B 11]" has 20 and gets 30 blanks, "Briar
    // Step [T 12]" has 17 and gets 33. The last column is not padded, so Cinder Mote ends its line
    // in two columns but gets 32 blanks in four. The third case needs two Downs to go from 2 to 4
    // columns, which holds because the dialog starts from its defaults again after the one-column
    // case.
    const std::vector<Case> cases = {
        {{}, "defaults.txt", kTwoColumnsWithReferences},
        {{kbTab, kbUp, kbTab, kbDown},
         "one-column.txt",  // "1 column", "No Book & Page"
         kBookHeader + "   level: 1     number per day: 4\r\nAmber Whisper\r\nBriar Step\r\nCinder "
                       "Mote\r\n\r\n"
                       "   level: 2     number per day: 2\r\nFable Lantern\r\n\r\n"},
        {{kbTab, kbDown, kbDown},
         "four-columns.txt",
         kBookHeader +
             "   level: 1     number per day: 4\r\n"
             "Amber Whisper [B 11]" +
             std::string(30, ' ') + "Briar Step [T 12]" + std::string(33, ' ') +
             "Cinder Mote [B 13]" + std::string(32, ' ') +
             "\r\n\r\n"
             "   level: 2     number per day: 2\r\n"
             "Fable Lantern [B 21]" +
             std::string(30, ' ') + "\r\n\r\n"},
    };
    OpenTheBook();
    for (const Case& c : cases) {
        term_->Key(kbAltP);
        for (std::uint16_t key : c.Keys) term_->Key(key);
        term_->Key(kbEnter);
        // Checked before the name is typed, so a dialog other than the file dialog is noticed at
        // this step.
        term_->Then([this] { EXPECT_THAT(ModalDialog()->Title, HasSubstr("Print To . . .")); });
        ChooseFile((dir_ / c.File).string());
        ExpectNoDialog();
    }
    Run();
    // The files are compared after Run, when the whole script has been played.
    for (const Case& c : cases) EXPECT_EQ(ReadFile(dir_ / c.File), c.Expected) << c.File;
}

TEST_F(PrintFlowTest, ExistingFileIsKeptByEnterAndReplacedOnlyAfterOk) {
    // The name holds a %s and a pair of tildes, which a format string and Turbo Vision's hot key
    // marks would swallow. The question has to show the path exactly as it is.
    const std::filesystem::path path = dir_ / "report 50%s ~b~.txt";
    WriteFile(path, "old report\r\n");
    OpenTheBook();
    // Queues the way to the question and stops there, so that the test can answer it in two ways.
    const auto printToExisting = [&] {
        term_->Key(kbAltP);
        term_->Key(kbEnter);
        ChooseFile(path.string());
        term_->Then([&] {
            TDialog* box = ModalDialog();
            ASSERT_NE(box, nullptr) << term_->Text();
            const std::string text = ScreenText(box);
            EXPECT_THAT(text, HasSubstr("Selected File..."));
            EXPECT_THAT(text, HasSubstr(path.string()));
            EXPECT_THAT(text, HasSubstr("already Exists! OK to Overwrite ?"));
        });
    };
    // Enter keeps the file and goes back to Print To, the name typed; Esc
    // there gives up printing.
    printToExisting();
    term_->Key(kbEnter);
    term_->Then([&] {
        auto* dialog = dynamic_cast<TFileDialog*>(ModalDialog());
        ASSERT_NE(dialog, nullptr) << term_->Text();
        EXPECT_THAT(dialog->Title, HasSubstr("Print To . . ."));
        // The input line holds the bare file name, without the directory that was typed before it.
        EXPECT_EQ(dialog->FileName->Data, path.filename().string());
        EXPECT_EQ(ReadFile(path), "old report\r\n");
    });
    term_->Key(kbEsc);
    ExpectNoDialog();
    term_->Then([&] { EXPECT_EQ(ReadFile(path), "old report\r\n"); });
    printToExisting();
    // Alt+K presses OK, the answer that has to be chosen on purpose because Enter means the other
    // one.
    term_->Key(kbAltK);
    ExpectNoDialog();
    Run();
    // The whole content is compared, so a report added after the old text would fail.
    EXPECT_EQ(ReadFile(path), kTwoColumnsWithReferences);
}

TEST_F(PrintFlowTest, APrinterPortPrintsWithoutFileDialogOrQuestion) {
    OpenTheBook();
    term_->Key(kbAltP);
    term_->Key(kbDown);
    term_->Key(kbDown);  // "LPT 2"
    term_->Key(kbEnter);
    ExpectNoDialog();
    Run();
    EXPECT_EQ(Printed(2), kTwoColumnsWithReferences);
    EXPECT_EQ(Printed(1), "");
    EXPECT_EQ(Printed(3), "");
}

// Tab thrice or Alt+F reaches the file formats. The file dialog lists the
// format's files, and a name typed without an extension gets the format's.
TEST_F(PrintFlowTest, AFileFormatWritesItsDocumentUnderItsExtension) {
    struct Case {
        std::vector<std::uint16_t> Keys;
        TReportFormat Format;
        const char* Typed;
        const char* Written;
    };
    // Down walks the formats from Text in the order Markdown, HTML, JSON, card deck, so the number
    // of Downs picks the format. "kept.name" already has an extension and is written under that
    // name, although the format is JSON.
    const std::vector<Case> cases = {
        {{kbTab, kbTab, kbTab, kbDown}, TReportFormat::Markdown, "sheet", "sheet.md"},
        {{kbAltF, kbDown, kbDown}, TReportFormat::Html, "sheet", "sheet.html"},
        {{kbAltF, kbDown, kbDown, kbDown, kbDown},
         TReportFormat::CardDeck,
         "deck",
         "deck.cards.json"},
        {{kbAltF, kbDown, kbDown, kbDown}, TReportFormat::Json, "kept.name", "kept.name"},
    };
    TSpellBookWindow* window = OpenTheBook();
    // Print Options leaves Memorised spells unticked in these cases, yet the Markdown document
    // lists the day's spells, as the last check shows.
    window->Memorised = {{1, "Briar Step", false}, {2, "Fable Lantern", true}};
    for (const Case& c : cases) {
        term_->Key(kbAltP);
        for (std::uint16_t key : c.Keys) term_->Key(key);
        term_->Key(kbEnter);
        const std::string wildcard = "*" + std::string(ReportFormatInfo(c.Format).Extension);
        // The wildcard is captured by value, because the string is gone by the time Run plays the
        // check.
        term_->Then([this, wildcard] { EXPECT_THAT(term_->Text(), HasSubstr(wildcard)); });
        ChooseFile((dir_ / c.Typed).string());
        ExpectNoDialog();
    }
    Run();
    for (const Case& c : cases) {
        const TDocumentBook book{window->Book.get(), TBookKind::Book, &window->Memorised};
        // The expected text comes from the same formatter, with the dialog's defaults of 2 columns
        // and references. This checks that the right format, book and name were used; the literal
        // row below checks a piece of the content itself.
        EXPECT_EQ(ReadFile(dir_ / c.Written), FormatBooks(c.Format, {&book, 1}, 2, true).Text)
            << c.Written;
    }
    EXPECT_THAT(ReadFile(dir_ / "sheet.md"), HasSubstr("| 2 | Fable Lantern | yes |"));
}

// The tabletop items name the schools they had no name for once written.
TEST_F(PrintFlowTest, TabletopItemsTellTheSchoolsTheyLeftOut) {
    // The third value is the spell's school as the list has it. "C" matches no tabletop school,
    // while "zz, nec" has one unknown part and one that becomes necromancy, so the message names C
    // and zz and the second spell still gets a school.
    OpenBook(MakeList({{1, "Amber Whisper", "C"}, {1, "Briar Step", "zz, nec"}}, 5, 12, 0));
    term_->Key(kbAltP);
    term_->Key(kbAltF);
    for (int i = 0; i < 5; ++i) term_->Key(kbDown);  // "Tabletop items"
    term_->Key(kbEnter);
    ChooseFile((dir_ / "items").string());
    term_->Then([this] {
        EXPECT_EQ(BoxMessage(),
                  "No tabletop school for C, zz: those spells were written without one.");
    });
    term_->Key(kbEnter);
    ExpectNoDialog();
    Run();
    // The name was typed without an extension and got the one of this format.
    EXPECT_THAT(
        ReadFile(dir_ / "items.foundry.json"),
        HasSubstr("\"system\": {\n      \"level\": 1,\n      \"school\": \"necromancy\"\n"));
}

// A printer takes the text report whatever format a file would have had.
TEST_F(PrintFlowTest, APrinterPortTakesTheTextReportWhateverTheFormat) {
    OpenTheBook();
    term_->Key(kbAltP);
    term_->Key(kbDown);  // "LPT 1"
    term_->Key(kbAltF);
    term_->Key(kbDown);  // "Markdown"
    term_->Key(kbEnter);
    // A file dialog would still be open at this point if the chosen format had counted for a port.
    ExpectNoDialog();
    Run();
    EXPECT_EQ(Printed(1), kTwoColumnsWithReferences);
}

// Off by default: the report is the book alone. Ticked, the day follows it.
TEST_F(PrintFlowTest, TheMemorisedSpellsFollowTheBookWhenAskedFor) {
    TSpellBookWindow* window = OpenTheBook();
    // The spells are deliberately not in alphabetical order, and the report prints them in the
    // order of this list.
    window->Memorised = {{1, "Briar Step", true}, {1, "Amber Whisper", false}};
    term_->Key(kbAltP);
    term_->Key(kbDown);  // "LPT 1"
    term_->Key(kbEnter);
    ExpectNoDialog();
    term_->Key(kbAltP);
    term_->Key(kbDown);
    term_->Key(kbDown);  // "LPT 2"
    // The tick box is drawn under the references but comes after the file formats in Tab order,
    // hence four Tabs and not three.
    for (int i = 0; i < 4; ++i) term_->Key(kbTab);
    term_->Key(kbSpace);  // "Memorised spells"
    term_->Key(kbEnter);
    ExpectNoDialog();
    Run();
    EXPECT_EQ(Printed(1), kTwoColumnsWithReferences);
    EXPECT_EQ(Printed(2), kTwoColumnsWithReferences +
                              "   memorised spells: ([x] cast)\r\n"
                              "      level 1  [x] Briar Step\r\n"
                              "      level 1  [ ] Amber Whisper\r\n"
                              "\r\n");
}

// The scroll report has its own heading, without the intelligence, and puts the level in front of
// every spell instead of grouping them. The references follow the names, as in the book.
TEST_F(PrintFlowTest, ScrollPrintsOneSpellPerLineWhateverTheColumns) {
    OpenScroll();
    term_->Key(kbAltP);
    term_->Key(kbTab);
    for (int i = 0; i < 3; ++i) term_->Key(kbDown);  // "4 columns"
    term_->Key(kbEnter);
    ChooseFile((dir_ / "scroll.txt").string());
    ExpectNoDialog();
    Run();
    EXPECT_EQ(ReadFile(dir_ / "scroll.txt"),
              "Wizard's Scroll   Level: 5   Specialty: Generalist\r\n"
              "\r\n"
              "   level 1: Amber Whisper [B 11]\r\n"
              "   level 1: Briar Step [T 12]\r\n"
              "   level 2: Fable Lantern [B 21]\r\n");
}

TEST_F(PrintFlowTest, AReportThatCannotBeWrittenIsToldNamingTheDestination) {
    // The directory is missing, so the device cannot be opened or created. This replaces the path
    // SetUp gave port 3.
    SetPrinterDevice(3, (dir_ / "no-such-dir" / "lp2").string());
    OpenTheBook();
    // A printer port that cannot be opened.
    term_->Key(kbAltP);
    for (int i = 0; i < 3; ++i) term_->Key(kbDown);  // "LPT 3"
    term_->Key(kbEnter);
    term_->Then([&] {
        const std::string text = ScreenText(ModalDialog());
        EXPECT_THAT(text, HasSubstr("Error"));
        EXPECT_THAT(text, HasSubstr("Could not print to"));
        EXPECT_THAT(text, HasSubstr("LPT3"));
        // BoxMessage joins the wrapped lines, so the long sentence can be compared whole, down to
        // the variable that would name a queue for this port.
        EXPECT_EQ(BoxMessage(), "Could not print to LPT3: no " +
                                    (dir_ / "no-such-dir" / "lp2").string() +
                                    " and no print queue (set QUILLORY_LPT3)");
    });
    term_->Key(kbEnter);
    ExpectNoDialog();
    // A file nobody may create.
    term_->Key(kbAltP);
    term_->Key(kbEnter);
    // Nobody can create files directly in /proc, not even root, so the failure does not depend on
    // who runs the tests.
    ChooseFile("/proc/quillory-report.txt");
    term_->Then([&] {
        // The system's reason is matched by its shape, a capital followed by small letters and
        // blanks, since its wording may differ.
        const std::string text = ScreenText(ModalDialog());
        EXPECT_THAT(text, HasSubstr("Could not print to"));
        EXPECT_THAT(text, HasSubstr("/proc/quillory-report.txt"));
        // The system's reason follows the name.
        EXPECT_THAT(BoxMessage(),
                    ::testing::MatchesRegex(
                        "Could not print to /proc/quillory-report\\.txt: [A-Z][a-z ]+"));
    });
    term_->Key(kbEnter);
    ExpectNoDialog();
    Run();
}

TEST_F(PrintFlowTest, CancellingAnyStepPrintsNothing) {
    OpenTheBook();
    term_->Key(kbAltP);
    term_->Key(kbEsc);  // Print Options
    ExpectNoDialog();
    term_->Key(kbAltP);
    term_->Key(kbEnter);
    term_->Key(kbEsc);  // the file dialog
    ExpectNoDialog();
    Run();
    // Three of the four entries are the port files made in SetUp and the fourth comes from the
    // base fixture. A report written by mistake would make five.
    EXPECT_EQ(Listing(dir_).size(), 4u);
}

// The ports of a machine without parallel ports, through a private CUPS
// scheduler.
class PrintToQueueTest : public PrintFlowTest {
protected:
    void SetUp() override {
        PrintFlowTest::SetUp();
        cups_ = std::make_unique<TPrivatePrintSystem>();
        // Where the scheduler cannot run, the test is skipped with its reason; the macro also
        // returns, so no queue is added to it.
        if (!cups_->Running()) GTEST_SKIP() << cups_->WhyNot();
        ASSERT_TRUE(cups_->AddQueue("desk"));
        // These paths replace the files PrintFlowTest::SetUp assigned, so the loop has to come
        // after it. With no device to open, a port falls back to its print queue.
        for (int port = 1; port <= 3; ++port)
            SetPrinterDevice(port, (dir_ / ("absent-lp" + std::to_string(port - 1))).string());
    }
    void TearDown() override {
        // The print system goes first, in the reverse order of SetUp.
        cups_.reset();
        PrintFlowTest::TearDown();
    }
    std::unique_ptr<TPrivatePrintSystem> cups_;
};

TEST_F(PrintToQueueTest, BookAndScrollReachTheQueueOfTheirPortByteForByte) {
    // Port 1 has no variable of its own in this test, so it takes the default destination, which
    // CUPS reads from PRINTER.
    TPrivatePrintSystem::SetVariable("PRINTER", "desk");  // LPT 1: the default destination
    TPrivatePrintSystem::SetVariable("QUILLORY_LPT3", "desk");
    OpenTheBook();
    OpenScroll();
    // Each job taken is told with the number the print system gave it.
    const auto expectSent = [&](const std::string& title) {
        // The title is copied into the check, since the parameter is gone when Run plays it. The
        // other names are reached by reference and outlive the script.
        term_->Then([&, title] {
            ASSERT_NE(ModalDialog(), nullptr) << term_->Text();
            EXPECT_THAT(ScreenText(ModalDialog()), HasSubstr("Information"));
            int job = 0;
            for (const auto& [Number, Title] : cups_->Jobs("desk"))
                if (Title == title) job = Number;
            // CUPS numbers its jobs from 1, so 0 means that no job with this title was found.
            ASSERT_NE(job, 0) << title;
            EXPECT_EQ(BoxMessage(), "Sent to desk as job " + std::to_string(job));
        });
        term_->Key(kbEnter);
        ExpectNoDialog();
    };
    PrintTo(3);  // the scroll, in front
    expectSent("Quillory scroll, level 5 Generalist");
    term_->Key(kbF3);  // closes the scroll
    PrintTo(1);        // the book
    expectSent("Quillory spell book, level 5 Generalist");
    Run();
    // The queue works on its own after a job has been accepted, so the captured bytes are complete
    // only once it is idle.
    ASSERT_TRUE(cups_->WaitUntilIdle("desk"));
    // An equal list is built afresh for the expected text, because the scroll's window was closed
    // during the script.
    const std::unique_ptr<TSpellList> scroll =
        BookOf(5, 12, 0, {"Amber Whisper", "Briar Step", "Fable Lantern"});
    // The queue keeps the jobs in the order sent: first the scroll, then the book.
    EXPECT_EQ(cups_->Captured("desk"),
              FormatScrollReport(*scroll, true) + kTwoColumnsWithReferences);
    EXPECT_EQ(cups_->CompletedJobs("desk"),
              (std::vector<std::string>{"Quillory scroll, level 5 Generalist",
                                        "Quillory spell book, level 5 Generalist"}));
}

TEST_F(PrintToQueueTest, ARefusedJobIsToldWithCupssReason) {
    // The queue exists but refuses new jobs, while "nowhere" below names none at all, which gives
    // two different reasons from CUPS.
    ASSERT_TRUE(cups_->Command({"cupsreject", "desk"}));
    TPrivatePrintSystem::SetVariable("QUILLORY_LPT1", "desk");
    TPrivatePrintSystem::SetVariable("QUILLORY_LPT2", "nowhere");
    OpenTheBook();
    PrintTo(1);
    term_->Then([&] {
        EXPECT_EQ(BoxMessage(),
                  "Could not print to LPT1 (print queue desk): Destination \"desk\" is not "
                  "accepting jobs.");
    });
    term_->Key(kbEnter);
    ExpectNoDialog();
    PrintTo(2);
    term_->Then([&] {
        EXPECT_EQ(
            BoxMessage(),
            "Could not print to LPT2 (print queue nowhere): The printer or class does not exist.");
    });
    term_->Key(kbEnter);
    ExpectNoDialog();
    Run();
    // A refusal has to leave nothing behind, neither a waiting job nor any printed bytes.
    EXPECT_EQ(cups_->JobCount("desk"), 0);
    EXPECT_EQ(cups_->Captured("desk"), "");
}

}  // namespace
