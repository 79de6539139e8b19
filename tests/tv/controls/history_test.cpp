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
    for (int i = 0; i < kHistoryLimit + 5; ++i) HistoryAdd(1, "file" + std::to_string(i));
    EXPECT_EQ(HistoryCount(1), kHistoryLimit);
    EXPECT_EQ(HistoryStr(1, 0), "file" + std::to_string(kHistoryLimit + 4));
    ClearHistory();
}

constexpr int kMaxLen = 40;
constexpr std::uint16_t kSpellFiles = 7;

class HistoryTest : public ControlsTest {
protected:
    void SetUp() override { ClearHistory(); }
    void TearDown() override { ClearHistory(); }

    // A line at dialog (2, 2) 28 wide with its history button at x 30.
    std::unique_ptr<TDialog> FileDialog() {
        auto dialog = TestDialog();
        line_ = dialog->Insert(std::make_unique<TInputLine>(TRect(2, 2, 30, 3), kMaxLen));
        dialog->Insert(std::make_unique<THistory>(TRect(30, 2, 33, 3), line_, kSpellFiles));
        dialog->Insert(std::make_unique<TButton>(TRect(2, 12, 12, 14), "O~K~", cmOK, bfDefault));
        dialog->Insert(
            std::make_unique<TButton>(TRect(14, 12, 26, 14), "Cancel", cmCancel, bfNormal));
        line_->Select();
        return dialog;
    }
    // Runs the dialog once, typing `text` and ending with `endKey` (0: a
    // click on Cancel).
    void Enter(const std::string& text, std::uint16_t endKey) {
        auto dialog = FileDialog();
        term_.Type(text);
        if (endKey != 0)
            term_.Key(endKey);
        else
            term_.Click(At(16, 12));
        char record[kMaxLen + 1] = {};
        Run(std::move(dialog), record);
    }
    TInputLine* line_ = nullptr;
};

TEST_F(HistoryTest, AcceptedEntriesAreOfferedInLaterRuns) {
    Enter("ember.dat", kbEnter);
    Enter("frost.dat", kbEnter);
    Enter("never.dat", kbEsc);  // cancelled: not recorded
    Enter("nor-this.dat", 0);
    ASSERT_EQ(HistoryCount(kSpellFiles), 2);

    auto dialog = FileDialog();
    term_.Then([&] { EXPECT_EQ(Cells(At(30, 2), 3), "\u2590\u2193\u258C"); });
    term_.Click(At(31, 2));
    term_.Then([&] {
        // Most recent first, in the drop-down over the line.
        const TPoint frost = term_.Find("frost.dat");
        const TPoint ember = term_.Find("ember.dat");
        ASSERT_NE(frost.y, -1);
        EXPECT_EQ(ember.y, frost.y + 1);
        EXPECT_FALSE(term_.Contains("never.dat"));
        EXPECT_FALSE(term_.Contains("nor-this.dat"));
    });
    term_.Key(kbDown);
    term_.Key(kbEnter);
    term_.Then([&] {
        EXPECT_EQ(line_->Data, "ember.dat");
        EXPECT_EQ(line_->SelEnd, 9);                // chosen text selected, ready to be typed over
        EXPECT_FALSE(term_.Contains("frost.dat"));  // the drop-down is gone
    });
    // Down in the line opens it too; Esc leaves the line alone.
    term_.Key(kbDown);
    term_.Then([&] { EXPECT_TRUE(term_.Contains("frost.dat")); });
    term_.Key(kbEsc);
    term_.Then([&] { EXPECT_EQ(line_->Data, "ember.dat"); });
    term_.Key(kbEnter);
    char record[kMaxLen + 1] = {};
    EXPECT_EQ(Run(std::move(dialog), record), cmOK);
    EXPECT_STREQ(record, "ember.dat");
    // Chosen again: it moves to the front.
    EXPECT_EQ(HistoryStr(kSpellFiles, 0), "ember.dat");
    EXPECT_EQ(HistoryStr(kSpellFiles, 1), "frost.dat");
    EXPECT_EQ(HistoryCount(kSpellFiles), 2);
}

TEST_F(HistoryTest, APressOutsideTheDropDownClosesIt) {
    Enter("ember.dat", kbEnter);
    auto dialog = FileDialog();
    term_.Click(At(31, 2));
    term_.Then([&] { EXPECT_TRUE(term_.Contains("ember.dat")); });
    term_.Click(At(50, 15));
    term_.Then([&] {
        EXPECT_FALSE(term_.Contains("ember.dat"));
        EXPECT_EQ(line_->Data, "");
    });
    term_.Key(kbEsc);
    Run(std::move(dialog));
}

}  // namespace
