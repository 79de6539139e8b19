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

// The number that BuildBook and TSpellList take for the specialty the command lines spell as
// necromancer.
constexpr std::int16_t kNecromancer = 5;

// Every test has a scheduler of its own with the one queue desk, so job counts and captured bytes
// come from that test's runs alone.
class PrintOption : public TCliTest {
protected:
    // The base class goes first, as it makes the working directory and the master list. A skip or
    // a failed assertion here keeps the test body from running, so the tests may count on a
    // running scheduler and its queue.
    void SetUp() override {
        TCliTest::SetUp();
        cups_ = std::make_unique<TPrivatePrintSystem>();
        if (!cups_->Running()) GTEST_SKIP() << cups_->WhyNot();
        ASSERT_TRUE(cups_->AddQueue("desk"));
    }
    // Takes things down in the reverse order of SetUp. It also runs after a skip, when cups_ holds
    // a scheduler that is not running.
    void TearDown() override {
        cups_.reset();
        TCliTest::TearDown();
    }

    // Level 9, intelligence 15, seed 42 and 3 columns come back as plain numbers in the expected
    // reports below, so they have to change together.
    const std::vector<std::string> bookArgs_ = {
        "book", "--level",     "9",           "--intelligence",
        "15",   "--specialty", "necromancer", "--seed",
        "42",   "--master",    "master.dat",  "--columns",
        "3"};
    const std::vector<std::string> scrollArgs_ = {
        "scroll",      "--book",      "master.dat", "--counts", "2,1,0,0,0,0,0,0,0", "--level", "9",
        "--specialty", "necromancer", "--seed",     "7"};

    static std::vector<std::string> With(std::vector<std::string> args,
                                         std::initializer_list<std::string> more) {
        args.insert(args.end(), more);
        return args;
    }

    std::unique_ptr<TPrivatePrintSystem> cups_;
};

TEST_F(PrintOption, BookAndScrollReachTheQueueByteForByte) {
    const TRunResult book = Run(With(bookArgs_, {"--print", "desk"}));
    ASSERT_EQ(book.Status, 0) << book.Err;
    EXPECT_EQ(book.Out, "");
    EXPECT_EQ(book.Err, "seed: 42\n");
    // Without a queue named, the user's default destination.
    TPrivatePrintSystem::SetVariable("PRINTER", "desk");
    // --print comes last with no queue after it, so the destination is taken from PRINTER, which
    // reaches the program because RunProgram passes on this process's environment.
    const TRunResult scroll = Run(With(scrollArgs_, {"--print"}));
    ASSERT_EQ(scroll.Status, 0) << scroll.Err;
    EXPECT_EQ(scroll.Out, "");
    // The program's exit only says that the job was handed over; the bytes and the list of
    // finished jobs are complete once the queue is idle.
    ASSERT_TRUE(cups_->WaitUntilIdle("desk"));

    const std::unique_ptr<TSpellList> master = LoadSpellFile(PathOf("master.dat"));
    SeedRandom(42);
    const std::unique_ptr<TSpellList> expectedBook =
        BuildBook(9, 15, kNecromancer, 0, master.get());
    // The scroll run read master.dat as the wizard's book, so the same list is given that caster's
    // values here; the intelligence is 0 because scrollArgs_ names none.
    master->CasterLevel = 9;
    master->Intelligence = 0;
    master->Specialty = kNecromancer;
    // The scroll came from a run of its own with --seed 7. Going on from the draws made for the
    // book would pick from another point in the sequence.
    SeedRandom(7);
    TSpellList expectedScroll(9, 0, kNecromancer);
    FillScroll(expectedScroll, *master, TScrollCounts{{2, 1, 0, 0, 0, 0, 0, 0, 0}});
    EXPECT_EQ(cups_->Captured("desk"),
              FormatBookReport(*expectedBook, 3, true) + FormatScrollReport(expectedScroll, true));
    EXPECT_EQ(cups_->CompletedJobs("desk"),
              (std::vector<std::string>{"Quillory spell book, level 9 Necromancer",
                                        "Quillory scroll, level 9 Necromancer"}));
    EXPECT_EQ(Listing(dir_), std::vector<std::string>{"master.dat"});
}

TEST_F(PrintOption, CountedBooksStartEachOnANewPageOfOneJob) {
    const TRunResult books = Run(With(bookArgs_, {"--count", "3", "--print", "desk"}));
    ASSERT_EQ(books.Status, 0) << books.Err;
    ASSERT_TRUE(cups_->WaitUntilIdle("desk"));

    const std::unique_ptr<TSpellList> master = LoadSpellFile(PathOf("master.dat"));
    SeedRandom(42);
    std::string expected;
    for (int number = 1; number <= 3; ++number) {
        // The form feed goes between books only: three books have two of them, with none before
        // the first or after the last.
        if (number > 1) expected += '\f';
        expected += FormatBookReport(*BuildBook(9, 15, kNecromancer, 0, master.get()), 3, true);
    }
    EXPECT_EQ(cups_->Captured("desk"), expected);
    EXPECT_EQ(cups_->CompletedJobs("desk"),
              std::vector<std::string>{"Quillory spell book, level 9 Necromancer"});
}

TEST_F(PrintOption, ARefusedJobExitsWithCupssReason) {
    // The queue stays in place but takes no new jobs, which gives the first case its reason; the
    // second names a queue that does not exist, and the third names none and has no default.
    ASSERT_TRUE(cups_->Command({"cupsreject", "desk"}));
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {With(bookArgs_, {"--print=desk"}),
         "quillory book: cannot print to queue \"desk\": "
         "Destination \"desk\" is not accepting jobs.\n"},
        {With(scrollArgs_, {"--print", "nowhere"}),
         "quillory scroll: cannot print to queue \"nowhere\": "
         "The printer or class does not exist.\n"},
        {With(bookArgs_, {"--print"}),
         "quillory book: no print queue named and no default one (No default "
         "destination.); name one with --print QUEUE or choose a default with "
         "lpoptions -d\n"},
    };
    for (const auto& [Args, Message] : cases) {
        const TRunResult result = Run(Args);
        EXPECT_EQ(result.Status, 1) << Message;
        EXPECT_EQ(result.Out, "");
        // The seed line differs between the book and scroll cases, so it is cut off. Without any
        // line end, npos + 1 wraps to 0 and the whole text is compared.
        EXPECT_EQ(result.Err.substr(result.Err.find('\n') + 1), Message);  // after the seed line
    }
    EXPECT_EQ(cups_->JobCount("desk"), 0);
    EXPECT_EQ(cups_->Captured("desk"), "");
}

TEST_F(PrintOption, PrintGoesWithNeitherOutputNorExport) {
    const TRunResult result = Run(With(bookArgs_, {"--export", "book.dat", "--print", "desk"}));
    // Options that clash give status 2, unlike the 1 of a refused job; the checks below show that
    // neither a job nor a file came of it.
    EXPECT_EQ(result.Status, 2);
    EXPECT_EQ(result.Err, "quillory book: --print and --export cannot be used together\n");
    EXPECT_EQ(cups_->JobCount("desk"), 0);
    EXPECT_EQ(Listing(dir_), std::vector<std::string>{"master.dat"});
}

}  // namespace
