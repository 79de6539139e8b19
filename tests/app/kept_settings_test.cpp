// The settings kept in quillory.conf: read at start, a bad line named once,
// the rest in force, and written again when the user changes one.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/desktop_keeper.h"
#include "print/destination.h"
#include "tests/support/app_session.h"
#include "views/print_flow.h"

namespace {

class KeptSettings : public ::testing::Test {
protected:
    // Of one length whatever the process number, so that the message naming
    // it wraps the same way.
    std::filesystem::path config_ = std::filesystem::temp_directory_path() / PaddedName();
    static std::string PaddedName() {
        const std::string pid = std::to_string(getpid());
        return "quillory-conf-" + std::string(10 - pid.size(), '0') + pid;
    }
    void SetUp() override { std::filesystem::create_directories(config_); }
    void TearDown() override {
        ResetPrinterDevices();
        std::filesystem::remove_all(config_);
    }
    TKeptPlaces Places() const { return {"", config_.string(), true}; }
    void WriteSettings(const std::string& text) const {
        std::ofstream(config_ / "quillory.conf") << text;
    }
    std::string ReadSettings() const {
        std::ifstream in(config_ / "quillory.conf");
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

TEST_F(KeptSettings, BadLinesAreNamedOnceAndTheRestTakeEffect) {
    WriteSettings(
        "book-print.columns = 3\n"
        "volume = 11\n"
        "print-queue.lpt2 = attic\n"
        "print-queue.lpt3 = two words\n"
        "scroll-print.references = 0\n"
        "book-print.format = 2\n");
    TAppSession s;
    s.WriteMasterList({{1, "Ember Step"}});
    s.Term().Then([&] {
        EXPECT_TRUE(s.Term().Contains("not understood:")) << s.Term().Text();
        EXPECT_TRUE(s.Term().Contains("line 2, 4 ")) << s.Term().Text();
    });
    s.Term().Key(kbEnter);
    s.Term().Then([&] {
        EXPECT_FALSE(s.Term().Contains("not understood"));
        const int columns = PrintChoices().Book.Columns, bookPage = PrintChoices().Scroll.BookPage;
        EXPECT_EQ(columns, 2);  // counted from 0
        EXPECT_EQ(bookPage, 1);
        const int format = PrintChoices().Book.Format;
        EXPECT_EQ(format, 2);  // HTML
        EXPECT_EQ(PortQueue(2).Name, "attic");
        EXPECT_EQ(PortQueue(3).Name, "");
        // A print option chosen writes the settings, bad lines left out.
        PrintChoices().Book.Destination = 2;
        PrintChoices().Book.Format = 3;
        PrintChoices().Chosen();
        const std::string written = ReadSettings();
        EXPECT_NE(written.find("book-print.destination = 2\n"), std::string::npos) << written;
        EXPECT_NE(written.find("book-print.columns = 3\n"), std::string::npos) << written;
        EXPECT_NE(written.find("book-print.format = 3\n"), std::string::npos) << written;
        EXPECT_NE(written.find("print-queue.lpt2 = attic\n"), std::string::npos) << written;
        EXPECT_EQ(written.find("volume"), std::string::npos) << written;
    });
    s.Term().Key(kbAltX);
    s.Start(std::nullopt, Places());
    EXPECT_TRUE(s.Run());
}

// The variable given for a run wins over the queue kept for the port.
TEST_F(KeptSettings, APortsVariableWinsOverItsKeptQueue) {
    WriteSettings("print-queue.lpt2 = attic\n");
    setenv("QUILLORY_LPT2", "cellar", 1);
    TAppSession s;
    s.WriteMasterList({{1, "Ember Step"}});
    s.Term().Then([] { EXPECT_EQ(PortQueue(2).Name, "cellar"); });
    s.Term().Key(kbAltX);
    s.Start(std::nullopt, Places());
    EXPECT_TRUE(s.Run());
    unsetenv("QUILLORY_LPT2");
}

}  // namespace
