// List viewers on the screen: 50 items in two columns walked by keys, the
// wheel, clicks and the scroll bar; a double click that reaches the dialog;
// a shrinking range.

#include "tv/controls/listviewer.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/tv/controls/controls_fixture.h"
#include "tv/controls/scrollbar.h"
#include "tv/widgets/button.h"

namespace {

// "Item 00" ... with a note of every item asked for.
class TNumberList : public TListViewer {
public:
    using TListViewer::TListViewer;
    std::string GetText(int item, int maxLen) override {
        Asked.push_back(item);
        char text[16];
        std::snprintf(text, sizeof text, "Item %02d", item);
        return std::string(text).substr(0, static_cast<std::size_t>(maxLen));
    }
    std::vector<int> Asked;
};

// What the dialog saw; outlives the dialog.
struct PickNotes {
    int DoubleClicks = 0;
    std::vector<int> SelectedItems;  // announced by cmListItemSelected
};

// Keeps a copy of each event, lets the dialog handle it, then recognises a
// double click the list took, as the program's Select Spell dialog does.
class TPickDialog : public TDialog {
public:
    explicit TPickDialog(PickNotes& notes) : TDialog(TRect(0, 0, 60, 20), "Pick"), notes_(notes) {}
    void HandleEvent(TEvent& event) override {
        const TEvent copy = event;
        if (event.What == evBroadcast && event.Message.Command == cmListItemSelected)
            notes_.SelectedItems.push_back(
                static_cast<TListViewer*>(event.Message.InfoPtr)->Focused);
        TDialog::HandleEvent(event);
        if (copy.What == evMouseDown && copy.Mouse.Double && event.Message.InfoPtr == List) {
            ++notes_.DoubleClicks;
            Message(Owner, evCommand, cmOK, this);
        }
    }
    TNumberList* List = nullptr;
    TScrollBar* Bar = nullptr;

private:
    PickNotes& notes_;
};

class ListViewerTest : public ControlsTest {
protected:
    // 2 columns of 10 rows at dialog (2, 2), 48 cells wide; the bar at x 50.
    std::unique_ptr<TPickDialog> ListDialog(int range = 50) {
        auto dialog = std::make_unique<TPickDialog>(notes_);
        dialog->Bar = dialog->Insert(std::make_unique<TScrollBar>(TRect(50, 2, 51, 12)));
        dialog->List = dialog->Insert(
            std::make_unique<TNumberList>(TRect(2, 2, 50, 12), 2, nullptr, dialog->Bar));
        dialog->List->SetRange(range);
        list_ = dialog->List;
        bar_ = dialog->Bar;
        return dialog;
    }
    // Only the items on the screen were asked for since the last look.
    void ExpectOnlyVisibleAsked() {
        for (int item : list_->Asked) {
            EXPECT_GE(item, list_->TopItem);
            EXPECT_LT(item, list_->TopItem + 20);
        }
        list_->Asked.clear();
    }
    TNumberList* list_ = nullptr;
    TScrollBar* bar_ = nullptr;
    PickNotes notes_;
};

TEST_F(ListViewerTest, KeysWalkTheColumns) {
    struct Step {
        std::uint16_t Key;
        int Focused, Top;
    };
    const Step steps[] = {
        {kbDown, 1, 0},   {kbRight, 11, 0}, {kbRight, 21, 10},    {kbLeft, 11, 10},
        {kbPgDn, 31, 20}, {kbEnd, 39, 20},  {kbCtrlPgDn, 49, 30}, {kbDown, 49, 30},
        {kbHome, 30, 30}, {kbPgUp, 10, 10}, {kbCtrlPgUp, 0, 0},   {kbUp, 0, 0},
    };
    auto dialog = ListDialog();
    term_.Then([&] {
        EXPECT_EQ(Cells(At(2, 2), 10), " Item 00  ");
        EXPECT_EQ(Cells(At(2 + 25, 2), 10), " Item 10  ");
        EXPECT_EQ(Cells(At(2 + 24, 5), 1), "\u2502");  // the divider
        // The focused item in the focused colour, the others in the normal one.
        EXPECT_NE(list_->MapColor(3), list_->MapColor(1));
        EXPECT_EQ(term_.AttrAt(At(3, 2).x, At(3, 2).y), list_->MapColor(3));
        EXPECT_EQ(term_.AttrAt(At(3, 3).x, At(3, 3).y), list_->MapColor(1));
        EXPECT_EQ(term_.AttrAt(At(2 + 24, 5).x, At(2 + 24, 5).y), list_->MapColor(5));
        ExpectOnlyVisibleAsked();
    });
    for (const Step& s : steps) {
        term_.Key(s.Key);
        term_.Then([&, s] {
            EXPECT_EQ(list_->Focused, s.Focused) << "after key " << std::hex << s.Key;
            EXPECT_EQ(list_->TopItem, s.Top) << "after key " << std::hex << s.Key;
            EXPECT_EQ(bar_->Value, s.Focused);
            ExpectOnlyVisibleAsked();
            if (s.Key == kbCtrlPgDn) {
                EXPECT_TRUE(term_.Contains("Item 49"));
                EXPECT_FALSE(term_.Contains("Item 29"));
            }
        });
    }
    term_.Key(kbEsc);
    Run(std::move(dialog));
}

TEST_F(ListViewerTest, WheelClickAndScrollBarMoveTheList) {
    auto dialog = ListDialog();
    term_.Wheel(At(10, 5), mwDown);
    term_.Then([&] {
        EXPECT_EQ(list_->TopItem, 10);  // a whole column
        EXPECT_EQ(list_->Focused, 10);
        EXPECT_EQ(Cells(At(2, 2), 8), " Item 10");
    });
    term_.Wheel(At(10, 5), mwUp);
    term_.Then([&] { EXPECT_EQ(list_->TopItem, 0); });
    term_.Click(At(2 + 26, 2 + 3));  // second column, fourth row
    term_.Then([&] { EXPECT_EQ(list_->Focused, 13); });
    term_.Click(At(50, 11));  // the bar's down arrow
    term_.Then([&] {
        EXPECT_EQ(list_->Focused, 14);
        EXPECT_EQ(list_->Owner->Current, list_);
    });
    term_.Press(At(50, 2 + 3));  // the thumb (14 of 0..49), dragged to the bottom
    term_.MoveMouse(At(50, 10));
    term_.Release(At(50, 10));
    term_.Then([&] {
        EXPECT_EQ(list_->Focused, 49);
        EXPECT_EQ(list_->TopItem, 30);
    });
    term_.Key(kbEsc);
    EXPECT_EQ(Run(std::move(dialog)), cmCancel);
}

TEST_F(ListViewerTest, DraggingBelowTheViewScrollsOn) {
    auto dialog = ListDialog();
    term_.Press(At(4, 2 + 8));
    term_.MoveMouse(At(4, 2 + 14));  // below the list
    term_.Wait(600);
    term_.Release(At(4, 2 + 14));
    term_.Then([&] {
        EXPECT_GT(list_->Focused, 9);  // past the bottom of the first column
        EXPECT_LE(list_->Focused, list_->TopItem + 19);
    });
    term_.Key(kbEsc);
    Run(std::move(dialog));
}

TEST_F(ListViewerTest, DoubleClickReachesTheDialogWithTheListInInfoPtr) {
    auto dialog = ListDialog();
    term_.Click(At(4, 2 + 2));  // a single click only focuses
    term_.Then([&] {
        EXPECT_EQ(list_->Focused, 2);
        EXPECT_EQ(notes_.DoubleClicks, 0);
    });
    term_.DoubleClick(At(50, 2));  // on the scroll bar: not the list's
    term_.Then([&] { EXPECT_EQ(notes_.DoubleClicks, 0); });
    term_.DoubleClick(At(2 + 26, 2 + 4));
    EXPECT_EQ(Run(std::move(dialog)), cmOK);
    EXPECT_EQ(notes_.DoubleClicks, 1);
    EXPECT_EQ(notes_.SelectedItems, std::vector<int>{14});
}

TEST_F(ListViewerTest, ItemTextsAreShownAsTheyStandAndCutToTheColumn) {
    class TOddNames : public TListViewer {
    public:
        using TListViewer::TListViewer;
        std::string GetText(int item, int) override {
            return item == 0 ? "~Hot~ %d%s" : std::string(40, 'w');
        }
    };
    auto dialog = TestDialog();
    auto* names =
        dialog->Insert(std::make_unique<TOddNames>(TRect(2, 2, 50, 12), 2, nullptr, nullptr));
    names->SetRange(2);
    term_.Then([&] {
        EXPECT_EQ(Cells(At(2, 2), 12), " ~Hot~ %d%s ");
        EXPECT_EQ(Cells(At(2, 3), 25), " " + std::string(23, 'w') + "\u2502");
    });
    term_.Key(kbEsc);
    Run(std::move(dialog));
}

TEST_F(ListViewerTest, SetRangeMovesTheFocusBackInside) {
    auto dialog = ListDialog();
    term_.Then([&] {
        list_->FocusItemNum(40);
        EXPECT_EQ(list_->TopItem, 30);
        list_->Asked.clear();
        list_->SetRange(15);
        EXPECT_EQ(list_->Focused, 14);
        EXPECT_EQ(list_->TopItem, 0);
        EXPECT_EQ(bar_->Max, 14);
        EXPECT_EQ(bar_->Value, 14);
    });
    term_.Wait(1);  // lets the screen be flushed
    term_.Then([&] {
        EXPECT_TRUE(term_.Contains("Item 14"));
        EXPECT_FALSE(term_.Contains("Item 15"));
        ExpectOnlyVisibleAsked();
        list_->SetRange(0);
        EXPECT_EQ(list_->Focused, 0);
    });
    term_.Wait(1);
    term_.Then([&] {
        EXPECT_FALSE(term_.Contains("Item"));
        EXPECT_TRUE(list_->Asked.empty());
    });
    term_.Key(kbDown);  // nothing to walk
    term_.Then([&] { EXPECT_EQ(list_->Focused, 0); });
    term_.Key(kbEsc);
    Run(std::move(dialog));
}

}  // namespace

