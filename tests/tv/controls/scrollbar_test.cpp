// Scroll bars on the screen: arrows (with auto-repeat), page areas, dragging
// the thumb, keys, and the broadcast that tells the owner.

#include "tv/controls/scrollbar.h"

#include <vector>

#include "tests/tv/controls/controls_fixture.h"

namespace {

// Hears what the scroll bar tells its owner.
class TBroadcastListener : public TView {
public:
    TBroadcastListener() : TView(TRect(0, 0, 0, 0)) { EventMask = evBroadcast; }
    void HandleEvent(TEvent& event) override {
        if (event.What == evBroadcast && event.Message.Command == cmScrollBarChanged)
            Senders.push_back(event.Message.InfoPtr);
    }
    std::vector<void*> Senders;
};

class ScrollBarTest : public ControlsTest {
protected:
    // A vertical bar 10 cells long at x 30, rows 2 to 11, over 0..80.
    std::unique_ptr<TDialog> BarDialog() {
        auto dialog = TestDialog();
        listener_ = dialog->Insert(std::make_unique<TBroadcastListener>());
        bar_ = dialog->Insert(std::make_unique<TScrollBar>(TRect(30, 2, 31, 12)));
        bar_->SetParams(0, 0, 80, 10, 1);
        return dialog;
    }
    TScrollBar* bar_ = nullptr;
    TBroadcastListener* listener_ = nullptr;
};

TEST_F(ScrollBarTest, ArrowsRepeatWhileHeldAndPageAreasStepByPages) {
    auto dialog = BarDialog();
    term_.Then([&] {
        EXPECT_EQ(Cells(At(30, 2), 1), "\u25B2");
        EXPECT_EQ(Cells(At(30, 3), 1), "\u25A0");  // the thumb at the top
        EXPECT_EQ(Cells(At(30, 4), 1), "\u2592");
        EXPECT_EQ(Cells(At(30, 11), 1), "\u25BC");
    });
    term_.Click(At(30, 11));
    term_.Then([&] {
        EXPECT_EQ(bar_->Value, 1);
        ASSERT_EQ(listener_->Senders.size(), 1u);
        EXPECT_EQ(listener_->Senders[0], bar_);
    });
    term_.Press(At(30, 11));
    term_.Wait(500);
    term_.Release(At(30, 11));
    term_.Then([&] { EXPECT_GE(bar_->Value, 4); });  // the press plus the repeats
    term_.Then([&] { bar_->SetValue(1); });
    term_.Click(At(30, 8));  // below the thumb
    term_.Then([&] { EXPECT_EQ(bar_->Value, 11); });
    term_.Click(At(30, 2));
    term_.Then([&] { EXPECT_EQ(bar_->Value, 10); });
    term_.Key(kbEsc);
    Run(std::move(dialog));
}

TEST_F(ScrollBarTest, DraggingTheThumbSetsTheValueAsItGoes) {
    auto dialog = BarDialog();
    term_.Press(At(30, 3));       // the thumb at value 0
    term_.MoveMouse(At(30, 10));  // the last cell before the arrow
    term_.Then([&] {
        EXPECT_EQ(bar_->Value, 80);
        EXPECT_EQ(Cells(At(30, 10), 1), "\u25A0");
    });
    term_.MoveMouse(At(30, 6));
    term_.MoveMouse(At(30, 20));  // far below: held at the end
    term_.MoveMouse(At(30, 6));
    term_.Release(At(30, 6));
    term_.Then([&] {
        EXPECT_EQ(bar_->Value, 34);  // cell 4 of the 7-cell track
        EXPECT_EQ(bar_->ThumbPos(), 4);
        EXPECT_GE(listener_->Senders.size(), 3u);
    });
    term_.Key(kbEsc);
    Run(std::move(dialog));
}

TEST_F(ScrollBarTest, KeysStepAndSetParamsClamps) {
    TScrollBar alone(TRect(0, 0, 1, 10));
    alone.SetParams(50, 0, 80, 10, 1);
    struct Step {
        std::uint16_t Key;
        int Value;
    };
    const Step steps[] = {{kbDown, 51},     {kbUp, 50},   {kbPgDn, 60},    {kbPgUp, 50},
                          {kbCtrlPgDn, 80}, {kbDown, 80}, {kbCtrlPgUp, 0}, {kbUp, 0}};
    for (const Step& s : steps) {
        TEvent event;
        event.What = evKeyDown;
        event.KeyDown.KeyCode = s.Key;
        alone.HandleEvent(event);
        EXPECT_EQ(alone.Value, s.Value) << std::hex << s.Key;
    }
    alone.SetParams(200, 10, 5, 1, 1);  // max below min counts as min
    EXPECT_EQ(alone.Min, 10);
    EXPECT_EQ(alone.Max, 10);
    EXPECT_EQ(alone.Value, 10);

    TScrollBar across(TRect(0, 0, 12, 1));
    EXPECT_FALSE(across.Vertical());
    across.SetParams(0, 0, 9, 3, 1);
    TEvent event;
    event.What = evKeyDown;
    event.KeyDown.KeyCode = kbEnd;
    across.HandleEvent(event);
    EXPECT_EQ(across.Value, 9);
}

TEST_F(ScrollBarTest, WindowsStandardBarsSitOnTheFrameAndCanTakeKeys) {
    auto dialog = TestDialog(40, 12);
    auto* vertical = dialog->StandardScrollBar(sbVertical | sbHandleKeyboard);
    auto* horizontal = dialog->StandardScrollBar(sbHorizontal);
    EXPECT_EQ(vertical->GetBounds(), TRect(39, 1, 40, 11));
    EXPECT_EQ(horizontal->GetBounds(), TRect(2, 11, 38, 12));
    EXPECT_NE(vertical->Options & ofPostProcess, 0);
    EXPECT_EQ(horizontal->Options & ofPostProcess, 0);
    vertical->SetParams(0, 0, 50, 5, 1);
    term_.Key(kbPgDn);  // nothing focused takes it: the bar does, after
    term_.Then([&] { EXPECT_EQ(vertical->Value, 5); });
    term_.Key(kbEsc);
    Run(std::move(dialog));
}

}  // namespace
