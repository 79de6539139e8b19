/*
 * Prints small spell lists to plain files, to printer ports and to places that cannot be written,
 * and compares the bytes that arrive with what the report formatters return for the same list. The
 * fixture supplies a fresh directory and a three-spell book, and tests that use ports point them
 * at paths of their choice with SetPrinterDevice before printing. Failing prints are followed by a
 * look at the directory, since a failed print must neither leave a new file nor harm an old one.
 */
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
        temp_ = std::make_unique<TTempDir>("quillory-print");
        dir_ = temp_->Path();
        cwd_ = std::make_unique<TWorkingDir>(dir_);
        book_ = MakeList({{1, "Spark", "", ' ', 'P', 3},
                          {1, "Glow", "", ' ', 'P', 4},
                          {2, "Haze", "ill", ' ', 'Q', 9}},
                         3, 12, 1);
    }

    void TearDown() override {
        // Port settings outlive the fixture object, so a path set by one test would otherwise
        // reach the next, such as the one that expects the default devices.
        ResetPrinterDevices();
        // Undone in the reverse order of SetUp: the current directory is left before it is
        // deleted.
        cwd_.reset();
        temp_.reset();
    }

    std::unique_ptr<TTempDir> temp_;
    std::unique_ptr<TWorkingDir> cwd_;
    fs::path dir_;
    std::unique_ptr<TSpellList> book_;
};

TEST_F(PrintDestination, FileIsCreatedThenReplaced) {
    const fs::path target = dir_ / "book.txt";
    ASSERT_TRUE(PrintBook(*book_, target.string(), 2, true));
    EXPECT_EQ(ReadFile(target), FormatBookReport(*book_, 2, true));

    ASSERT_TRUE(PrintScroll(*book_, target.string(), false));
    // The exact comparison would also catch bytes of the book report left behind the scroll's end.
    EXPECT_EQ(ReadFile(target), FormatScrollReport(*book_, false));
    EXPECT_EQ(Listing(dir_), std::vector<std::string>{"book.txt"});
    EXPECT_EQ(book_->Count, 3);  // printing changes nothing in the list
}

TEST_F(PrintDestination, UnopenableDestinationsWriteNothing) {
    fs::create_directory(dir_ / "folder");
    const std::string cases[] = {"", (dir_ / "missing" / "book.txt").string(),
                                 (dir_ / "folder").string()};
    for (const std::string& destination : cases) {
        EXPECT_FALSE(PrintBook(*book_, destination, 1, false)) << destination;
        EXPECT_FALSE(PrintScroll(*book_, destination, false)) << destination;
    }
    EXPECT_EQ(Listing(dir_), std::vector<std::string>{"folder"});
    EXPECT_TRUE(fs::is_directory(dir_ / "folder"));
    EXPECT_TRUE(fs::is_empty(dir_ / "folder"));
}

TEST_F(PrintDestination, FailurePartWayLeavesTheExistingFileAsItWas) {
    // A report far larger than the file size limit: the writes fail after
    // the first bytes have gone out.
    auto large = MakeList({}, 29, 21, 0);
    // Nine levels of 400 spells make 3600 entries, enough to pass twice the 70000-byte limit,
    // which the size check below confirms.
    for (int level = 1; level <= 9; ++level)
        AddNumbered(*large, level, 400, "A spell with a rather long name, number");
    const fs::path target = dir_ / "book.txt";
    WriteFile(target, "the old report\r\n");

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Only the soft limit changes; the hard limit stays, so the process may raise the soft one
    // back afterwards.
    rlimit small = saved;
    small.rlim_cur = 70000;
    // By default SIGXFSZ ends the process; ignored, the write returns an error that PrintBook can
    // report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // Only the outcome is kept here, and the checks wait until limit and handler are restored, so
    // that the test's own output and files are not cut short.
    const bool printed = PrintBook(*large, target.string(), 4, true).Ok();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    ASSERT_GT(FormatBookReport(*large, 4, true).size(), 2u * small.rlim_cur);
    EXPECT_FALSE(printed);
    EXPECT_EQ(ReadFile(target), "the old report\r\n");
    EXPECT_EQ(Listing(dir_), std::vector<std::string>{"book.txt"});
}

