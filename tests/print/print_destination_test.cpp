#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "print/book_report.h"
#include "print/destination.h"
#include "print/scroll_report.h"
#include "tests/rules/spell_lists.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"
#include "views/result_text.h"

namespace {

namespace fs = std::filesystem;

// Each test works in a directory of its own, which is also the current one,
// so that a stray file named after a printer port would show.
class PrintDestination : public ::testing::Test {
protected:
    void SetUp() override {
        Temp = std::make_unique<TTempDir>("quillory-print");
        Dir = Temp->Path();
        Cwd = std::make_unique<TWorkingDir>(Dir);
        Book = MakeList({{1, "Spark", "", ' ', 'P', 3},
                         {1, "Glow", "", ' ', 'P', 4},
                         {2, "Haze", "ill", ' ', 'Q', 9}},
                        3, 12, 1);
    }

    void TearDown() override {
        ResetPrinterDevices();
        Cwd.reset();
        Temp.reset();
    }

    std::unique_ptr<TTempDir> Temp;
    std::unique_ptr<TWorkingDir> Cwd;
    fs::path Dir;
    std::unique_ptr<TSpellList> Book;
};

TEST_F(PrintDestination, FileIsCreatedThenReplaced) {
    const fs::path Target = Dir / "book.txt";
    ASSERT_TRUE(PrintBook(*Book, Target.string(), 2, true));
    EXPECT_EQ(ReadFile(Target), FormatBookReport(*Book, 2, true));

    ASSERT_TRUE(PrintScroll(*Book, Target.string(), false));
    EXPECT_EQ(ReadFile(Target), FormatScrollReport(*Book, false));
    EXPECT_EQ(Listing(Dir), std::vector<std::string>{"book.txt"});
    EXPECT_EQ(Book->Count, 3);  // printing changes nothing in the list
}

TEST_F(PrintDestination, UnopenableDestinationsWriteNothing) {
    fs::create_directory(Dir / "folder");
    const std::string Cases[] = {"", (Dir / "missing" / "book.txt").string(),
                                 (Dir / "folder").string()};
    for (const std::string& Destination : Cases) {
        EXPECT_FALSE(PrintBook(*Book, Destination, 1, false)) << Destination;
        EXPECT_FALSE(PrintScroll(*Book, Destination, false)) << Destination;
    }
    EXPECT_EQ(Listing(Dir), std::vector<std::string>{"folder"});
    EXPECT_TRUE(fs::is_directory(Dir / "folder"));
    EXPECT_TRUE(fs::is_empty(Dir / "folder"));
}

TEST_F(PrintDestination, FailurePartWayLeavesTheExistingFileAsItWas) {
    // A report far larger than the file size limit: the writes fail after
    // the first bytes have gone out.
    auto Large = MakeList({}, 29, 21, 0);
    for (int Level = 1; Level <= 9; ++Level)
        AddNumbered(*Large, Level, 400, "A spell with a rather long name, number");
    const fs::path Target = Dir / "book.txt";
    WriteFile(Target, "the old report\r\n");

    rlimit Saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &Saved), 0);
    rlimit Small = Saved;
    Small.rlim_cur = 70000;
    const auto OldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &Small), 0);
    const bool Printed = PrintBook(*Large, Target.string(), 4, true).Ok();
    setrlimit(RLIMIT_FSIZE, &Saved);
    std::signal(SIGXFSZ, OldHandler);

    ASSERT_GT(FormatBookReport(*Large, 4, true).size(), 2u * Small.rlim_cur);
    EXPECT_FALSE(Printed);
    EXPECT_EQ(ReadFile(Target), "the old report\r\n");
    EXPECT_EQ(Listing(Dir), std::vector<std::string>{"book.txt"});
}

