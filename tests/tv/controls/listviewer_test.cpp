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
        asked.push_back(item);
        char text[16];
        std::snprintf(text, sizeof text, "Item %02d", item);
        return std::string(text).substr(0, static_cast<std::size_t>(maxLen));
    }
    std::vector<int> asked;
};

// What the dialog saw; outlives the dialog.
struct PickNotes {
    int doubleClicks = 0;
    std::vector<int> selectedItems;  // announced by cmListItemSelected
};

// Keeps a copy of each event, lets the dialog handle it, then recognises a
// double click the list took, as the program's Select Spell dialog does.
class TPickDialog : public TDialog {
public:
    explicit TPickDialog(PickNotes& notes) : TDialog(TRect(0, 0, 60, 20), "Pick"), notes_(notes) {}
    void HandleEvent(TEvent& event) override {
        const TEvent copy = event;
        if (event.What == evBroadcast && event.Message.Command == cmListItemSelected)
            notes_.selectedItems.push_back(
                static_cast<TListViewer*>(event.Message.InfoPtr)->Focused);
        TDialog::HandleEvent(event);
        if (copy.What == evMouseDown && copy.Mouse.Double && event.Message.InfoPtr == list) {
            ++notes_.doubleClicks;
            Message(Owner, evCommand, cmOK, this);
        }
    }
    TNumberList* list = nullptr;
    TScrollBar* bar = nullptr;

private:
    PickNotes& notes_;
};

class ListViewerTest : public ControlsTest {
protected:
    // 2 columns of 10 rows at dialog (2, 2), 48 cells wide; the bar at x 50.
    std::unique_ptr<TPickDialog> ListDialog(int range = 50) {
        auto dialog = std::make_unique<TPickDialog>(notes);
        dialog->bar = dialog->Insert(std::make_unique<TScrollBar>(TRect(50, 2, 51, 12)));
        dialog->list = dialog->Insert(
            std::make_unique<TNumberList>(TRect(2, 2, 50, 12), 2, nullptr, dialog->bar));
        dialog->list->SetRange(range);
        list = dialog->list;
        bar = dialog->bar;
        return dialog;
    }
    // Only the items on the screen were asked for since the last look.
    void ExpectOnlyVisibleAsked() {
        for (int item : list->asked) {
            EXPECT_GE(item, list->TopItem);
            EXPECT_LT(item, list->TopItem + 20);
        }
        list->asked.clear();
    }
    TNumberList* list = nullptr;
    TScrollBar* bar = nullptr;
    PickNotes notes;
};

TEST_F(ListViewerTest, KeysWalkTheColumns) {
    struct Step {
        std::uint16_t key;
        int focused, top;
    };
    const Step steps[] = {
        {kbDown, 1, 0},   {kbRight, 11, 0}, {kbRight, 21, 10},    {kbLeft, 11, 10},
        {kbPgDn, 31, 20}, {kbEnd, 39, 20},  {kbCtrlPgDn, 49, 30}, {kbDown, 49, 30},
        {kbHome, 30, 30}, {kbPgUp, 10, 10}, {kbCtrlPgUp, 0, 0},   {kbUp, 0, 0},
    };
    auto dialog = ListDialog();
    term.Then([&] {
        EXPECT_EQ(Cells(At(2, 2), 10), " Item 00  ");
        EXPECT_EQ(Cells(At(2 + 25, 2), 10), " Item 10  ");
        EXPECT_EQ(Cells(At(2 + 24, 5), 1), "\u2502");  // the divider
        // The focused item in the focused colour, the others in the normal one.
        EXPECT_NE(list->MapColor(3), list->MapColor(1));
        EXPECT_EQ(term.AttrAt(At(3, 2).x, At(3, 2).y), list->MapColor(3));
        EXPECT_EQ(term.AttrAt(At(3, 3).x, At(3, 3).y), list->MapColor(1));
        EXPECT_EQ(term.AttrAt(At(2 + 24, 5).x, At(2 + 24, 5).y), list->MapColor(5));
        ExpectOnlyVisibleAsked();
    });
    for (const Step& s : steps) {
        term.Key(s.key);
        term.Then([&, s] {
            EXPECT_EQ(list->Focused, s.focused) << "after key " << std::hex << s.key;
            EXPECT_EQ(list->TopItem, s.top) << "after key " << std::hex << s.key;
            EXPECT_EQ(bar->Value, s.focused);
            ExpectOnlyVisibleAsked();
            if (s.key == kbCtrlPgDn) {
                EXPECT_TRUE(term.Contains("Item 49"));
                EXPECT_FALSE(term.Contains("Item 29"));
            }
        });
    }
    term.Key(kbEsc);
    Run(std::move(dialog));
}

TEST_F(ListViewerTest, WheelClickAndScrollBarMoveTheList) {
    auto dialog = ListDialog();
    term.Wheel(At(10, 5), mwDown);
    term.Then([&] {
        EXPECT_EQ(list->TopItem, 10);  // a whole column
        EXPECT_EQ(list->Focused, 10);
        EXPECT_EQ(Cells(At(2, 2), 8), " Item 10");
    });
    term.Wheel(At(10, 5), mwUp);
    term.Then([&] { EXPECT_EQ(list->TopItem, 0); });
    term.Click(At(2 + 26, 2 + 3));  // second column, fourth row
    term.Then([&] { EXPECT_EQ(list->Focused, 13); });
    term.Click(At(50, 11));  // the bar's down arrow
    term.Then([&] {
        EXPECT_EQ(list->Focused, 14);
        EXPECT_EQ(list->Owner->Current, list);
    });
    term.Press(At(50, 2 + 3));  // the thumb (14 of 0..49), dragged to the bottom
    term.MoveMouse(At(50, 10));
    term.Release(At(50, 10));
    term.Then([&] {
        EXPECT_EQ(list->Focused, 49);
        EXPECT_EQ(list->TopItem, 30);
    });
    term.Key(kbEsc);
    EXPECT_EQ(Run(std::move(dialog)), cmCancel);
}