TEST_F(PrintDestination, PrinterPortsWriteToTheirDevices) {
    for (int port = 1; port <= 3; ++port) {
        const fs::path device = dir_ / ("device" + std::to_string(port));
        // The file has to exist beforehand: with a missing device the port would turn to a print
        // queue instead.
        WriteFile(device, "");
        SetPrinterDevice(port, device.string());
    }
    ASSERT_TRUE(PrintBook(*book_, "LPT2", 3, false));
    ASSERT_TRUE(PrintScroll(*book_, "LPT3", true));
    EXPECT_EQ(ReadFile(dir_ / "device1"), "");
    EXPECT_EQ(ReadFile(dir_ / "device2"), FormatBookReport(*book_, 3, false));
    EXPECT_EQ(ReadFile(dir_ / "device3"), FormatScrollReport(*book_, true));
    // Never a file named after the port in the current directory.
    EXPECT_EQ(Listing(dir_), (std::vector<std::string>{"device1", "device2", "device3"}));
}

TEST_F(PrintDestination, DefaultPortsAreTheParallelPortDevices) {
    EXPECT_EQ(PrinterPort("LPT1"), 1);
    EXPECT_EQ(PrinterPort("LPT3"), 3);
    // A result of 0 means the name is no printer port. Device numbers run one behind port numbers,
    // so LPT1 is lp0.
    EXPECT_EQ(PrinterPort("LPT4"), 0);
    EXPECT_EQ(PrinterPort("report.txt"), 0);
    EXPECT_EQ(PrinterDevice(1), "/dev/lp0");
    EXPECT_EQ(PrinterDevice(2), "/dev/lp1");
    EXPECT_EQ(PrinterDevice(3), "/dev/lp2");
}

TEST_F(PrintDestination, FailingDevicesReturnFalse) {
    // LPT1 fails on writing, as /dev/full opens normally, while LPT2 fails because its device does
    // not exist.
    SetPrinterDevice(1, "/dev/full");  // every write fails
    SetPrinterDevice(2, (dir_ / "no-such-device").string());
    EXPECT_FALSE(PrintBook(*book_, "LPT1", 2, true));
    EXPECT_FALSE(PrintScroll(*book_, "LPT1", true));
    EXPECT_FALSE(PrintBook(*book_, "LPT2", 2, true));
    EXPECT_TRUE(fs::is_empty(dir_));  // a device is never created
}

TEST_F(PrintDestination, AFailureSaysWhatWasTriedAndWhy) {
    fs::create_directory(dir_ / "folder");
    SetPrinterDevice(1, "/dev/full");
    SetPrinterDevice(2, (dir_ / "no-such-device").string());
    SetPrinterDevice(3, (dir_ / "folder").string());
    // With its device missing, LPT2 looks for a queue in this variable; a value from the user's
    // environment would change the expected text.
    unsetenv("QUILLORY_LPT2");
    const std::string missing = (dir_ / "missing" / "book.txt").string();
    const std::pair<std::string, std::string> cases[] = {
        {"LPT1", "LPT1 (/dev/full): No space left on device"},
        {"LPT2", "LPT2: no " + (dir_ / "no-such-device").string() +
                     " and no print queue (set QUILLORY_LPT2)"},
        {"LPT3", "LPT3 (" + (dir_ / "folder").string() + "): Is a directory"},
        {missing, missing + ": No such file or directory"},
        {"", "no file name given"},
    };
    for (const auto& [Destination, Expected] : cases) {
        const TResult asBook = PrintBook(*book_, Destination, 2, true);
        EXPECT_FALSE(asBook) << Destination;
        EXPECT_EQ(PrintProblemText(Destination, asBook), Expected);
        const TResult asScroll = PrintScroll(*book_, Destination, true);
        EXPECT_FALSE(asScroll) << Destination;
        EXPECT_EQ(PrintProblemText(Destination, asScroll), Expected);
    }
    EXPECT_EQ(Listing(dir_), std::vector<std::string>{"folder"});
}

TEST_F(PrintDestination, APrintSystemOutOfReachIsNamed) {
    // No socket exists at this path, so connecting fails with ENOENT, the reason that ends the
    // expected text.
    const std::string server = (dir_ / "no-server.sock").string();
    setenv("CUPS_SERVER", server.c_str(), 1);
    setenv("QUILLORY_LPT3", "office", 1);
    // This device is missing on purpose: only then does LPT3 turn to the queue named by its
    // variable.
    SetPrinterDevice(3, (dir_ / "lp2").string());
    const TResult result = PrintScroll(*book_, "LPT3", true);
    EXPECT_FALSE(result);
    EXPECT_EQ(PrintProblemText("LPT3", result),
              "LPT3 (print queue office): cannot reach the print system at " + server +
                  ": No such file or directory");
    unsetenv("QUILLORY_LPT3");
    EXPECT_TRUE(fs::is_empty(dir_));
}

}  // namespace
