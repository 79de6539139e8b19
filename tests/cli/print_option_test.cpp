// --print, run as the program against a private CUPS scheduler: the report's
// exact bytes reach the queue as a job named after the book or scroll, and a
// refusal ends with CUPS's reason and exit status 1.
#include <gtest/gtest.h>

#include <memory>

#include "print/book_report.h"
#include "print/scroll_report.h"
#include "rules/generation.h"
#include "spells/random.h"
#include "spells/spell_file.h"
#include "tests/cli/cli_fixture.h"
#include "tests/support/private_print_system.h"

namespace {

// Must stand for the same specialty as the word "necromancer" in BookArgs and ScrollArgs: the
// program draws from the word, the expected reports from this number.
constexpr std::int16_t Necromancer = 5;

class PrintOption : public TCliTest {
protected:
    // Without a working scheduler the skip leaves SetUp at once and the test body does not run;
    // TearDown still does, so it has to cope with a fixture that got no queue.
    void SetUp() override {
        TCliTest::SetUp();
        Cups = std::make_unique<TPrivatePrintSystem>();
        if (!Cups->Running()) GTEST_SKIP() << Cups->WhyNot();
        ASSERT_TRUE(Cups->AddQueue("desk"));
    }
    void TearDown() override {
        Cups.reset();
        TCliTest::TearDown();
    }

    // Level 9, intelligence 15, seed 42 and 3 columns come back as literals where the
    // byte-for-byte test builds its expected book, so change both together.
    const std::vector<std::string> BookArgs = {
        "book", "--level",     "9",           "--intelligence",
        "15",   "--specialty", "necromancer", "--seed",
        "42",   "--master",    "master.dat",  "--columns",
        "3"};
    // No --intelligence is given here, which is why the expected scroll is built with 0 for it.
    const std::vector<std::string> ScrollArgs = {
        "scroll",      "--book",      "master.dat", "--counts", "2,1,0,0,0,0,0,0,0", "--level", "9",
        "--specialty", "necromancer", "--seed",     "7"};

    // Args is taken by value, so the shared argument lists stay as they are and each run adds its
    // own options to a fresh copy.
    static std::vector<std::string> With(std::vector<std::string> Args,
                                         std::initializer_list<std::string> More) {
        Args.insert(Args.end(), More);
        return Args;
    }

    std::unique_ptr<TPrivatePrintSystem> Cups;
};

TEST_F(PrintOption, BookAndScrollReachTheQueueByteForByte) {
    const TRunResult Book = Run(With(BookArgs, {"--print", "desk"}));
    ASSERT_EQ(Book.Status, 0) << Book.Err;
    EXPECT_EQ(Book.Out, "");
    EXPECT_EQ(Book.Err, "seed: 42\n");
    // Without a queue named, the user's default destination.
    TPrivatePrintSystem::SetVariable("PRINTER", "desk");
    // --print stands last, with no word after it to be read as a queue name, so the destination
    // has to come from PRINTER.
    const TRunResult Scroll = Run(With(ScrollArgs, {"--print"}));
    ASSERT_EQ(Scroll.Status, 0) << Scroll.Err;
    EXPECT_EQ(Scroll.Out, "");
    // The program may exit before the scheduler has finished its jobs; the captured bytes and the
    // completed jobs are complete only once the queue is idle.
    ASSERT_TRUE(Cups->WaitUntilIdle("desk"));

    const std::unique_ptr<TSpellList> Master = LoadSpellFile(PathOf("master.dat"));
    // Seeded directly before the draw, and again with 7 before the scroll, because each run of the
    // program was a process that started from its own seed.
    SeedRandom(42);
    const std::unique_ptr<TSpellList> ExpectedBook = BuildBook(9, 15, Necromancer, 0, Master.get());
    // The scroll run reads master.dat as its book, so the same list serves as the source here. Its
    // wizard fields are set only after BuildBook has drawn from it.
    Master->CasterLevel = 9;
    Master->Intelligence = 0;
    Master->Specialty = Necromancer;
    SeedRandom(7);
    TSpellList ExpectedScroll(9, 0, Necromancer);
    FillScroll(ExpectedScroll, *Master, TScrollCounts{{2, 1, 0, 0, 0, 0, 0, 0, 0}});
    // Both jobs went to one queue, so the capture is the two reports end to end, the book first
    // because it was run first.
    EXPECT_EQ(Cups->Captured("desk"),
              FormatBookReport(*ExpectedBook, 3, true) + FormatScrollReport(ExpectedScroll, true));
    EXPECT_EQ(Cups->CompletedJobs("desk"),
              (std::vector<std::string>{"Quillory spell book, level 9 Necromancer",
                                        "Quillory scroll, level 9 Necromancer"}));
    // Printing leaves no report file behind in the working directory.
    EXPECT_EQ(Listing(Dir), std::vector<std::string>{"master.dat"});
}

TEST_F(PrintOption, ARefusedJobExitsWithCupssReason) {
    ASSERT_TRUE(Cups->Command({"cupsreject", "desk"}));
    // Three different refusals: a queue that exists but rejects jobs, a queue that does not exist,
    // and no name with no default. The last one needs PRINTER to be unset.
    const std::pair<std::vector<std::string>, std::string> Cases[] = {
        {With(BookArgs, {"--print=desk"}),
         "quillory book: cannot print to queue \"desk\": "
         "Destination \"desk\" is not accepting jobs.\n"},
        {With(ScrollArgs, {"--print", "nowhere"}),
         "quillory scroll: cannot print to queue \"nowhere\": "
         "The printer or class does not exist.\n"},
        {With(BookArgs, {"--print"}),
         "quillory book: no print queue named and no default one (No default "
         "destination.); name one with --print QUEUE or choose a default with "
         "lpoptions -d\n"},
    };
    for (const auto& [Args, Message] : Cases) {
        const TRunResult Result = Run(Args);
        EXPECT_EQ(Result.Status, 1) << Message;
        EXPECT_EQ(Result.Out, "");
        // If Err held no line end, find would give npos, and npos + 1 wraps to 0, so the whole
        // text would be compared.
        EXPECT_EQ(Result.Err.substr(Result.Err.find('\n') + 1), Message);  // after the seed line
    }
    EXPECT_EQ(Cups->JobCount("desk"), 0);
    EXPECT_EQ(Cups->Captured("desk"), "");
}

TEST_F(PrintOption, PrintGoesWithNeitherOutputNorExport) {
    const TRunResult Result = Run(With(BookArgs, {"--export", "book.dat", "--print", "desk"}));
    EXPECT_EQ(Result.Status, 2);
    // The whole of Err is compared: no seed line comes before the message, and the status is 2,
    // where a refused job gives 1.
    EXPECT_EQ(Result.Err, "quillory book: --print and --export cannot be used together\n");
    EXPECT_EQ(Cups->JobCount("desk"), 0);
    EXPECT_EQ(Listing(Dir), std::vector<std::string>{"master.dat"});
}

}  // namespace
