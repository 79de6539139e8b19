// Input history: the lists by id, and the drop-down beside an input line
// reused across runs of a dialog.

#include "tv/controls/history.h"

#include <cstring>
#include <string>

#include "tests/tv/controls/controls_fixture.h"
#include "tv/controls/inputline.h"
#include "tv/widgets/button.h"

namespace {

TEST(HistoryList, MostRecentFirstRepeatsMoveToTheFrontAndTheSizeIsBounded) {
    ClearHistory();
    HistoryAdd(1, "a.dat");
    HistoryAdd(1, "b.dat");
    HistoryAdd(1, "a.dat");
    HistoryAdd(1, "");  // nothing to remember
    HistoryAdd(2, "/tmp");
    EXPECT_EQ(HistoryCount(1), 2);
    EXPECT_EQ(HistoryStr(1, 0), "a.dat");
    EXPECT_EQ(HistoryStr(1, 1), "b.dat");
    EXPECT_EQ(HistoryStr(1, 2), "");
    EXPECT_EQ(HistoryCount(2), 1);
    EXPECT_EQ(HistoryCount(3), 0);
    for (int i = 0; i < HistoryLimit + 5; ++i) HistoryAdd(1, "file" + std::to_string(i));
    EXPECT_EQ(HistoryCount(1), HistoryLimit);
    EXPECT_EQ(HistoryStr(1, 0), "file" + std::to_string(HistoryLimit + 4));
    ClearHistory();
}

constexpr int maxLen = 40;
constexpr std::uint16_t spellFiles = 7;

class HistoryTest : public ControlsTest {
protected:
    void SetUp() override { ClearHistory(); }
    void TearDown() override { ClearHistory(); }

    // A line at dialog (2, 2) 28 wide with its history button at x 30.
    std::unique_ptr<TDialog> FileDialog() {
        auto dialog = TestDialog();
        line = dialog->Insert(std::make_unique<TInputLine>(TRect(2, 2, 30, 3), maxLen));
        dialog->Insert(std::make_unique<THistory>(TRect(30, 2, 33, 3), line, spellFiles));
        dialog->Insert(std::make_unique<TButton>(TRect(2, 12, 12, 14), "O~K~", cmOK, bfDefault));
        dialog->Insert(
            std::make_unique<TButton>(TRect(14, 12, 26, 14), "Cancel", cmCancel, bfNormal));
        line->Select();
        return dialog;
    }
    // Runs the dialog once, typing `text` and ending with `endKey` (0: a
    // click on Cancel).
    void Enter(const std::string& text, std::uint16_t endKey) {
        auto dialog = FileDialog();
        term.Type(text);
        if (endKey != 0)
            term.Key(endKey);
        else
            term.Click(At(16, 12));
        char record[maxLen + 1] = {};
        Run(std::move(dialog), record);
    }
    TInputLine* line = nullptr;
};

TEST_F(HistoryTest, AcceptedEntriesAreOfferedInLaterRuns) {
    Enter("ember.dat", kbEnter);
    Enter("frost.dat", kbEnter);
    Enter("never.dat", kbEsc);  // cancelled: not recorded
    Enter("nor-this.dat", 0);
    ASSERT_EQ(HistoryCount(spellFiles), 2);

    auto dialog = FileDialog();
    term.Then([&] { EXPECT_EQ(Cells(At(30, 2), 3), "\u2590\u2193\u258C"); });
    term.Click(At(31, 2));
    term.Then([&] {
        // Most recent first, in the drop-down over the line.
        const TPoint frost = term.Find("frost.dat");
        const TPoint ember = term.Find("ember.dat");
        ASSERT_NE(frost.y, -1);
        EXPECT_EQ(ember.y, frost.y + 1);
        EXPECT_FALSE(term.Contains("never.dat"));
        EXPECT_FALSE(term.Contains("nor-this.dat"));
    });
    term.Key(kbDown);
    term.Key(kbEnter);
    term.Then([&] {
        EXPECT_EQ(line->Data, "ember.dat");
        EXPECT_EQ(line->SelEnd, 9);                // chosen text selected, ready to be typed over
        EXPECT_FALSE(term.Contains("frost.dat"));  // the drop-down is gone
    });
    // Down in the line opens it too; Esc leaves the line alone.
    term.Key(kbDown);
    term.Then([&] { EXPECT_TRUE(term.Contains("frost.dat")); });
    term.Key(kbEsc);
    term.Then([&] { EXPECT_EQ(line->Data, "ember.dat"); });
    term.Key(kbEnter);
    char record[maxLen + 1] = {};
    EXPECT_EQ(Run(std::move(dialog), record), cmOK);
    EXPECT_STREQ(record, "ember.dat");
    // Chosen again: it moves to the front.
    EXPECT_EQ(HistoryStr(spellFiles, 0), "ember.dat");
    EXPECT_EQ(HistoryStr(spellFiles, 1), "frost.dat");
    EXPECT_EQ(HistoryCount(spellFiles), 2);
}

TEST_F(HistoryTest, APressOutsideTheDropDownClosesIt) {
    Enter("ember.dat", kbEnter);
    auto dialog = FileDialog();
    term.Click(At(31, 2));
    term.Then([&] { EXPECT_TRUE(term.Contains("ember.dat")); });
    term.Click(At(50, 15));
    term.Then([&] {
        EXPECT_FALSE(term.Contains("ember.dat"));
        EXPECT_EQ(line->Data, "");
    });
    term.Key(kbEsc);
    Run(std::move(dialog));
}

}  // namespace
