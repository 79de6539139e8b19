// Printer ports without their device, printed through a private CUPS
// scheduler: the queue each port reaches, the exact bytes delivered, the
// job's name, and what the user is told when CUPS refuses.
#include "print/print_queue.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <system_error>

#include "print/book_report.h"
#include "print/destination.h"
#include "print/scroll_report.h"
#include "tests/rules/spell_lists.h"
#include "tests/support/private_print_system.h"
#include "views/result_text.h"

namespace {

constexpr int Necromancer = 5;

class PrintQueue : public ::testing::Test {
protected:
    void SetUp() override {
        Cups = std::make_unique<TPrivatePrintSystem>();
        if (!Cups->Running()) GTEST_SKIP() << Cups->WhyNot();
        ASSERT_TRUE(Cups->AddQueue("office"));
        ASSERT_TRUE(Cups->AddQueue("cellar"));
        // No parallel port here, whatever the machine has.
        for (int Port = 1; Port <= 3; ++Port)
            SetPrinterDevice(Port, (Cups->Folder() / ("lp" + std::to_string(Port - 1))).string());
        Book = MakeList({{1, "Spark", "", ' ', 'P', 3},
                         {1, "Glow", "", ' ', 'P', 4},
                         {2, "Haze", "ill", ' ', 'Q', 9}},
                        9, 15, Necromancer);
    }

    void TearDown() override {
        ResetPrinterDevices();
        Cups.reset();
    }

    std::string Device(int Port) const { return PrinterDevice(Port); }

    std::unique_ptr<TPrivatePrintSystem> Cups;
    std::unique_ptr<TSpellList> Book;
};

TEST_F(PrintQueue, EachPortReachesItsQueueWithTheReportsExactBytes) {
    TPrivatePrintSystem::SetVariable("PRINTER", "office");  // the user's default: LPT1
    TPrivatePrintSystem::SetVariable("QUILLORY_LPT2", "cellar");
    const TResult First = PrintBook(*Book, "LPT1", 3, true);
    ASSERT_TRUE(First) << PrintProblemText("LPT1", First);
    const TResult Second = PrintScroll(*Book, "LPT2", false);
    ASSERT_TRUE(Second) << PrintProblemText("LPT2", Second);
    ASSERT_TRUE(Cups->WaitUntilIdle("office"));
    ASSERT_TRUE(Cups->WaitUntilIdle("cellar"));
    EXPECT_EQ(Cups->Captured("office"), FormatBookReport(*Book, 3, true));
    EXPECT_EQ(Cups->Captured("cellar"), FormatScrollReport(*Book, false));
    EXPECT_EQ(Cups->CompletedJobs("office"),
              std::vector<std::string>{"Quillory spell book, level 9 Necromancer"});
    EXPECT_EQ(Cups->CompletedJobs("cellar"),
              std::vector<std::string>{"Quillory scroll, level 9 Necromancer"});

    // A port's own setting wins over the default.
    TPrivatePrintSystem::SetVariable("QUILLORY_LPT1", "cellar");
    const TResult Third = PrintBook(*Book, "LPT1", 1, false);
    ASSERT_TRUE(Third) << PrintProblemText("LPT1", Third);
    ASSERT_TRUE(Cups->WaitUntilIdle("cellar"));
    EXPECT_EQ(Cups->Captured("cellar"),
              FormatScrollReport(*Book, false) + FormatBookReport(*Book, 1, false));
    EXPECT_EQ(Cups->Captured("office"), FormatBookReport(*Book, 3, true));
    EXPECT_TRUE(Cups->Captured("lp0").empty());
    EXPECT_FALSE(std::filesystem::exists(Device(1)));  // a missing port never turns into a file
}

TEST_F(PrintQueue, WithoutAnySettingLpt1TakesTheServersDefault) {
    ASSERT_TRUE(Cups->Command({"lpadmin", "-d", "office"}));
    const TResult Printed = PrintScroll(*Book, "LPT1", true);
    ASSERT_TRUE(Printed) << PrintProblemText("LPT1", Printed);
    ASSERT_TRUE(Cups->WaitUntilIdle("office"));
    EXPECT_EQ(Cups->Captured("office"), FormatScrollReport(*Book, true));
    // LPT2 and LPT3 have no default.
    const TResult Refused = PrintScroll(*Book, "LPT3", true);
    EXPECT_FALSE(Refused);
    EXPECT_EQ(PrintProblemText("LPT3", Refused),
              "LPT3: no " + Device(3) + " and no print queue (set QUILLORY_LPT3)");
}

TEST_F(PrintQueue, ARefusedJobSaysWhatWasTriedAndCupssReason) {
    ASSERT_TRUE(Cups->Command({"cupsreject", "office"}));
    ASSERT_TRUE(Cups->Command({"cupsdisable", "-r", "Out of paper", "cellar"}));
    struct Case {
        const char* Variable;
        const char* Queue;
        const char* Destination;
        std::string Problem;
    };
    const Case Cases[] = {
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
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Problem);
        if (C.Variable != nullptr)
            TPrivatePrintSystem::SetVariable(C.Variable, std::string(C.Queue));
        const TResult Result = PrintBook(*Book, C.Destination, 2, true);
        EXPECT_FALSE(Result);
        EXPECT_EQ(PrintProblemText(C.Destination, Result), C.Problem);
        if (C.Variable != nullptr) TPrivatePrintSystem::SetVariable(C.Variable, std::nullopt);
    }
    // Nothing was queued, so nothing prints once the queues work again.
    EXPECT_EQ(Cups->JobCount("office"), 0);
    EXPECT_EQ(Cups->JobCount("cellar"), 0);
    EXPECT_TRUE(Cups->Captured("office").empty());
    EXPECT_TRUE(Cups->Captured("cellar").empty());
}

