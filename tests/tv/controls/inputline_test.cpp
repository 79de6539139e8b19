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

// Scripts keys and mouse actions for one input line in a dialog and checks its text, selection,
// cursor and screen cells. Steps are first queued on the terminal and play once Run executes the
// dialog; Then puts a check between them. Run takes the dialog over, so checks on the line go
// inside Then, while the edited text is read afterwards from the record that an accepted dialog
// fills. The last test calls a line directly, without a dialog.
constexpr int maxLen = 20;

struct Record {
    // One byte more than maxLen for the closing NUL, the size a line of that length reports from
    // DataSize.
    char text[maxLen + 1];
};

Record MakeRecord(const std::string& text) {
    // Zeroed first, since strncpy adds no NUL when the text has maxLen bytes or more.
    Record r{};
    std::strncpy(r.text, text.c_str(), maxLen);
    return r;
}

struct Keystroke {
    std::uint16_t key;
    std::uint16_t shift = 0;
};

Keystroke Shifted(std::uint16_t key) { return {key, kbShift}; }

class InputLineTest : public ControlsTest {
protected:
    // A dialog with one line (12 cells: 10 for text) holding `text`, focused,
    // and a default OK button.
    std::unique_ptr<TDialog> LineDialog(TInputLine*& line,
                                        std::unique_ptr<TValidator> validator = nullptr,
                                        int length = maxLen) {
        auto dialog = TestDialog();
        line = dialog->Insert(
            std::make_unique<TInputLine>(TRect(2, 2, 14, 3), length, std::move(validator)));
        button = dialog->Insert(
            std::make_unique<TButton>(TRect(2, 10, 12, 12), "O~K~", cmOK, bfDefault));
        // The button went in last and would otherwise start with the focus.
        line->Select();
        return dialog;
    }
    TButton* button = nullptr;
};

TEST_F(InputLineTest, EditingKeys) {
    struct Case {
        const char* start;
        std::vector<Keystroke> keys;
        std::string typed;  // typed after the keys
        const char* expected;
    };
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
        // Nothing runs here yet: the keys wait until Run has loaded the record, so they act on
        // c.start. With End, Shift+Left twice and Z, the selected "lo" is replaced and "hello"
        // becomes "helZ".
        for (const Keystroke& k : c.keys) term.Key(k.key, k.shift);
        term.Type(c.typed);
        // Enter presses the default button; cmOK makes the dialog copy the line back into the
        // record.
        term.Key(kbEnter);
        Record record = MakeRecord(c.start);
        EXPECT_EQ(Run(std::move(dialog), &record), cmOK);
        EXPECT_STREQ(record.text, c.expected) << "starting from " << c.start;
    }
}

TEST_F(InputLineTest, InsKeyTogglesOverwriteWithABlockCursor) {
    TInputLine* line = nullptr;
    auto dialog = LineDialog(line);
    // The line starts by inserting. CursorInsert reports the block cursor, so it is true while
    // typing overwrites.
    term.Key(kbIns);
    term.Then([&] { EXPECT_TRUE(term.CursorInsert()); });
    term.Key(kbIns);
    term.Then([&] { EXPECT_FALSE(term.CursorInsert()); });
    term.Key(kbEsc);
    Run(std::move(dialog));
}

TEST_F(InputLineTest, LongTextScrollsWithArrowsAtTheEnds) {
    TInputLine* line = nullptr;
    auto dialog = LineDialog(line);
    term.Type("abcdefghijklmno");
    term.Then([&] {
        // 15 characters less the 10 text cells puts the first one shown at index 5, 'f', and the
        // cursor just past 'o'.
        EXPECT_EQ(Cells(At(2, 2), 12), "\u25C4fghijklmno ");
        EXPECT_EQ(term.CursorPos(), At(13, 2));
        EXPECT_TRUE(term.CursorVisible());
    });
    term.Key(kbHome);
    term.Then([&] {
        EXPECT_EQ(Cells(At(2, 2), 12), " abcdefghij\u25BA");
        EXPECT_EQ(term.CursorPos(), At(3, 2));
    });
    term.Key(kbEnd);
    term.Key(kbBack);
    term.Key(kbBack);
    // 13 characters are left, so the view starts at index 13 - 10 = 3, which is 'd'.
    term.Then([&] { EXPECT_EQ(Cells(At(2, 2), 12), "\u25C4defghijklm "); });
    term.Key(kbEsc);
    Run(std::move(dialog));
}

TEST_F(InputLineTest, MouseSelectsByDraggingAndAllByDoubleClick) {
    TInputLine* line = nullptr;
    auto dialog = LineDialog(line);
    button->Select();          // the click gives the line the focus
    // Text starts at x 3, so x 5 is index 2 and x 8 is index 5. SelEnd is exclusive: "cde" is
    // selected, and X replaces it.
    term.Press(At(5, 2));      // before 'c'
    term.MoveMouse(At(8, 2));  // before 'f'
    term.Release(At(8, 2));
    term.Then([&] {
        EXPECT_EQ(line->Owner->Current, line);
        EXPECT_EQ(line->SelStart, 2);
        EXPECT_EQ(line->SelEnd, 5);
    });
    term.Type("X");
    term.Then([&] { EXPECT_EQ(line->Data, "abXfgh"); });
    term.DoubleClick(At(4, 2));
    term.Then([&] {
        EXPECT_EQ(line->SelStart, 0);
        EXPECT_EQ(line->SelEnd, 6);
    });
    term.Key(kbEsc);
    Record record = MakeRecord("abcdefgh");
    Run(std::move(dialog), &record);
}

TEST_F(InputLineTest, RangeValidatorRefusesAcceptAndKeepsTheDialogOpen) {
    TInputLine* line = nullptr;
    auto dialog = LineDialog(line, std::make_unique<TRangeValidator>(1, 29), 2);
    term.Type("a");  // not a digit
    term.Type("-");  // no negative values in the range
    // A refused character leaves even the selected text alone; otherwise the 1 would be gone.
    term.Then([&] { EXPECT_EQ(line->Data, "1"); });
    // '3' replaces the selected "1" and '0' follows. Both may be typed, as the range is checked
    // only on accepting.
    term.Type("30");
    term.Key(kbTab);  // accept from the button
    term.Key(kbEnter);
    term.Then([&] {
        EXPECT_TRUE(term.Contains("Value not in the range 1 to 29"));
        EXPECT_TRUE(term.Contains("Error"));
    });
    term.Key(kbEnter);  // closes the message box
    term.Then([&] {
        EXPECT_FALSE(term.Contains("Value not in the range"));
        EXPECT_TRUE(term.Contains("Test"));  // the dialog is still open
        // The refusal moves the focus back from the button and selects all, so the 5 typed next
        // replaces "30".
        EXPECT_EQ(line->Owner->Current, line);
        EXPECT_EQ(line->SelStart, 0);
        EXPECT_EQ(line->SelEnd, 2);
    });
    term.Type("5");
    term.Key(kbEnter);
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
    // Filled with 'x' so that the NUL at out[4] can only come from GetData.
    std::memset(out, 'x', sizeof out);
    line.GetData(out);
    EXPECT_STREQ(out, "abcd");
    // These characters take two bytes each and MaxLen counts bytes, so 4 has room for two of the
    // three.
    line.SetText("\xC3\xA9\xC3\xA9\xC3\xA9");  // never splits a character
    EXPECT_EQ(line.Data, "\xC3\xA9\xC3\xA9");
}

}  // namespace
