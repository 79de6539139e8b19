// Printer ports without their device, printed through a private CUPS
// scheduler: the queue each port reaches, the exact bytes delivered, the
// job's name, and what the user is told when CUPS refuses.
#include "print/print_queue.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <system_error>

#include "print/book_report.h"
#include "print/destination.h"
#include "print/scroll_report.h"
#include "tests/rules/spell_lists.h"
#include "tests/support/private_print_system.h"
#include "views/result_text.h"

namespace {

constexpr int kNecromancer = 5;

// Gives each test its own scheduler with the queues office and cellar, and three port devices
// whose files do not exist, so that a port falls through to a print queue. When the scheduler
// cannot run, the test is skipped.
class PrintQueue : public ::testing::Test {
protected:
    void SetUp() override {
        cups_ = std::make_unique<TPrivatePrintSystem>();
        // GTEST_SKIP leaves SetUp at once; the test body does not run, but TearDown does, with
        // book_ still null.
        if (!cups_->Running()) GTEST_SKIP() << cups_->WhyNot();
        ASSERT_TRUE(cups_->AddQueue("office"));
        ASSERT_TRUE(cups_->AddQueue("cellar"));
        // No parallel port here, whatever the machine has.
        for (int port = 1; port <= 3; ++port)
            SetPrinterDevice(port, (cups_->Folder() / ("lp" + std::to_string(port - 1))).string());
        book_ = MakeList({{1, "Spark", "", ' ', 'P', 3},
                          {1, "Glow", "", ' ', 'P', 4},
                          {2, "Haze", "ill", ' ', 'Q', 9}},
                         9, 15, kNecromancer);
    }

    void TearDown() override {
        // The device paths are global to the test program and point into the scheduler's folder,
        // so they are reset before the scheduler object is.
        ResetPrinterDevices();
        cups_.reset();
    }

    // The path SetUp gave the port, for instance a file lp0 in the scheduler's folder for port 1;
    // the expected messages quote it.
    std::string Device(int port) const { return PrinterDevice(port); }

