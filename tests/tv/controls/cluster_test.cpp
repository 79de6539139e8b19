// Radio buttons and check boxes on the screen: layout in columns, keys, hot
// letters, the mouse, the data record.

#include "tv/controls/cluster.h"

#include <string>
#include <vector>

#include "tests/tv/controls/controls_fixture.h"
#include "tv/controls/inputline.h"
#include "tv/widgets/button.h"

namespace {

// The index in this list is the value a choice stores: Generalist is 0, Invoker 2, Necromancer 5.
const std::vector<std::string> kSpecialties = {"Generalist", "Illusionist", "Invoker",
                                               "Diviner",    "Conjurer",    "Necromancer",
                                               "Abjurer",    "Enchanter",   "Transmuter"};

// Remembers the highlighted item at every draw, as the program's level
// buttons announce it.
class TDrawWatchingButtons : public TRadioButtons {
public:
    using TRadioButtons::TRadioButtons;
    // Recording after the base class has drawn lets a test tell a change of Sel that reached the
    // screen from one that only changed the field.
    void Draw() override {
        TRadioButtons::Draw();
        DrawnSels.push_back(Sel);
    }
    std::vector<int> DrawnSels;
};

using ClusterTest = ControlsTest;

TEST_F(ClusterTest, ItemsStandInColumnsAsTallAsTheView) {
    auto dialog = TestDialog();
    dialog->Insert(std::make_unique<TRadioButtons>(TRect(2, 7, 36, 12), kSpecialties));
    dialog->Insert(std::make_unique<TRadioButtons>(
        TRect(2, 13, 37, 14), std::vector<std::string>{"All Spells", "Common Spells"}));
    // The script is only queued here and plays inside Run, so this check sees the dialog on the
    // screen. Run takes ownership of the dialog, so pointers kept from Insert may be used in such
    // steps but not after Run.
    term_.Then([&] {
        // Column width: the longest item of the column plus " ( ) " and a gap.
        EXPECT_EQ(Cells(At(2, 7), 33), " (•) Generalist   ( ) Necromancer");
        // "Illusionist" has 11 letters, so the first column takes 11 + 5 + 1 = 17 cells and the
        // second starts at offset 17 in every row.
        EXPECT_EQ(Cells(At(2, 10), 32), " ( ) Diviner      ( ) Transmuter");
        // Nine items leave the fifth row of the second column empty.
        EXPECT_EQ(Cells(At(2, 11), 34), " ( ) Conjurer                     ");
        // A view one row tall gives each item a column of its own; "All Spells" makes the first 10
        // + 5 + 1 = 16 cells wide.
        EXPECT_EQ(Cells(At(2, 13), 34), " (•) All Spells  ( ) Common Spells");
    });
    term_.Key(kbEsc);
    EXPECT_EQ(Run(std::move(dialog)), cmCancel);
}

TEST_F(ClusterTest, ArrowsMoveSelAndValueTogether) {
    // Sel is the item expected after Key. Up from 0 wraps to 8, and Down from 8 returns to 0.
    // Right goes from 1 to 6, the same row of the next column; from the last column it continues
    // in the first, one row lower, so 6 gives 2. Left takes the same way back.
    struct Step {
        std::uint16_t Key;
        int Sel;
    };
    // Nine items in columns of five: 0-4 and 5-8.
    const Step steps[] = {{kbUp, 8},    {kbDown, 0}, {kbDown, 1}, {kbRight, 6},
                          {kbRight, 2}, {kbLeft, 6}, {kbLeft, 1}, {kbRight, 6}};
    auto dialog = TestDialog();
    auto* buttons =
        dialog->Insert(std::make_unique<TRadioButtons>(TRect(2, 7, 36, 12), kSpecialties));
    dialog->Insert(std::make_unique<TButton>(TRect(2, 15, 12, 17), "O~K~", cmOK, bfDefault));
    // The view inserted last starts with the focus, here the OK button, so without this call the
    // arrows would not reach the cluster.
    buttons->Select();
    for (const Step& step : steps) {
        term_.Key(step.Key);
        // The step is captured by value because the loop has ended by the time the script runs
        // this check.
        term_.Then([&, step] {
            EXPECT_EQ(buttons->Sel, step.Sel) << "after key " << std::hex << step.Key;
            EXPECT_EQ(buttons->Value, step.Sel);
            // Offset 2 is the cell between the parentheses, so the cursor must stand on the mark
            // of the highlighted item.
            EXPECT_EQ(term_.CursorPos(), buttons->MakeGlobal(TPoint(buttons->Column(step.Sel) + 2,
                                                                    buttons->Row(step.Sel))));
        });
    }
    // The default button answers Enter although the cluster has the focus.
    term_.Key(kbEnter);
    std::uint16_t record = 0;
    EXPECT_EQ(Run(std::move(dialog), &record), cmOK);
    EXPECT_EQ(record, 6);
}

TEST_F(ClusterTest, SetDataShowsTheValueAndSpaceOrArrowsPressAgain) {
    auto dialog = TestDialog();
    auto* buttons =
        dialog->Insert(std::make_unique<TRadioButtons>(TRect(2, 7, 36, 12), kSpecialties));
    dialog->Insert(std::make_unique<TButton>(TRect(2, 15, 12, 17), "O~K~", cmOK, bfDefault));
    buttons->Select();
    term_.Then([&] {
        EXPECT_EQ(buttons->Sel, 4);
        EXPECT_EQ(Cells(At(2, 11), 13), " (•) Conjurer");
    });
    term_.Key(kbDown);
    term_.Key(kbEnter);
    // Set after the script is queued but before Run, which loads it into the dialog ahead of the
    // first step; the check above therefore finds item 4. Down moves on to 5, at the top of the
    // second column, and cmOK writes that back.
    std::uint16_t record = 4;
    EXPECT_EQ(Run(std::move(dialog), &record), cmOK);
    EXPECT_EQ(record, 5);
}

TEST_F(ClusterTest, HotLettersWithAltAlwaysAndPlainWhenNoFocusedViewTookThem) {
    auto dialog = TestDialog();
    auto* line = dialog->Insert(std::make_unique<TInputLine>(TRect(2, 2, 20, 3), 10));
    auto* colours = dialog->Insert(std::make_unique<TRadioButtons>(
        TRect(2, 4, 20, 7), std::vector<std::string>{"~R~ed", "~G~reen", "~B~lue"}));
    auto* plain = dialog->Insert(std::make_unique<TRadioButtons>(
        TRect(2, 8, 20, 10), std::vector<std::string>{"One", "Two"}));
    // The plain cluster has the focus and no use for 'b': the colours take it.
    term_.Type("b");
    term_.Then([&] {
        EXPECT_EQ(colours->Value, 2);
        EXPECT_EQ(colours->Sel, 2);
        EXPECT_EQ(colours->Owner->Current, colours);
        EXPECT_EQ(plain->Value, 0);
    });
    // In the input line a plain letter is text; Alt+letter still presses.
    term_.Key(kbTab);
    // The letter moved the focus to the colours, so the first Tab reaches the plain cluster and
    // this one wraps round to the input line.
    term_.Key(kbTab);
    term_.Type("g");
    term_.Then([&] {
        EXPECT_EQ(line->Data, "g");
        EXPECT_EQ(colours->Value, 2);
    });
    term_.Key(kbAltG);
    term_.Then([&] {
        EXPECT_EQ(colours->Value, 1);
        EXPECT_EQ(colours->Owner->Current, colours);
    });
    term_.Key(kbEsc);
    Run(std::move(dialog));
}

TEST_F(ClusterTest, MousePressMovesSelButOnlyAReleaseOnAnItemSetsValue) {
    auto dialog = TestDialog();
    auto* buttons =
        dialog->Insert(std::make_unique<TDrawWatchingButtons>(TRect(2, 7, 36, 12), kSpecialties));
    // The 5 skips " ( ) " to land on the first letter; row 3 of the first column is item 3.
    const TPoint item3 = At(2 + 5, 7 + 3);       // "Diviner"
    // The 17 is the width of the first column, and row 1 of the second is item 5 + 1 = 6.
    const TPoint item6 = At(2 + 17 + 5, 7 + 1);  // "Abjurer", second column
    // Still inside the dialog, but right of and above the cluster.
    const TPoint outside = At(45, 3);
    // Press, move and release are separate steps, so the checks between them run while the button
    // is still down.
    term_.Press(item3);
    term_.Then([&] {
        EXPECT_EQ(buttons->Sel, 3);
        EXPECT_EQ(buttons->Value, 0);
        // Calling back() on an empty vector is undefined, so a failure here must leave the step at
        // once.
        ASSERT_FALSE(buttons->DrawnSels.empty());
        EXPECT_EQ(buttons->DrawnSels.back(), 3);  // drawn while the button is held
    });
    term_.MoveMouse(item6);
    term_.Then([&] {
        EXPECT_EQ(buttons->Sel, 6);
        EXPECT_EQ(buttons->DrawnSels.back(), 6);
        EXPECT_EQ(buttons->Value, 0);
    });
    term_.MoveMouse(outside);
    term_.Release(outside);
    term_.Then([&] {
        // Released elsewhere: the mark stays, the highlight stays where it was.
        EXPECT_EQ(buttons->Value, 0);
        EXPECT_EQ(buttons->Sel, 6);
        EXPECT_EQ(Cells(At(2, 7), 15), " (•) Generalist");
    });
    term_.Click(At(2 + 5, 7 + 2));
    term_.Then([&] {
        EXPECT_EQ(buttons->Value, 2);
        EXPECT_EQ(buttons->Sel, 2);
        EXPECT_EQ(Cells(At(2, 9), 12), " (•) Invoker");
    });
    term_.Key(kbEsc);
    Run(std::move(dialog));
}

TEST_F(ClusterTest, DisabledItemsAreSkippedAndCheckBoxesToggleBits) {
    auto dialog = TestDialog();
    auto* radio = dialog->Insert(std::make_unique<TRadioButtons>(
        TRect(2, 2, 20, 5), std::vector<std::string>{"Ash", "Birch", "Cedar"}));
    auto* boxes = dialog->Insert(std::make_unique<TCheckBoxes>(
        TRect(2, 6, 20, 9), std::vector<std::string>{"Wand", "Staff", "Orb"}));
    // The mask has one bit per item, so bit 1 disables Birch alone.
    radio->SetButtonState(1u << 1, false);
    // The boxes were inserted last and have the focus. Value goes from 0 to 001 with Wand, to 011
    // and back to 001 with Staff, then to 101 with Orb.
    term_.Key(kbSpace);
    term_.Key(kbDown);
    term_.Key(kbSpace);
    term_.Key(kbSpace);
    term_.Key(kbDown);
    term_.Key(kbSpace);
    term_.Then([&] {
        EXPECT_EQ(boxes->Value, 0b101);  // Wand and Orb; Staff toggled twice
        EXPECT_EQ(Cells(At(2, 6), 9), " [X] Wand");
        EXPECT_EQ(Cells(At(2, 7), 10), " [ ] Staff");
    });
    // Back to the radio buttons, where item 0 is still highlighted.
    term_.Key(kbShiftTab);
    term_.Key(kbDown);
    term_.Then([&] { EXPECT_EQ(radio->Value, 2); });  // past the disabled Birch
    // The radio buttons start at row 2, so row 3 is item 1.
    term_.Click(At(2 + 5, 3));
    term_.Then([&] { EXPECT_EQ(radio->Value, 2); });  // a click on Birch does nothing
    term_.Key(kbEsc);
    Run(std::move(dialog));
}

}  // namespace