TEST_F(ListViewerTest, DraggingBelowTheViewScrollsOn) {
    auto dialog = ListDialog();
    term.Press(At(4, 2 + 8));
    term.MoveMouse(At(4, 2 + 14));  // below the list
    term.Wait(600);
    term.Release(At(4, 2 + 14));
    term.Then([&] {
        EXPECT_GT(list->Focused, 9);  // past the bottom of the first column
        EXPECT_LE(list->Focused, list->TopItem + 19);
    });
    term.Key(kbEsc);
    Run(std::move(dialog));
}

TEST_F(ListViewerTest, DoubleClickReachesTheDialogWithTheListInInfoPtr) {
    auto dialog = ListDialog();
    term.Click(At(4, 2 + 2));  // a single click only focuses
    term.Then([&] {
        EXPECT_EQ(list->Focused, 2);
        EXPECT_EQ(notes.doubleClicks, 0);
    });
    term.DoubleClick(At(50, 2));  // on the scroll bar: not the list's
    term.Then([&] { EXPECT_EQ(notes.doubleClicks, 0); });
    term.DoubleClick(At(2 + 26, 2 + 4));
    EXPECT_EQ(Run(std::move(dialog)), cmOK);
    EXPECT_EQ(notes.doubleClicks, 1);
    EXPECT_EQ(notes.selectedItems, std::vector<int>{14});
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
    term.Then([&] {
        EXPECT_EQ(Cells(At(2, 2), 12), " ~Hot~ %d%s ");
        EXPECT_EQ(Cells(At(2, 3), 25), " " + std::string(23, 'w') + "\u2502");
    });
    term.Key(kbEsc);
    Run(std::move(dialog));
}

TEST_F(ListViewerTest, SetRangeMovesTheFocusBackInside) {
    auto dialog = ListDialog();
    term.Then([&] {
        list->FocusItemNum(40);
        EXPECT_EQ(list->TopItem, 30);
        list->asked.clear();
        list->SetRange(15);
        EXPECT_EQ(list->Focused, 14);
        EXPECT_EQ(list->TopItem, 0);
        EXPECT_EQ(bar->Max, 14);
        EXPECT_EQ(bar->Value, 14);
    });
    term.Wait(1);  // lets the screen be flushed
    term.Then([&] {
        EXPECT_TRUE(term.Contains("Item 14"));
        EXPECT_FALSE(term.Contains("Item 15"));
        ExpectOnlyVisibleAsked();
        list->SetRange(0);
        EXPECT_EQ(list->Focused, 0);
    });
    term.Wait(1);
    term.Then([&] {
        EXPECT_FALSE(term.Contains("Item"));
        EXPECT_TRUE(list->asked.empty());
    });
    term.Key(kbDown);  // nothing to walk
    term.Then([&] { EXPECT_EQ(list->Focused, 0); });
    term.Key(kbEsc);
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
        std::string typed;  // "" for the key below
        std::uint16_t key;
        int focused;
        std::string prefix;
    };
    const Step steps[] = {
        {"b", 0, 2, "b"},        {"L", 0, 3, "bL"},           {"ueb", 0, 4, "bLueb"},
        {"", kbBack, 3, "bLue"}, {"x", 0, 3, "bLuex"},  // no item: the focus stays
        {"", kbBack, 3, "bLue"}, {" ", 0, 3, "bLue "},  // a space inside a name counts
        {"", kbDown, 4, ""},                            // moving the focus starts afresh
        {"c", 0, 5, "c"},        {"\u00e9", 0, 5, "c\u00e9"},
    };
    for (const Step& s : steps) {
        if (s.typed.empty())
            term.Key(s.key);
        else
            term.Type(s.typed);
        term.Then([&, s] {
            EXPECT_EQ(names->Focused, s.focused) << "after " << s.typed << std::hex << s.key;
            EXPECT_EQ(names->FindPrefix(), s.prefix) << "after " << s.typed << std::hex << s.key;
        });
    }
    // A second without typing starts afresh; the bytes of a UTF-8 name match as typed.
    term.Wait(TListViewer::kFindPauseMs);
    term.Type("\u00c9t");
    term.Then([&] {
        EXPECT_EQ(names->Focused, 6);
        EXPECT_EQ(names->FindPrefix(), "\u00c9t");
    });
    term.Key(kbBack);
    term.Key(kbBack);  // the whole of "É" goes with one Backspace
    term.Key(kbBack);  // nothing left to take back: the key passes on
    term.Then([&] {
        EXPECT_EQ(names->FindPrefix(), "");
        EXPECT_EQ(names->Focused, 6);
    });
    term.Key(kbAltB);  // Alt+letter still reaches the dialog
    EXPECT_EQ(Run(std::move(dialog)), cmOK);
}

}  // namespace