namespace {

// Names as a program might sort them, shown one per row.
class TNameList : public TListViewer {
public:
    TNameList(const TRect& bounds, std::vector<std::string> names)
        : TListViewer(bounds, 1, nullptr, nullptr), names_(std::move(names)) {
        SetRange(static_cast<int>(names_.size()));
    }
    std::string GetText(int item, int maxLen) override {
        return names_[static_cast<std::size_t>(item)].substr(0, static_cast<std::size_t>(maxLen));
    }

private:
    std::vector<std::string> names_;
};

unsigned char UpperFold(unsigned char c) {
    return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 32) : c;
}

TEST_F(ControlsTest, TypedKeysFocusTheFirstItemThatBeginsWithThem) {
    auto dialog = TestDialog();
    // A plain-letter shortcut of the dialog: "b" must not reach it while the list takes it.
    dialog->Insert(std::make_unique<TButton>(TRect(40, 2, 50, 4), "~B~ye", cmOK, bfNormal));
    auto* names = dialog->Insert(std::make_unique<TNameList>(
        TRect(2, 2, 30, 12), std::vector<std::string>{"Apple", "apricot", "Banana", "blue lake",
                                                      "Blueberry", "Cherry", "\u00c9tude"}));
    names->EnableTypeToFind(UpperFold);
    struct Step {
        std::string Typed;  // "" for the key below
        std::uint16_t Key;
        int Focused;
        std::string Prefix;
    };
    const Step steps[] = {
        {"b", 0, 2, "b"},        {"L", 0, 3, "bL"},           {"ueb", 0, 4, "bLueb"},
        {"", kbBack, 3, "bLue"}, {"x", 0, 3, "bLuex"},  // no item: the focus stays
        {"", kbBack, 3, "bLue"}, {" ", 0, 3, "bLue "},  // a space inside a name counts
        {"", kbDown, 4, ""},                            // moving the focus starts afresh
        {"c", 0, 5, "c"},        {"\u00e9", 0, 5, "c\u00e9"},
    };
    for (const Step& s : steps) {
        if (s.Typed.empty())
            term_.Key(s.Key);
        else
            term_.Type(s.Typed);
        term_.Then([&, s] {
            EXPECT_EQ(names->Focused, s.Focused) << "after " << s.Typed << std::hex << s.Key;
            EXPECT_EQ(names->FindPrefix(), s.Prefix) << "after " << s.Typed << std::hex << s.Key;
        });
    }
    // A second without typing starts afresh; the bytes of a UTF-8 name match as typed.
    term_.Wait(TListViewer::kFindPauseMs);
    term_.Type("\u00c9t");
    term_.Then([&] {
        EXPECT_EQ(names->Focused, 6);
        EXPECT_EQ(names->FindPrefix(), "\u00c9t");
    });
    term_.Key(kbBack);
    term_.Key(kbBack);  // the whole of "É" goes with one Backspace
    term_.Key(kbBack);  // nothing left to take back: the key passes on
    term_.Then([&] {
        EXPECT_EQ(names->FindPrefix(), "");
        EXPECT_EQ(names->Focused, 6);
    });
    term_.Key(kbAltB);  // Alt+letter still reaches the dialog
    EXPECT_EQ(Run(std::move(dialog)), cmOK);
}