TEST_F(PrintDestination, PrinterPortsWriteToTheirDevices) {
    for (int Port = 1; Port <= 3; ++Port) {
        const fs::path Device = Dir / ("device" + std::to_string(Port));
        WriteFile(Device, "");
        SetPrinterDevice(Port, Device.string());
    }
    ASSERT_TRUE(PrintBook(*Book, "LPT2", 3, false));
    ASSERT_TRUE(PrintScroll(*Book, "LPT3", true));
    EXPECT_EQ(ReadFile(Dir / "device1"), "");
    EXPECT_EQ(ReadFile(Dir / "device2"), FormatBookReport(*Book, 3, false));
    EXPECT_EQ(ReadFile(Dir / "device3"), FormatScrollReport(*Book, true));
    // Never a file named after the port in the current directory.
    EXPECT_EQ(Listing(Dir), (std::vector<std::string>{"device1", "device2", "device3"}));
}

TEST_F(PrintDestination, DefaultPortsAreTheParallelPortDevices) {
    EXPECT_EQ(PrinterPort("LPT1"), 1);
    EXPECT_EQ(PrinterPort("LPT3"), 3);
    EXPECT_EQ(PrinterPort("LPT4"), 0);
    EXPECT_EQ(PrinterPort("report.txt"), 0);
    EXPECT_EQ(PrinterDevice(1), "/dev/lp0");
    EXPECT_EQ(PrinterDevice(2), "/dev/lp1");
    EXPECT_EQ(PrinterDevice(3), "/dev/lp2");
}

TEST_F(PrintDestination, FailingDevicesReturnFalse) {
    SetPrinterDevice(1, "/dev/full");  // every write fails
    SetPrinterDevice(2, (Dir / "no-such-device").string());
    EXPECT_FALSE(PrintBook(*Book, "LPT1", 2, true));
    EXPECT_FALSE(PrintScroll(*Book, "LPT1", true));
    EXPECT_FALSE(PrintBook(*Book, "LPT2", 2, true));
    EXPECT_TRUE(fs::is_empty(Dir));  // a device is never created
}

TEST_F(PrintDestination, AFailureSaysWhatWasTriedAndWhy) {
    fs::create_directory(Dir / "folder");
    SetPrinterDevice(1, "/dev/full");
    SetPrinterDevice(2, (Dir / "no-such-device").string());
    SetPrinterDevice(3, (Dir / "folder").string());
    unsetenv("QUILLORY_LPT2");
    const std::string Missing = (Dir / "missing" / "book.txt").string();
    const std::pair<std::string, std::string> Cases[] = {
        {"LPT1", "LPT1 (/dev/full): No space left on device"},
        {"LPT2", "LPT2: no " + (Dir / "no-such-device").string() +
                     " and no print queue (set QUILLORY_LPT2)"},
        {"LPT3", "LPT3 (" + (Dir / "folder").string() + "): Is a directory"},
        {Missing, Missing + ": No such file or directory"},
        {"", "no file name given"},
    };
    for (const auto& [Destination, Expected] : Cases) {
        const TResult AsBook = PrintBook(*Book, Destination, 2, true);
        EXPECT_FALSE(AsBook) << Destination;
        EXPECT_EQ(PrintProblemText(Destination, AsBook), Expected);
        const TResult AsScroll = PrintScroll(*Book, Destination, true);
        EXPECT_FALSE(AsScroll) << Destination;
        EXPECT_EQ(PrintProblemText(Destination, AsScroll), Expected);
    }
    EXPECT_EQ(Listing(Dir), std::vector<std::string>{"folder"});
}

TEST_F(PrintDestination, APrintSystemOutOfReachIsNamed) {
    const std::string Server = (Dir / "no-server.sock").string();
    setenv("CUPS_SERVER", Server.c_str(), 1);
    setenv("QUILLORY_LPT3", "office", 1);
    SetPrinterDevice(3, (Dir / "lp2").string());
    const TResult Result = PrintScroll(*Book, "LPT3", true);
    EXPECT_FALSE(Result);
    EXPECT_EQ(PrintProblemText("LPT3", Result),
              "LPT3 (print queue office): cannot reach the print system at " + Server +
                  ": No such file or directory");
    unsetenv("QUILLORY_LPT3");
    EXPECT_TRUE(fs::is_empty(Dir));
}

}  // namespace
