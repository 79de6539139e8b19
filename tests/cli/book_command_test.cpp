// quillory book, run as a program: the books New Spell Book would make,
// repeatable by their seed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <regex>
#include <set>
#include <thread>

#include "cli/command_line.h"
#include "print/book_report.h"
#include "rules/generation.h"
#include "rules/memorised_day.h"
#include "rules/validity.h"
#include "spells/book_file.h"
#include "spells/random.h"
#include "spells/spell_file.h"
#include "tests/cli/cli_fixture.h"
#include "tests/support/other_user.h"

namespace {

// Runs the program's book command in a test folder and compares its output, files, messages and
// exit status with books made here in process. The expected side reads the same master list, calls
// SeedRandom and then BuildBook, so both sides match only while they draw from the random source
// in the same order; whatever has drawn in between calls for a new SeedRandom. Where no expected
// book can be built, two runs are compared with each other. The later tests turn to where the
// result goes: missing folders, a full device, links, device nodes and pipes. The numbers below
// are passed as the specialty to BuildBook and set on loaded books, so they must stay those the
// rules use.
enum { Generalist = 0, Illusionist = 1 };

class BookCommand : public TCliTest {
protected:
    // What the generator gives in this process for the same seed: Count books
    // drawn one after another from the master list, as reports, Between
    // parting each from the next.
    std::string ExpectedReports(std::uint32_t seed, int count, std::int16_t level,
                                std::int16_t intelligence, std::int16_t specialty, int columns,
                                bool references, const std::string& between = "") const {
        // Loaded afresh on each call, so master.dat must still be there under that name; the tests
        // that rename it compare two runs instead.
        const std::unique_ptr<TSpellList> master = LoadSpellFile(PathOf("master.dat"));
        // Seeded once, before the loop: the second book goes on from where the first left the
        // source. Seeding inside the loop would give the same book count times.
        SeedRandom(seed);
        std::string reports;
        for (int i = 0; i < count; ++i) {
            const auto book = BuildBook(level, intelligence, specialty, 0, master.get());
            // Put before each book but the first, so three books get two separators and a single
            // book gets none.
            if (i > 0) reports += between;
            reports += FormatBookReport(*book, columns, references);
        }
        return reports;
    }
};

TEST_F(BookCommand, ASeedGivesTheGeneratorsBooksByteForByte) {
    const TRunResult first = Run(
        {"book", "--level", "5", "--intelligence", "9", "--seed", "42", "--master", "master.dat"});
    // The same options in reverse order and in the --name=value form; neither may change the book.
    const TRunResult second =
        Run({"book", "--master=master.dat", "--seed=42", "--intelligence=9", "--level=5"});
    ASSERT_EQ(first.Status, 0) << first.Err;
    // Compared whole: the seed is told even when it was given, and on the error stream, so the
    // report on standard output stays free of it.
    EXPECT_EQ(first.Err, "seed: 42\n");
    EXPECT_EQ(second.Out, first.Out);
    // Two columns with references, as Print Book writes by default.
    EXPECT_EQ(first.Out, ExpectedReports(42, 1, 5, 9, Generalist, 2, true));

    // Only the layout differs from the first run, so the same book must come out: the layout
    // options may not draw from the random source.
    const TRunResult plain = Run({"book", "--level", "5", "--intelligence", "9", "--seed", "42",
                                  "--master", "master.dat", "--columns", "1", "--no-references"});
    EXPECT_EQ(plain.Out, ExpectedReports(42, 1, 5, 9, Generalist, 1, false));

    // Exported, the same book is the spell file Export writes.
    const TRunResult exported = Run({"book", "--level", "5", "--intelligence", "9", "--seed", "42",
                                     "--master", "master.dat", "--export", "book.dat"});
    ASSERT_EQ(exported.Status, 0) << exported.Err;
    const std::unique_ptr<TSpellList> master = LoadSpellFile(PathOf("master.dat"));
    // ExpectedReports above has moved the source on, so it is set back before the book is built
    // again.
    SeedRandom(42);
    const auto book = BuildBook(5, 9, Generalist, 0, master.get());
    ASSERT_TRUE(ExportSpellFile(*book, PathOf("expected.dat")));
    EXPECT_EQ(Read("book.dat"), Read("expected.dat"));
}

// The day is drawn after its book from the same source: one seed, one day.
TEST_F(BookCommand, MemoriseRandomPrintsTheDayAfterEachBook) {
    // No intelligence is given, so the books expected below are built with 12, the command's
    // default.
    const std::vector<std::string> args = {
        "book",     "--level",    "5",          "--specialty", "Illusionist", "--seed", "42",
        "--master", "master.dat", "--memorise", "random",      "--count",     "2"};
    const TRunResult first = Run(args);
    ASSERT_EQ(first.Status, 0) << first.Err;
    EXPECT_EQ(Run(args).Out, first.Out);

    const std::unique_ptr<TSpellList> master = LoadSpellFile(PathOf("master.dat"));
    SeedRandom(42);
    std::string expected;
    for (int i = 0; i < 2; ++i) {
        const auto book = BuildBook(5, 12, Illusionist, 0, master.get());
        TMemorisedDay day;
        // Each day must be drawn before the next book is built. Building both books first would
        // hand the first day's draws to the second book, and the texts would part from there.
        MemoriseRandom(day, *book);
        // With an empty day the comparison would show nothing about how memorised spells are
        // printed.
        EXPECT_FALSE(day.empty());
        if (i > 0) expected += BookReportRule(2, true);
        expected += FormatBookReport(*book, 2, true, &day);
    }
    EXPECT_EQ(first.Out, expected);
    // The expected text comes from the same formatter as the program's and would change along with
    // it, so the heading and its line end are also pinned literally.
    EXPECT_NE(first.Out.find("   memorised spells: ([x] cast)\r\n      level 1  [ ] "),
              std::string::npos);

    // An export holds spells only and has no place for a day, so the two options together are
    // refused rather than the day dropped in silence.
    const TRunResult exported =
        Run({"book", "--master", "master.dat", "--memorise", "random", "--export", "book.dat"});
    EXPECT_NE(exported.Status, 0);
    EXPECT_NE(exported.Err.find("--export writes the spells alone"), std::string::npos)
        << exported.Err;

    // Saved, the book file keeps the day the report shows.
    const TRunResult saved =
        Run({"book", "--level", "5", "--specialty", "Illusionist", "--seed", "42", "--master",
             "master.dat", "--memorise", "random", "--save", "merla.qbk", "--output", "merla.txt"});
    ASSERT_EQ(saved.Status, 0) << saved.Err;
    const TBookFileLoad load = ReadBookFile(PathOf("merla.qbk"));
    ASSERT_TRUE(load.IsBook());
    // The loop above drew two books and two days. The saved run makes only one, so the source goes
    // back to the start to get the first pair again.
    SeedRandom(42);
    const auto book = BuildBook(5, 12, Illusionist, 0, master.get());
    TMemorisedDay day;
    MemoriseRandom(day, *book);
    EXPECT_EQ(load.Header.Memorised, day);
    // The report and the book file come from one run, so both must show the one day that was
    // drawn.
    EXPECT_EQ(Read("merla.txt"), FormatBookReport(*book, 2, true, &day));
}

TEST_F(BookCommand, TheClockSeedIsShownAndRepeatsTheRun) {
    const TRunResult drawn =
        Run({"book", "--level", "7", "--intelligence", "12", "--master", "master.dat"});
    ASSERT_EQ(drawn.Status, 0) << drawn.Err;
    std::smatch seed;
    // regex_match has to cover the whole error text, so anything besides the seed line fails here.
    // The match points into drawn.Err, which must stay unchanged until seed[1] is read below.
    ASSERT_TRUE(std::regex_match(drawn.Err, seed, std::regex("seed: ([0-9]+)\n")));
    const TRunResult again = Run({"book", "--level", "7", "--intelligence", "12", "--master",
                                  "master.dat", "--seed", seed[1].str()});
    EXPECT_EQ(again.Out, drawn.Out);
}

TEST_F(BookCommand, CountExportsNumberedBooksThatDifferAndPassValidation) {
    // The specialty is in capitals here and in mixed case elsewhere: its name is taken in either.
    const TRunResult result =
        Run({"book", "--level", "5", "--intelligence", "9", "--specialty", "ILLUSIONIST",
             "--master", "master.dat", "--seed", "7", "--count", "3", "--export", "book.dat"});
    ASSERT_EQ(result.Status, 0) << result.Err;
    EXPECT_EQ(result.Out, "");
    // With a count above one the number goes before the extension, book.dat giving book-1.dat to
    // book-3.dat, and the plain name is not written.
    EXPECT_FALSE(Exists("book.dat"));
    std::set<std::string> contents;
    for (const std::string name : {"book-1.dat", "book-2.dat", "book-3.dat"}) {
        const std::unique_ptr<TSpellList> book = LoadSpellFile(PathOf(name));
        ASSERT_NE(book, nullptr) << name;
        EXPECT_GT(book->Count, 0) << name;
        // The exported file does not carry its caster, so the level, intelligence and specialty
        // given to the command are set by hand before ValidateBook judges the spells by them.
        book->CasterLevel = 5;
        book->Intelligence = 9;
        book->Specialty = Illusionist;
        // ValidateBook takes out the spells that break a rule, so an unchanged count means that
        // none did.
        const int before = book->Count;
        ValidateBook(*book);
        EXPECT_EQ(book->Count, before) << name;
        contents.insert(Read(name));
    }
    // The set keeps equal contents once: two books alike would leave 2.
    EXPECT_EQ(contents.size(), 3u);
}

TEST_F(BookCommand, CountedReportsArePartedByARuleOnOutputOrInAFile) {
    const std::vector<std::string> args = {"book", "--level",  "5",          "--intelligence",
                                           "10",   "--master", "master.dat", "--seed",
                                           "3",    "--count",  "3"};
    const TRunResult toStdout = Run(args);
    ASSERT_EQ(toStdout.Status, 0) << toStdout.Err;
    // Two columns of cells with references, 50 characters each; none after the last book.
    const std::string rule = std::string(100, '-') + "\r\n\r\n";
    EXPECT_EQ(toStdout.Out, ExpectedReports(3, 3, 5, 10, Generalist, 2, true, rule));
    // Books are parted by the rule alone, with no form feed between them.
    EXPECT_EQ(toStdout.Out.find('\f'), std::string::npos);

    // The rule spans the columns asked for.
    std::vector<std::string> narrow = args;
    narrow.insert(narrow.end(), {"--columns", "1", "--no-references"});
    EXPECT_EQ(Run(narrow).Out, ExpectedReports(3, 3, 5, 10, Generalist, 1, false,
                                               std::string(45, '-') + "\r\n\r\n"));

    std::vector<std::string> toFile = args;
    toFile.insert(toFile.end(), {"--output", "books.txt"});
    const TRunResult written = Run(toFile);
    ASSERT_EQ(written.Status, 0) << written.Err;
    EXPECT_EQ(written.Out, "");
    EXPECT_EQ(Read("books.txt"), toStdout.Out);
}

TEST_F(BookCommand, TheMasterListIsFoundAsTheProgramFindsIt) {
    // With master.dat gone, the first run has to find the list by its usual name. ExpectedReports
    // cannot serve here, as it reads master.dat, so the run that names the file is the measure.
    std::filesystem::rename(dir_ / "master.dat", dir_ / "spells.dat");
    const TRunResult found =
        Run({"book", "--level", "3", "--intelligence", "9", "--seed", "1", "--common"});
    ASSERT_EQ(found.Status, 0) << found.Err;
    const TRunResult named = Run({"book", "--level", "3", "--intelligence", "9", "--seed", "1",
                                  "--common", "--master", "spells.dat"});
    EXPECT_EQ(found.Out, named.Out);
    EXPECT_NE(found.Out.find("Amber Lantern"), std::string::npos);  // a common level-1 spell
}

TEST_F(BookCommand, WithoutAMasterListHereTheUsersDataFolderIsSearched) {
    std::filesystem::create_directories(dir_ / "data-home" / "quillory");
    // The capitals are deliberate: the tests use spells.dat, Spells.Dat and SPELLS.DAT, and the
    // search must find each. This also relies on the program under test taking data-home as the
    // user's data folder.
    std::filesystem::rename(dir_ / "master.dat", dir_ / "data-home" / "quillory" / "Spells.Dat");
    const TRunResult found = Run({"book", "--level", "3", "--intelligence", "9", "--seed", "1"});
    ASSERT_EQ(found.Status, 0) << found.Err;
    const TRunResult named = Run({"book", "--level", "3", "--intelligence", "9", "--seed", "1",
                                  "--master", "data-home/quillory/Spells.Dat"});
    EXPECT_EQ(found.Out, named.Out);

    // One in the working directory comes first.
    Write("SPELLS.DAT", "1,\"Amber Lantern\",\"P\",12,\"C\",\"ill\"\r\n");
    const TRunResult here = Run({"book", "--level", "3", "--intelligence", "9", "--seed", "1"});
    ASSERT_EQ(here.Status, 0) << here.Err;
    // The list just written holds Amber Lantern alone, so Mirror Fog in the report would mean that
    // spells came from another list.
    EXPECT_EQ(here.Out.find("Mirror Fog"), std::string::npos);
    EXPECT_NE(here.Out.find("Amber Lantern"), std::string::npos);
}

TEST_F(BookCommand, LevelAndIntelligenceDefaultToTheDialogsOneAndTwelve) {
    const TRunResult defaults = Run({"book", "--seed", "7", "--master", "master.dat"});
    ASSERT_EQ(defaults.Status, 0) << defaults.Err;
    EXPECT_EQ(defaults.Out, ExpectedReports(7, 1, 1, 12, Generalist, 2, true));
    // Each option is now given alone, and the other must keep its default: level 5 goes with
    // intelligence 12, then intelligence 9 with level 1.
    const TRunResult levelOnly =
        Run({"book", "--seed", "7", "--master", "master.dat", "--level", "5"});
    EXPECT_EQ(levelOnly.Out, ExpectedReports(7, 1, 5, 12, Generalist, 2, true));
    const TRunResult intelligenceOnly =
        Run({"book", "--seed", "7", "--master", "master.dat", "--intelligence", "9"});
    EXPECT_EQ(intelligenceOnly.Out, ExpectedReports(7, 1, 1, 9, Generalist, 2, true));

    const TRunResult help = Run({"book", "--help"});
    EXPECT_NE(help.Out.find("caster level, 1 to 29 (default 1)"), std::string::npos);
    EXPECT_NE(help.Out.find("intelligence, 9 to 21 (default 12)"), std::string::npos);
    EXPECT_TRUE(help.Out.starts_with("Usage: quillory book [--level N] [--intelligence N] "))
        << help.Out;
    EXPECT_NE(
        std::string(kCommandLineSummary).find("quillory book [--level N] [--intelligence N] "),
        std::string::npos)
        << kCommandLineSummary;
    // The master list's default is the program's search, not this folder alone.
    EXPECT_NE(help.Out.find("else from the user's or the installed data folder"), std::string::npos)
        << help.Out;
}

TEST_F(BookCommand, WriteFailuresAreReportedWithStatusOne) {
    // Where holds the options added to the command, StdoutPath the file that takes standard output
    // (empty for the usual capture), and Named the words the error must contain.
    struct TCase {
        std::vector<std::string> Where;
        std::string StdoutPath;
        std::string Named;
    };
    // /dev/full can be opened but fails each write for want of space, so the last case fails only
    // once the report is written out.
    const TCase cases[] = {
        {{"--output", "no-such-dir/books.txt"}, "", "no-such-dir/books.txt"},
        {{"--export", "no-such-dir/book.dat"}, "", "no-such-dir/book.dat"},
        {{}, "/dev/full", "standard output"},
    };
    for (const TCase& testCase : cases) {
        std::vector<std::string> args = {"book", "--level",  "5",         "--intelligence",
                                         "9",    "--master", "master.dat"};
        args.insert(args.end(), testCase.Where.begin(), testCase.Where.end());
        const TRunResult result = Run(args, testCase.StdoutPath);
        EXPECT_EQ(result.Status, 1) << testCase.Named;
        EXPECT_NE(result.Err.find(testCase.Named), std::string::npos) << result.Err;
        // No seed was given, so its number varies and only the start is compared. It comes before
        // the error, which lets a book that could not be written be drawn again.
        EXPECT_TRUE(result.Err.starts_with("seed: ")) << result.Err;
    }
    // A failed write may leave nothing behind, neither a partial result nor a temporary file.
    EXPECT_EQ(Listing(dir_), std::vector<std::string>{"master.dat"});
}

// Root writing through a link that another user planted in a shared folder
// (/tmp) is refused as the shell's "> link" is, for reports and exports.
TEST_F(BookCommand, ALinkAnotherUserPlantedInASharedFolderIsRefused) {
    const TOtherUser other;
    if (!other.Made()) GTEST_SKIP() << other.WhyNot();
    // The other user must be able to pass through the test folder to reach the shared one.
    chmod(dir_.c_str(), 0755);
    std::filesystem::create_directory(dir_ / "shared");
    // Sticky and writable by everyone, as /tmp is. The mode is set by chmod because the umask
    // would cut it down when the folder is created.
    chmod(PathOf("shared").c_str(), 01777);
    Write("precious.conf", "keep me");
    const std::string planted = PathOf("shared/report.txt");
    // The link is made as the other user so that it belongs to them; made by the user running the
    // test, it would not be the case meant here.
    ASSERT_EQ(RunAsUser(other.Uid(), other.Gid(),
                        [&] { return symlink(PathOf("precious.conf").c_str(), planted.c_str()); }),
              0);
    for (const std::string option : {"--output", "--export"}) {
        const TRunResult result = Run({"book", "--level", "5", "--intelligence", "9", "--master",
                                       "master.dat", option, "shared/report.txt"});
        EXPECT_EQ(result.Status, 1) << option;
        EXPECT_NE(result.Err.find("cannot write \"shared/report.txt\": Permission denied"),
                  std::string::npos)
            << result.Err;
    }
    // Neither way round is allowed: the file the link points to keeps its text, and the link
    // itself is not replaced by a report.
    EXPECT_EQ(Read("precious.conf"), "keep me");
    EXPECT_TRUE(std::filesystem::is_symlink(planted));
}

// Replacing a device by a file would put a plain file where /dev/null stood.
TEST_F(BookCommand, ADeviceIsWrittenToNotReplaced) {
    // Device 1,3 is the null device on Linux. A node of its own in the test folder means a failing
    // command replaces this one and not the system's.
    if (mknod(PathOf("null").c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        GTEST_SKIP() << "making a device node needs privileges";
    for (const std::string option : {"--output", "--export"}) {
        const TRunResult result = Run({"book", "--level", "5", "--intelligence", "9", "--master",
                                       "master.dat", option, "null"});
        EXPECT_EQ(result.Status, 0) << result.Err;
        EXPECT_TRUE(std::filesystem::is_character_file(dir_ / "null")) << option;
    }
    // Nothing may be left beside the device either, such as a temporary file.
    EXPECT_EQ(Listing(dir_), (std::vector<std::string>{"master.dat", "null"}));
}

TEST_F(BookCommand, ANamedPipeIsWaitedOnUntilAReaderComes) {
    // As the shell's "> pipe" does: the reader may start after the command.
    ASSERT_EQ(mkfifo(PathOf("pipe").c_str(), 0600), 0);
    std::string heard;
    std::thread reader([&] {
        // The delay lets the command reach the pipe first, so its open has to wait for a reader.
        // An open that does not wait would fail at this point.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const int fd = open(PathOf("pipe").c_str(), O_RDONLY);
        char buffer[4096];
        ssize_t count = 0;
        // read returns 0 once the command has closed its end, so the loop gathers the whole export
        // however it is split into pieces.
        while ((count = read(fd, buffer, sizeof buffer)) > 0)
            heard.append(buffer, static_cast<std::size_t>(count));
        close(fd);
    });
    const TRunResult result = Run({"book", "--level", "5", "--intelligence", "9", "--master",
                                   "master.dat", "--seed", "7", "--export", "pipe"});
    // The thread appends to heard without a lock, so the text may be looked at only after the
    // join.
    reader.join();
    EXPECT_EQ(result.Status, 0) << result.Err;
    // These characters follow the name in a spell line, as in 1,"Amber Lantern","P",12, so finding
    // them shows that spells came through.
    EXPECT_NE(heard.find("\",\"P\","), std::string::npos) << heard;
    EXPECT_TRUE(std::filesystem::is_fifo(dir_ / "pipe"));
}

}  // namespace
