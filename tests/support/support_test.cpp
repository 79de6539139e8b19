// The toolkit itself: a test helper that stays silent on a fault hides it.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/files.h"
#include "tests/support/screen_check.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tv_session.h"
#include "tv/widgets/button.h"

namespace fs = std::filesystem;

TEST(TempDir, IsFreshAndGoesWithEverythingInIt) {
    fs::path kept;
    {
        // Both take the same prefix, so only the random characters can keep the two paths apart.
        TTempDir a("quillory-support");
        TTempDir b("quillory-support");
        EXPECT_NE(a.Path(), b.Path());
        EXPECT_TRUE(fs::is_empty(a.Path()));
        EXPECT_EQ(a.Path(), fs::canonical(a.Path()));
        fs::create_directories(a / "x" / "y");
        // The explicit length of 6 keeps the NUL and the c behind it; built from the bare literal,
        // the string would end at b. The CR LF pair would show any newline translation.
        WriteFile(a / "x" / "y" / "f.dat", std::string("a\r\nb\0c", 6));
        EXPECT_EQ(ReadFile(a / "x" / "y" / "f.dat"), std::string("a\r\nb\0c", 6));
        EXPECT_EQ(ReadFile(a / "missing"), "");
        // Copied out because a is gone when the path is checked after the block.
        kept = a.Path();
        const fs::path before = fs::current_path();
        {
            // The inner block restores the working directory while a still exists, so the process
            // does not stand in a directory being removed.
            TWorkingDir in(a.Path());
            EXPECT_EQ(fs::current_path(), a.Path());
        }
        EXPECT_EQ(fs::current_path(), before);
    }
    EXPECT_FALSE(fs::exists(kept));
}

namespace {

std::unique_ptr<TDialog> OkDialog(const char* title) {
    auto dialog = std::make_unique<TDialog>(TRect(0, 0, 24, 6), title);
    dialog->Insert(std::make_unique<TButton>(TRect(2, 3, 12, 5), "~O~K", cmOK, bfDefault));
    return dialog;
}

}  // namespace

TEST(TestProgram, RunDialogFailsNamingTheDialogWhenTheScriptRunsOut) {
    TTestProgram app;
    std::uint16_t result = 0;
    // No input is scripted, so the dialog cannot end by itself. The macro catches the reported
    // failure and passes only if it holds this text.
    EXPECT_NONFATAL_FAILURE(result = app.RunDialog(OkDialog("Never Ends")),
                            "the script ran out before the dialog \"Never Ends\" ended");
    EXPECT_EQ(result, cmCancel);

    // The same program runs a second dialog, which shows that a script running out leaves it
    // usable.
    app.Term().Key(kbEnter);
    EXPECT_EQ(app.RunDialog(OkDialog("Ends")), cmOK);
    EXPECT_TRUE(app.Term().ScriptDone());
}

TEST(ExpectScreen, MatchesTheRowsAndNamesTheRowsThatDiffer) {
    TTestProgram app;
    // The window covers columns 1 to 16 and rows 1 to 3, leaving one desktop column on its left,
    // two on its right and a row above and below.
    AddWindow(TRect(1, 1, 17, 4), "Ab");
    app.FlushScreen();
    const TRect region(0, 0, 19, 5);
    ExpectScreen(app.Term(), region, R"(
░░░░░░░░░░░░░░░░░░░
░╔═[■]═ Ab ═[↑]═╗░░
░║              ║░░
░╚══════════════╝░░
░░░░░░░░░░░░░░░░░░░
)");
    EXPECT_NONFATAL_FAILURE(
        ExpectScreen(app.Term(), region, R"(
░░░░░░░░░░░░░░░░░░░
░╔═[■]═ Xy ═[↑]═╗░░
░║              ║░░
░╚══════════════╝░░
)"),
        "row 1 expected |░╔═[■]═ Xy ═[↑]═╗░░|\n  row 1   actual |░╔═[■]═ Ab ═[↑]═╗░░|");
    EXPECT_NONFATAL_FAILURE(ExpectScreen(app.Term(), region, "\n░░░\n"),
                            "expected 1 rows, the region has 5");
}
