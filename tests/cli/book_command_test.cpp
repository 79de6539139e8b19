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
#include "rules/validity.h"
#include "spells/random.h"
#include "spells/spell_file.h"
#include "tests/cli/cli_fixture.h"

namespace {

// Compares what quillory book writes with books built in the test itself by the same generator, so
// no expected report is stored. This rests on the order of calls: SeedRandom once, then BuildBook
// for one book after another, since the books share one random sequence. Later tests follow the
// output to numbered files, a device, a pipe and places that cannot be written, and the master
// list through the folders searched for it. The two values here are the specialties handed to
// BuildBook or set on a loaded book.
enum { Generalist = 0, Illusionist = 1 };

// Needs no SetUp of its own, because the fixture already leaves master.dat in the folder.
class BookCommand : public TCliTest {
protected:
    // What the generator gives in this process for the same seed: Count books
    // drawn one after another from the master list, as reports.
    std::string ExpectedReports(std::uint32_t Seed, int Count, std::int16_t Level,
                                std::int16_t Intelligence, std::int16_t Specialty, int Columns,
                                bool References) const {
        // The same file the command is given. The pointer keeps the list alive for the whole loop,
        // as BuildBook is only lent it.
        const std::unique_ptr<TSpellList> Master = LoadSpellFile(PathOf("master.dat"));
        // Seeded once, before the loop: the second book goes on from where the first left the
        // sequence. Seeding inside the loop would give the same book Count times.
        SeedRandom(Seed);
        std::string Reports;
        for (int I = 0; I < Count; ++I) {
            const auto Book = BuildBook(Level, Intelligence, Specialty, 0, Master.get());
            // Reports are joined with nothing between them, and the command's output must match
            // that byte for byte.
            Reports += FormatBookReport(*Book, Columns, References);
        }
        return Reports;
    }
};

TEST_F(BookCommand, ASeedGivesTheGeneratorsBooksByteForByte) {
    const TRunResult First = Run(
        {"book", "--level", "5", "--intelligence", "9", "--seed", "42", "--master", "master.dat"});
    // The same options in another order and in the --name=value form; neither may change the book.
    const TRunResult Second =
        Run({"book", "--master=master.dat", "--seed=42", "--intelligence=9", "--level=5"});
    ASSERT_EQ(First.Status, 0) << First.Err;
    // The seed goes to standard error, which keeps the report on standard output free of it.
    EXPECT_EQ(First.Err, "seed: 42\n");
    EXPECT_EQ(Second.Out, First.Out);
    // Two columns with references, as Print Book writes by default.
    EXPECT_EQ(First.Out, ExpectedReports(42, 1, 5, 9, Generalist, 2, true));

    // The same seed and caster, so only the layout may differ from the first run.
    const TRunResult Plain = Run({"book", "--level", "5", "--intelligence", "9", "--seed", "42",
                                  "--master", "master.dat", "--columns", "1", "--no-references"});
    EXPECT_EQ(Plain.Out, ExpectedReports(42, 1, 5, 9, Generalist, 1, false));

    // Exported, the same book is the spell file Export writes.
    const TRunResult Exported = Run({"book", "--level", "5", "--intelligence", "9", "--seed", "42",
                                     "--master", "master.dat", "--export", "book.dat"});
    ASSERT_EQ(Exported.Status, 0) << Exported.Err;
    const std::unique_ptr<TSpellList> Master = LoadSpellFile(PathOf("master.dat"));
    // Seeded again because ExpectedReports has moved this process's random sequence on; without it
    // the book would not be the one for seed 42.
    SeedRandom(42);
    const auto Book = BuildBook(5, 9, Generalist, 0, Master.get());
    ASSERT_TRUE(ExportSpellFile(*Book, PathOf("expected.dat")));
    EXPECT_EQ(Read("book.dat"), Read("expected.dat"));
}

TEST_F(BookCommand, TheClockSeedIsShownAndRepeatsTheRun) {
    const TRunResult Drawn =
        Run({"book", "--level", "7", "--intelligence", "12", "--master", "master.dat"});
    ASSERT_EQ(Drawn.Status, 0) << Drawn.Err;
    std::smatch Seed;
    // The whole of standard error must match, so nothing but the seed line may stand there. Group
    // 1 holds the digits, which the second run passes back as --seed.
    ASSERT_TRUE(std::regex_match(Drawn.Err, Seed, std::regex("seed: ([0-9]+)\n")));
    const TRunResult Again = Run({"book", "--level", "7", "--intelligence", "12", "--master",
                                  "master.dat", "--seed", Seed[1].str()});
    EXPECT_EQ(Again.Out, Drawn.Out);
}

TEST_F(BookCommand, CountExportsNumberedBooksThatDifferAndPassValidation) {
    // The specialty is in capitals here and in other case elsewhere, so its name is matched
    // without regard to case.
    const TRunResult Result =
        Run({"book", "--level", "5", "--intelligence", "9", "--specialty", "ILLUSIONIST",
             "--master", "master.dat", "--seed", "7", "--count", "3", "--export", "book.dat"});
    ASSERT_EQ(Result.Status, 0) << Result.Err;
    EXPECT_EQ(Result.Out, "");
    // With a count of 3 the number goes before the extension, book.dat becoming book-1.dat to
    // book-3.dat, and the plain name is not written at all.
    EXPECT_FALSE(Exists("book.dat"));
    std::set<std::string> Contents;
    for (const std::string Name : {"book-1.dat", "book-2.dat", "book-3.dat"}) {
        const std::unique_ptr<TSpellList> Book = LoadSpellFile(PathOf(Name));
        ASSERT_NE(Book, nullptr) << Name;
        // An empty book would pass the validation below without proving anything.
        EXPECT_GT(Book->Count, 0) << Name;
        // Spell lines hold no caster, so the level, intelligence and specialty given to the
        // command are set here for ValidateBook to judge by.
        Book->CasterLevel = 5;
        Book->Intelligence = 9;
        Book->Specialty = Illusionist;
        // ValidateBook removes the spells that break a rule, so an unchanged count means it found
        // none.
        const int Before = Book->Count;
        ValidateBook(*Book);
        EXPECT_EQ(Book->Count, Before) << Name;
        Contents.insert(Read(Name));
    }
    // A set keeps equal texts once, so three entries mean that no two books are alike.
    EXPECT_EQ(Contents.size(), 3u);
}

TEST_F(BookCommand, CountedReportsFollowOneAnotherOnOutputOrInAFile) {
    const std::vector<std::string> Args = {"book", "--level",  "5",          "--intelligence",
                                           "10",   "--master", "master.dat", "--seed",
                                           "3",    "--count",  "3"};
    const TRunResult ToStdout = Run(Args);
    ASSERT_EQ(ToStdout.Status, 0) << ToStdout.Err;
    // Seed 3, then a count of 3, at level 5 and intelligence 10.
    EXPECT_EQ(ToStdout.Out, ExpectedReports(3, 3, 5, 10, Generalist, 2, true));

    std::vector<std::string> ToFile = Args;
    // Only the destination is added, so the file must hold exactly what went to standard output
    // before.
    ToFile.insert(ToFile.end(), {"--output", "books.txt"});
    const TRunResult Written = Run(ToFile);
    ASSERT_EQ(Written.Status, 0) << Written.Err;
    EXPECT_EQ(Written.Out, "");
    EXPECT_EQ(Read("books.txt"), ToStdout.Out);
}

TEST_F(BookCommand, TheMasterListIsFoundAsTheProgramFindsIt) {
    // Renamed, not copied, so that no master.dat is left to be found. The search asks for
    // SPELLS.DAT and must accept the name in small letters.
    std::filesystem::rename(Dir / "master.dat", Dir / "spells.dat");
    const TRunResult Found =
        Run({"book", "--level", "3", "--intelligence", "9", "--seed", "1", "--common"});
    ASSERT_EQ(Found.Status, 0) << Found.Err;
    const TRunResult Named = Run({"book", "--level", "3", "--intelligence", "9", "--seed", "1",
                                  "--common", "--master", "spells.dat"});
    EXPECT_EQ(Found.Out, Named.Out);
    // Guards against two runs that agree only because both reports are empty.
    EXPECT_NE(Found.Out.find("Amber Lantern"), std::string::npos);  // a common level-1 spell
}

TEST_F(BookCommand, WithoutAMasterListHereTheUsersDataFolderIsSearched) {
    std::filesystem::create_directories(Dir / "data-home" / "quillory");
    // The move leaves the working directory without a list, so only the data folder can supply
    // one, here under a name in mixed case.
    std::filesystem::rename(Dir / "master.dat", Dir / "data-home" / "quillory" / "Spells.Dat");
    const TRunResult Found = Run({"book", "--level", "3", "--intelligence", "9", "--seed", "1"});
    ASSERT_EQ(Found.Status, 0) << Found.Err;
    const TRunResult Named = Run({"book", "--level", "3", "--intelligence", "9", "--seed", "1",
                                  "--master", "data-home/quillory/Spells.Dat"});
    EXPECT_EQ(Found.Out, Named.Out);

    // One in the working directory comes first.
    Write("SPELLS.DAT", "1,\"Amber Lantern\",\"P\",12,\"C\",\"ill\"\r\n");
    // The list just written holds a single spell, while the fuller one still lies in the data
    // folder. Another spell's name in the report would show that the wrong list was read.
    const TRunResult Here = Run({"book", "--level", "3", "--intelligence", "9", "--seed", "1"});
    ASSERT_EQ(Here.Status, 0) << Here.Err;
    EXPECT_EQ(Here.Out.find("Mirror Fog"), std::string::npos);
    EXPECT_NE(Here.Out.find("Amber Lantern"), std::string::npos);
}

TEST_F(BookCommand, LevelAndIntelligenceDefaultToTheDialogsOneAndTwelve) {
    const TRunResult Defaults = Run({"book", "--seed", "7", "--master", "master.dat"});
    ASSERT_EQ(Defaults.Status, 0) << Defaults.Err;
    EXPECT_EQ(Defaults.Out, ExpectedReports(7, 1, 1, 12, Generalist, 2, true));
    // Giving one of the two options must leave the other at its default: level 5 goes with
    // intelligence 12, and further down intelligence 9 with level 1.
    const TRunResult LevelOnly =
        Run({"book", "--seed", "7", "--master", "master.dat", "--level", "5"});
    EXPECT_EQ(LevelOnly.Out, ExpectedReports(7, 1, 5, 12, Generalist, 2, true));
    const TRunResult IntelligenceOnly =
        Run({"book", "--seed", "7", "--master", "master.dat", "--intelligence", "9"});
    EXPECT_EQ(IntelligenceOnly.Out, ExpectedReports(7, 1, 1, 9, Generalist, 2, true));

    // The help and the summary must tell the same defaults as the runs above show, and the
    // brackets mark both options as optional.
    const TRunResult Help = Run({"book", "--help"});
    EXPECT_NE(Help.Out.find("caster level, 1 to 29 (default 1)"), std::string::npos);
    EXPECT_NE(Help.Out.find("intelligence, 9 to 21 (default 12)"), std::string::npos);
    EXPECT_TRUE(Help.Out.starts_with("Usage: quillory book [--level N] [--intelligence N] "))
        << Help.Out;
    EXPECT_NE(std::string(CommandLineSummary).find("quillory book [--level N] [--intelligence N] "),
              std::string::npos)
        << CommandLineSummary;
    // The master list's default is the program's search, not this folder alone.
    EXPECT_NE(Help.Out.find("else from the user's or the installed data folder"), std::string::npos)
        << Help.Out;
}

TEST_F(BookCommand, WriteFailuresAreReportedWithStatusOne) {
    // Where holds the extra arguments and Named what the message must mention. StdoutPath, when
    // not empty, is where Run sends standard output.
    struct TCase {
        std::vector<std::string> Where;
        std::string StdoutPath;
        std::string Named;
    };
    // On Linux /dev/full refuses every write as if the disk were full, which makes standard output
    // fail without filling anything.
    const TCase Cases[] = {
        {{"--output", "no-such-dir/books.txt"}, "", "no-such-dir/books.txt"},
        {{"--export", "no-such-dir/book.dat"}, "", "no-such-dir/book.dat"},
        {{}, "/dev/full", "standard output"},
    };
    for (const TCase& Case : Cases) {
        std::vector<std::string> Args = {"book", "--level",  "5",         "--intelligence",
                                         "9",    "--master", "master.dat"};
        Args.insert(Args.end(), Case.Where.begin(), Case.Where.end());
        const TRunResult Result = Run(Args, Case.StdoutPath);
        EXPECT_EQ(Result.Status, 1) << Case.Named;
        EXPECT_NE(Result.Err.find(Case.Named), std::string::npos) << Result.Err;
        // The seed line comes before the failure message, so a failed run can still be repeated.
        EXPECT_TRUE(Result.Err.starts_with("seed: ")) << Result.Err;
    }
    // No half-written file, no temporary one and no new no-such-dir may be left behind.
    EXPECT_EQ(Listing(Dir), std::vector<std::string>{"master.dat"});
}

// Replacing a device by a file would put a plain file where /dev/null stood.
TEST_F(BookCommand, ADeviceIsWrittenToNotReplaced) {
    // Device 1, 3 is the Linux null device. It is made in the test's folder, so a command that
    // replaced it would not touch the system's own.
    if (mknod(PathOf("null").c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        GTEST_SKIP() << "making a device node needs privileges";
    for (const std::string Option : {"--output", "--export"}) {
        const TRunResult Result = Run({"book", "--level", "5", "--intelligence", "9", "--master",
                                       "master.dat", Option, "null"});
        EXPECT_EQ(Result.Status, 0) << Result.Err;
        // Checked after each option, as the second run needs the node to have survived the first.
        EXPECT_TRUE(std::filesystem::is_character_file(Dir / "null")) << Option;
    }
    EXPECT_EQ(Listing(Dir), (std::vector<std::string>{"master.dat", "null"}));
}

TEST_F(BookCommand, ANamedPipeIsWaitedOnUntilAReaderComes) {
    // As the shell's "> pipe" does: the reader may start after the command.
    ASSERT_EQ(mkfifo(PathOf("pipe").c_str(), 0600), 0);
    std::string Heard;
    // The delay gives the command time to reach the pipe first, where opening it for writing
    // blocks until this thread opens the other end.
    std::thread Reader([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const int Fd = open(PathOf("pipe").c_str(), O_RDONLY);
        char Buffer[4096];
        ssize_t Count = 0;
        // Read gives 0 once the writer has closed its end, so the loop gathers the whole export,
        // however many pieces it comes in.
        while ((Count = read(Fd, Buffer, sizeof Buffer)) > 0)
            Heard.append(Buffer, static_cast<std::size_t>(Count));
        close(Fd);
    });
    const TRunResult Result = Run({"book", "--level", "5", "--intelligence", "9", "--master",
                                   "master.dat", "--seed", "7", "--export", "pipe"});
    // Heard belongs to the thread until it is joined, so it may be looked at only after this.
    Reader.join();
    EXPECT_EQ(Result.Status, 0) << Result.Err;
    // The closing quote of a name and the field after it, enough to show that spell lines came
    // through.
    EXPECT_NE(Heard.find("\",\"P\","), std::string::npos) << Heard;
    EXPECT_TRUE(std::filesystem::is_fifo(Dir / "pipe"));
}

}  // namespace