// "Item 000000" ...: a million items in the order of their texts.
class TSortedNumberList : public TListViewer {
public:
    using TListViewer::TListViewer;
    std::string GetText(int item, int maxLen) override {
        ++Asked;
        char text[16];
        std::snprintf(text, sizeof text, "Item %06d", item);
        return std::string(text).substr(0, static_cast<std::size_t>(maxLen));
    }
    int Asked = 0;
};

TEST_F(ControlsTest, TypeToFindInASortedListAsksForAFewItemsOfAMillion) {
    auto dialog = TestDialog();
    auto* items = dialog->Insert(
        std::make_unique<TSortedNumberList>(TRect(2, 2, 30, 12), 1, nullptr, nullptr));
    items->SetRange(1000000);
    items->EnableTypeToFind(UpperFold, true);
    struct Step {
        std::string Typed;
        int Focused;
    };
    // Each after a pause, so each is a search of its own from the first item.
    const Step steps[] = {
        {"item 9", 900000},      {"Item 0", 0},       {"Item 98765", 987650},
        {"ITEM 999999", 999999}, {"Item 5x", 500000},  // no x: the focus stays
        {"Item 000042", 42},
    };
    for (const Step& s : steps) {
        term_.Wait(TListViewer::kFindPauseMs);
        term_.Then([&] { items->Asked = 0; });
        term_.Type(s.Typed);
        term_.Then([&, s] {
            EXPECT_EQ(items->Focused, s.Focused) << s.Typed;
            // A binary search per key and a screen of rows, not a walk.
            EXPECT_LT(items->Asked, 30 * static_cast<int>(s.Typed.size()) + 100) << s.Typed;
        });
    }
    term_.Key(kbEsc);
    Run(std::move(dialog));
}

}  // namespace