// What the print system hands up: how the queue failed, what it was, and the
// print system's own words as it gave them, with none of ours mixed in.
TEST_F(PrintQueue, AFailureSaysHowAndCarriesThePrintSystemsOwnWords) {
    ASSERT_TRUE(Cups->Command({"cupsreject", "office"}));
    ASSERT_TRUE(Cups->Command({"cupsdisable", "-r", "Out of paper", "cellar"}));
    struct Case {
        const char* Queue;
        TQueueFailure How;
        const char* Detail;
    };
    const Case Cases[] = {
        {"nowhere", TQueueFailure::NoSuchQueue, "The printer or class does not exist."},
        {"office", TQueueFailure::Refused, "Destination \"office\" is not accepting jobs."},
        {"cellar", TQueueFailure::Stopped, "Out of paper"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Queue);
        const TResult Sent = SendRawJob(C.Queue, "Quillory report", "Spark\n");
        EXPECT_EQ(Sent.Step, TStep::PrintQueue);
        EXPECT_EQ(Sent.QueueFailure, C.How);
        EXPECT_EQ(Sent.Path, C.Queue);
        EXPECT_EQ(Sent.Detail, C.Detail);
        EXPECT_FALSE(Sent.Error);
    }

    const TFoundQueue NoDefault = DefaultPrintQueue();
    EXPECT_FALSE(NoDefault);
    EXPECT_EQ(NoDefault.Name, "");
    EXPECT_EQ(NoDefault.Result.QueueFailure, TQueueFailure::NoDefault);
    EXPECT_EQ(NoDefault.Result.Path, "");
    EXPECT_EQ(NoDefault.Result.Detail, "No default destination.");
    EXPECT_EQ(PortQueue(2).Result.QueueFailure, TQueueFailure::NoQueue);
    TPrivatePrintSystem::SetVariable("PRINTER", "office");
    const TFoundQueue Found = DefaultPrintQueue();
    EXPECT_TRUE(Found);
    EXPECT_EQ(Found.Name, "office");

    // Out of reach: the server and the system's errno, for the default and for a named queue.
    const std::string Reachable = std::getenv("CUPS_SERVER");
    const std::string Gone = (Cups->Folder() / "gone.sock").string();
    TPrivatePrintSystem::SetVariable("CUPS_SERVER", Gone);
    const TResult Unreached[] = {DefaultPrintQueue().Result, SendRawJob("office", "t", "x")};
    TPrivatePrintSystem::SetVariable("CUPS_SERVER", Reachable);
    for (const TResult& R : Unreached) {
        EXPECT_EQ(R.QueueFailure, TQueueFailure::Unreachable);
        EXPECT_EQ(R.Server, Gone);
        EXPECT_EQ(R.Error, std::error_code(ENOENT, std::system_category()));
        EXPECT_EQ(R.Detail, "");
    }
    EXPECT_EQ(Unreached[0].Path, "");
    EXPECT_EQ(Unreached[1].Path, "office");
    EXPECT_EQ(Cups->JobCount("office"), 0);
    EXPECT_EQ(Cups->JobCount("cellar"), 0);
}

}  // namespace