    std::unique_ptr<TPrivatePrintSystem> cups_;
    std::unique_ptr<TSpellList> book_;
};

TEST_F(PrintQueue, EachPortReachesItsQueueWithTheReportsExactBytes) {
    TPrivatePrintSystem::SetVariable("PRINTER", "office");  // the user's default: LPT1
    TPrivatePrintSystem::SetVariable("QUILLORY_LPT2", "cellar");
    const TResult first = PrintBook(*book_, "LPT1", 3, true);
    ASSERT_TRUE(first) << PrintProblemText("LPT1", first);
    const TResult second = PrintScroll(*book_, "LPT2", false);
    ASSERT_TRUE(second) << PrintProblemText("LPT2", second);
    // A print call returns once the job is taken, not once it is printed, so the captured bytes
    // are complete only after the queue is idle.
    ASSERT_TRUE(cups_->WaitUntilIdle("office"));
    ASSERT_TRUE(cups_->WaitUntilIdle("cellar"));
    EXPECT_EQ(cups_->Captured("office"), FormatBookReport(*book_, 3, true));
    EXPECT_EQ(cups_->Captured("cellar"), FormatScrollReport(*book_, false));
    EXPECT_EQ(cups_->CompletedJobs("office"),
              std::vector<std::string>{"Quillory spell book, level 9 Necromancer"});
    EXPECT_EQ(cups_->CompletedJobs("cellar"),
              std::vector<std::string>{"Quillory scroll, level 9 Necromancer"});

    // A port's own setting wins over the default.
    TPrivatePrintSystem::SetVariable("QUILLORY_LPT1", "cellar");
    const TResult third = PrintBook(*book_, "LPT1", 1, false);
    ASSERT_TRUE(third) << PrintProblemText("LPT1", third);
    ASSERT_TRUE(cups_->WaitUntilIdle("cellar"));
    // Captured bytes add up over jobs: cellar holds the earlier scroll followed by the new book,
    // while office still holds its first job alone, although PRINTER still names it.
    EXPECT_EQ(cups_->Captured("cellar"),
              FormatScrollReport(*book_, false) + FormatBookReport(*book_, 1, false));
    EXPECT_EQ(cups_->Captured("office"), FormatBookReport(*book_, 3, true));
    EXPECT_TRUE(cups_->Captured("lp0").empty());
    EXPECT_FALSE(std::filesystem::exists(Device(1)));  // a missing port never turns into a file
}

TEST_F(PrintQueue, ATakenJobComesBackWithTheQueueAndTheNumberThePrintSystemGaveIt) {
    const TResult direct = SendRawJob("office", "Quillory report", "Spark\n");
    ASSERT_TRUE(direct);
    TPrivatePrintSystem::SetVariable("QUILLORY_LPT2", "cellar");
    const TResult throughPort = PrintScroll(*book_, "LPT2", true);
    ASSERT_TRUE(throughPort) << PrintProblemText("LPT2", throughPort);
    ASSERT_TRUE(cups_->WaitUntilIdle("office"));
    ASSERT_TRUE(cups_->WaitUntilIdle("cellar"));

    // On success Path holds the queue that took the job, not the port the user named.
    EXPECT_EQ(direct.Path, "office");
    EXPECT_EQ(throughPort.Path, "cellar");
    const std::map<int, std::string> office = cups_->Jobs("office");
    const std::map<int, std::string> cellar = cups_->Jobs("cellar");
    // Jobs maps job numbers to titles. The count is asserted first, because at() throws on a
    // missing number.
    ASSERT_EQ(office.count(direct.Job), 1u);
    EXPECT_EQ(office.at(direct.Job), "Quillory report");
    ASSERT_EQ(cellar.count(throughPort.Job), 1u);
    EXPECT_EQ(cellar.at(throughPort.Job), "Quillory scroll, level 9 Necromancer");
    // One scheduler numbers the jobs of all its queues together, so the two numbers differ.
    EXPECT_NE(direct.Job, throughPort.Job);

    // A file or a device gets no job number.
    const std::filesystem::path device = cups_->Folder() / "lp2";
    SetPrinterDevice(3, device.string());
    // Creates the empty file, after which LPT3 has its device and no longer needs a queue.
    std::ofstream(device).flush();
    const TResult toDevice = PrintScroll(*book_, "LPT3", true);
    ASSERT_TRUE(toDevice);
    EXPECT_EQ(toDevice.Job, 0);
    const TResult toFile = PrintScroll(*book_, (cups_->Folder() / "scroll.txt").string(), true);
    ASSERT_TRUE(toFile);
    EXPECT_EQ(toFile.Job, 0);
}

TEST_F(PrintQueue, WithoutAnySettingLpt1TakesTheServersDefault) {
    // Sets the default on the server itself, which LPT1 falls back to when neither QUILLORY_LPT1
    // nor PRINTER is set.
    ASSERT_TRUE(cups_->Command({"lpadmin", "-d", "office"}));
    const TResult printed = PrintScroll(*book_, "LPT1", true);
    ASSERT_TRUE(printed) << PrintProblemText("LPT1", printed);
    ASSERT_TRUE(cups_->WaitUntilIdle("office"));
    EXPECT_EQ(cups_->Captured("office"), FormatScrollReport(*book_, true));
    // LPT2 and LPT3 have no default.
    const TResult refused = PrintScroll(*book_, "LPT3", true);
    // The server still has office as its default here, and LPT3 does not take it.
    EXPECT_FALSE(refused);
    EXPECT_EQ(PrintProblemText("LPT3", refused),
              "LPT3: no " + Device(3) + " and no print queue (set QUILLORY_LPT3)");
}

TEST_F(PrintQueue, ARefusedJobSaysWhatWasTriedAndCupssReason) {
    ASSERT_TRUE(cups_->Command({"cupsreject", "office"}));
    // A stopped CUPS queue still accepts jobs and holds them until it is enabled; the print call
    // must turn it down itself, or the report would come out later, after the user was told it
    // failed.
    ASSERT_TRUE(cups_->Command({"cupsdisable", "-r", "Out of paper", "cellar"}));
    // A null Variable means the case runs with no setting at all; Problem is the whole text
    // expected for the user.
    struct Case {
        const char* Variable;
        const char* Queue;
        const char* Destination;
        std::string Problem;
    };
    // The hint at a default printer appears for LPT1 only, since the other ports have none.
    const Case cases[] = {
        {"QUILLORY_LPT3", "nowhere", "LPT3",
         "LPT3 (print queue nowhere): The printer or class does not exist."},
        {"QUILLORY_LPT2", "office", "LPT2",
         "LPT2 (print queue office): Destination \"office\" is not accepting jobs."},
        {"QUILLORY_LPT1", "cellar", "LPT1",
         "LPT1 (print queue cellar): the queue is stopped: Out of paper"},
        {"PRINTER", "nowhere", "LPT1",
         "LPT1: no " + Device(1) +
             " and no print queue (set QUILLORY_LPT1 or a default printer): "
             "PRINTER environment variable names default destination that does not exist."},
        {nullptr, nullptr, "LPT1",
         "LPT1: no " + Device(1) +
             " and no print queue (set QUILLORY_LPT1 or a default printer): "
             "No default destination."},
        {nullptr, nullptr, "LPT2",
         "LPT2: no " + Device(2) + " and no print queue (set QUILLORY_LPT2)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Problem);
        if (c.Variable != nullptr)
            TPrivatePrintSystem::SetVariable(c.Variable, std::string(c.Queue));
        const TResult result = PrintBook(*book_, c.Destination, 2, true);
        EXPECT_FALSE(result);
        EXPECT_EQ(PrintProblemText(c.Destination, result), c.Problem);
        // Each setting is removed before the next case. Left in place, QUILLORY_LPT1 set to cellar
        // would win over PRINTER in the case after it, and the last LPT1 case would still find a
        // default named.
        if (c.Variable != nullptr) TPrivatePrintSystem::SetVariable(c.Variable, std::nullopt);
    }
    // Nothing was queued, so nothing prints once the queues work again.
    EXPECT_EQ(cups_->JobCount("office"), 0);
    EXPECT_EQ(cups_->JobCount("cellar"), 0);
    EXPECT_TRUE(cups_->Captured("office").empty());
    EXPECT_TRUE(cups_->Captured("cellar").empty());
}

// What the print system hands up: how the queue failed, what it was, and the
// print system's own words as it gave them, with none of ours mixed in.
TEST_F(PrintQueue, AFailureSaysHowAndCarriesThePrintSystemsOwnWords) {
    ASSERT_TRUE(cups_->Command({"cupsreject", "office"}));
    ASSERT_TRUE(cups_->Command({"cupsdisable", "-r", "Out of paper", "cellar"}));
    struct Case {
        const char* Queue;
        TQueueFailure How;
        const char* Detail;
    };
    const Case cases[] = {
        {"nowhere", TQueueFailure::NoSuchQueue, "The printer or class does not exist."},
        {"office", TQueueFailure::Refused, "Destination \"office\" is not accepting jobs."},
        {"cellar", TQueueFailure::Stopped, "Out of paper"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Queue);
        const TResult sent = SendRawJob(c.Queue, "Quillory report", "Spark\n");
        EXPECT_EQ(sent.Step, TStep::PrintQueue);
        EXPECT_EQ(sent.QueueFailure, c.How);
        EXPECT_EQ(sent.Path, c.Queue);
        EXPECT_EQ(sent.Detail, c.Detail);
        // The print system answered, so there is no system error code to pass on.
        EXPECT_FALSE(sent.Error);
    }

    // No variable and no server default is set here, so the lookup fails without a queue name.
    const TFoundQueue noDefault = DefaultPrintQueue();
    EXPECT_FALSE(noDefault);
    EXPECT_EQ(noDefault.Name, "");
    EXPECT_EQ(noDefault.Result.QueueFailure, TQueueFailure::NoDefault);
    EXPECT_EQ(noDefault.Result.Path, "");
    EXPECT_EQ(noDefault.Result.Detail, "No default destination.");
    // LPT2 has no default to look for, so the kind is NoQueue and not NoDefault.
    EXPECT_EQ(PortQueue(2).Result.QueueFailure, TQueueFailure::NoQueue);
    TPrivatePrintSystem::SetVariable("PRINTER", "office");
    const TFoundQueue found = DefaultPrintQueue();
    EXPECT_TRUE(found);
    EXPECT_EQ(found.Name, "office");

    // Out of reach: the server and the system's errno, for the default and for a named queue.
    const std::string reachable = std::getenv("CUPS_SERVER");
    const std::string gone = (cups_->Folder() / "gone.sock").string();
    // The old address was copied into a string first, because changing the variable may invalidate
    // the pointer getenv returned.
    TPrivatePrintSystem::SetVariable("CUPS_SERVER", gone);
    // Both calls must run while the variable names the dead socket, so their results are stored
    // and examined after the address is restored.
    const TResult unreached[] = {DefaultPrintQueue().Result, SendRawJob("office", "t", "x")};
    TPrivatePrintSystem::SetVariable("CUPS_SERVER", reachable);
    for (const TResult& r : unreached) {
        EXPECT_EQ(r.QueueFailure, TQueueFailure::Unreachable);
        EXPECT_EQ(r.Server, gone);
        EXPECT_EQ(r.Error, std::error_code(ENOENT, std::system_category()));
        EXPECT_EQ(r.Detail, "");
    }
    // PRINTER still says office, yet the default lookup leaves Path empty; the direct job keeps
    // the name it was given.
    EXPECT_EQ(unreached[0].Path, "");
    EXPECT_EQ(unreached[1].Path, "office");
    EXPECT_EQ(cups_->JobCount("office"), 0);
    EXPECT_EQ(cups_->JobCount("cellar"), 0);
}

}  // namespace
