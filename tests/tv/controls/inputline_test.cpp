// Input lines on the screen: editing keys, selection, scrolling, the mouse,
// and a validator refusing the dialog's Accept.

#include "tv/controls/inputline.h"

#include <cstring>
#include <string>
#include <vector>

#include "tests/tv/controls/controls_fixture.h"
#include "tv/controls/validator.h"
#include "tv/widgets/button.h"

namespace {

// Drives an input line by script and checks its text, selection and look on the screen. Most tests
// build a dialog, queue keys, clicks and checks on term_, and only then call Run, which plays the
// queue, so a record filled after the keys are queued still supplies the starting text. The Then
// callbacks see the live line between two inputs. The dialog owns the line and the button and is
// handed over to Run, so their pointers are used before or during Run, not after it. The last test
// calls a line directly, with no dialog.
constexpr int kMaxLen = 20;

struct Record {
    char Text[kMaxLen + 1];
};

// The record starts zeroed and at most kMaxLen bytes are copied, so the last byte stays NUL even
// for a text of 20 bytes or more, where strncpy adds none.
Record MakeRecord(const std::string& text) {
    Record r{};
    std::strncpy(r.Text, text.c_str(), kMaxLen);
    return r;
}

struct Keystroke {
    std::uint16_t Key;
    std::uint16_t Shift = 0;
};

Keystroke Shifted(std::uint16_t key) { return {key, kbShift}; }

class InputLineTest : public ControlsTest {
protected:
    // A dialog with one line (12 cells: 10 for text) holding `text`, focused,
    // and a default OK button.
    std::unique_ptr<TDialog> LineDialog(TInputLine*& line,
                                        std::unique_ptr<TValidator> validator = nullptr,
                                        int length = kMaxLen) {
        auto dialog = TestDialog();
        line = dialog->Insert(
            std::make_unique<TInputLine>(TRect(2, 2, 14, 3), length, std::move(validator)));
        button_ = dialog->Insert(
            std::make_unique<TButton>(TRect(2, 10, 12, 12), "O~K~", cmOK, bfDefault));
        // The button went in last, so the line is selected explicitly: the queued typing must
        // reach it.
        line->Select();
        return dialog;
    }
    TButton* button_ = nullptr;
};

TEST_F(InputLineTest, EditingKeys) {
    struct Case {
        const char* Start;
        std::vector<Keystroke> Keys;
        std::string Typed;  // typed after the keys
        const char* Expected;
    };
    // In the first case End puts the caret at 5 and two Lefts bring it to 3, so X lands between
    // "hel" and "lo". In the MaxLen case only 15 of the 30 letters fit after the 5 of "hello".
    const Case cases[] = {
        {"hello", {{kbEnd}, {kbLeft}, {kbLeft}}, "X", "helXlo"},
        {"hello", {{kbHome}, {kbIns}}, "JE", "JEllo"},  // overwrite
        {"hello", {{kbEnd}, {kbBack}}, "", "hell"},
        {"hello", {{kbHome}, {kbDel}}, "", "ello"},
        {"hello", {{CtrlKey('Y')}}, "", ""},
        {"hello", {}, "w", "w"},  // all selected on focus
        {"hello", {{kbEnd}, Shifted(kbLeft), Shifted(kbLeft)}, "Z", "helZ"},
        {"hello", {{kbHome}, {kbRight}, {kbRight}, Shifted(kbHome), {kbDel}}, "", "llo"},
        {"hello",
         {{kbEnd}, Shifted(kbLeft), {kbLeft}},
         "-",
         "hel-lo"},  // moving drops the selection
        {"hello world", {{kbEnd}, {kbCtrlLeft}}, "big ", "hello big world"},
        {"hello", {{kbEnd}}, std::string(30, 'a'), "helloaaaaaaaaaaaaaaa"},  // MaxLen
        {"caf\xC3\xA9", {{kbEnd}, {kbBack}}, "e", "cafe"},  // a character, not a byte
        {"caf", {{kbEnd}}, "\xC3\xA9", "caf\xC3\xA9"},
    };
    for (const Case& c : cases) {
        TInputLine* line = nullptr;
        auto dialog = LineDialog(line);
        for (const Keystroke& k : c.Keys) term_.Key(k.Key, k.Shift);
        term_.Type(c.Typed);
        term_.Key(kbEnter);
        Record record = MakeRecord(c.Start);
        EXPECT_EQ(Run(std::move(dialog), &record), cmOK);
        EXPECT_STREQ(record.Text, c.Expected) << "starting from " << c.Start;
    }
}

TEST_F(InputLineTest, InsKeyTogglesOverwriteWithABlockCursor) {
    TInputLine* line = nullptr;
    auto dialog = LineDialog(line);
    term_.Key(kbIns);
    term_.Then([&] { EXPECT_TRUE(term_.CursorInsert()); });
    term_.Key(kbIns);
    term_.Then([&] { EXPECT_FALSE(term_.CursorInsert()); });
    term_.Key(kbEsc);
    Run(std::move(dialog));
}

TEST_F(InputLineTest, LongTextScrollsWithArrowsAtTheEnds) {
    TInputLine* line = nullptr;
    auto dialog = LineDialog(line);
    term_.Type("abcdefghijklmno");
    // 15 letters with the caret after the last: the 10 text cells show offsets 5 to 14, f to o,
    // and the caret takes the right margin at 2 + 1 + (15 - 5) = 13.
    term_.Then([&] {
        EXPECT_EQ(Cells(At(2, 2), 12), "\u25C4fghijklmno ");
        EXPECT_EQ(term_.CursorPos(), At(13, 2));
        EXPECT_TRUE(term_.CursorVisible());
    });
    term_.Key(kbHome);
    term_.Then([&] {
        EXPECT_EQ(Cells(At(2, 2), 12), " abcdefghij\u25BA");
        EXPECT_EQ(term_.CursorPos(), At(3, 2));
    });
    term_.Key(kbEnd);
    term_.Key(kbBack);
    term_.Key(kbBack);
    // 13 letters are left, so the view moves back to start at offset 3, the d.
    term_.Then([&] { EXPECT_EQ(Cells(At(2, 2), 12), "\u25C4defghijklm "); });
    term_.Key(kbEsc);
    Run(std::move(dialog));
}

TEST_F(InputLineTest, MouseSelectsByDraggingAndAllByDoubleClick) {
    TInputLine* line = nullptr;
    auto dialog = LineDialog(line);
    // LineDialog has already selected the line, so without this the check of Current would hold
    // even if the click did nothing.
    button_->Select();          // the click gives the line the focus
    term_.Press(At(5, 2));      // before 'c'
    term_.MoveMouse(At(8, 2));  // before 'f'
    term_.Release(At(8, 2));
    // Text starts at x 3, after the left margin, so x 5 and x 8 are offsets 2 and 5: "cde" is
    // selected and the X replaces it.
    term_.Then([&] {
        EXPECT_EQ(line->Owner->Current, line);
        EXPECT_EQ(line->SelStart, 2);
        EXPECT_EQ(line->SelEnd, 5);
    });
    term_.Type("X");
    term_.Then([&] { EXPECT_EQ(line->Data, "abXfgh"); });
    term_.DoubleClick(At(4, 2));
    term_.Then([&] {
        EXPECT_EQ(line->SelStart, 0);
        EXPECT_EQ(line->SelEnd, 6);
    });
    term_.Key(kbEsc);
    Record record = MakeRecord("abcdefgh");
    Run(std::move(dialog), &record);
}

TEST_F(InputLineTest, RangeValidatorRefusesAcceptAndKeepsTheDialogOpen) {
    TInputLine* line = nullptr;
    auto dialog = LineDialog(line, std::make_unique<TRangeValidator>(1, 29), 2);
    term_.Type("a");  // not a digit
    term_.Type("-");  // no negative values in the range
    // The refused keys must also leave the "1" selected: the "30" typed next replaces it, whereas
    // after a lost selection the 3 would join the 1 and give 13, which is in range.
    term_.Then([&] { EXPECT_EQ(line->Data, "1"); });
    term_.Type("30");
    term_.Key(kbTab);  // accept from the button
    term_.Key(kbEnter);
    term_.Then([&] {
        EXPECT_TRUE(term_.Contains("Value not in the range 1 to 29"));
        EXPECT_TRUE(term_.Contains("Error"));
    });
    term_.Key(kbEnter);  // closes the message box
    term_.Then([&] {
        EXPECT_FALSE(term_.Contains("Value not in the range"));
        EXPECT_TRUE(term_.Contains("Test"));  // the dialog is still open
        // Tab had moved the focus to the button, so the refusal has to bring it back to the line,
        // with all of "30" selected for the "5" to replace.
        EXPECT_EQ(line->Owner->Current, line);
        EXPECT_EQ(line->SelStart, 0);
        EXPECT_EQ(line->SelEnd, 2);
    });
    term_.Type("5");
    term_.Key(kbEnter);
    char record[3] = "1";
    EXPECT_EQ(Run(std::move(dialog), record), cmOK);
    EXPECT_STREQ(record, "5");
}

TEST_F(InputLineTest, DataRecordIsNulTerminatedAndCutToMaxLen) {
    TInputLine line(TRect(0, 0, 10, 1), 4);
    EXPECT_EQ(line.DataSize(), 5u);
    line.SetData("abcdefgh");  // longer than MaxLen: only MaxLen bytes are read
    EXPECT_EQ(line.Data, "abcd");
    char out[5];
    // Filled with x so that the closing NUL can only come from GetData.
    std::memset(out, 'x', sizeof out);
    line.GetData(out);
    EXPECT_STREQ(out, "abcd");
    // MaxLen counts bytes: three characters of two bytes make 6, and the first two fill the 4.
    line.SetText("\xC3\xA9\xC3\xA9\xC3\xA9");  // never splits a character
    EXPECT_EQ(line.Data, "\xC3\xA9\xC3\xA9");
}

}  // namespace
