// A press whose release never comes (lost across a stop, a focus change or
// a resize) must not keep the keyboard: a key, another press, a resume or a
// resize ends the tracking, the key is then handled, and nothing counts as
// released on what was pressed.

#include <functional>
#include <string>
#include <vector>

#include "tests/tv/controls/controls_fixture.h"
#include "tv/controls/listviewer.h"
#include "tv/widgets/button.h"

namespace {

class TWordList : public TListViewer {
public:
    using TListViewer::TListViewer;
    std::string GetText(int item, int maxLen) override {
        return ("Word " + std::to_string(item)).substr(0, static_cast<std::size_t>(maxLen));
    }
};

class MouseTrackingTest : public ControlsTest {
protected:
    // A list of 20 words at dialog (2, 2), 10 rows; an OK button at (30, 14).
    std::unique_ptr<TDialog> Dialog() {
        auto dialog = TestDialog();
        list_ =
            dialog->Insert(std::make_unique<TWordList>(TRect(2, 2, 22, 12), 1, nullptr, nullptr));
        list_->SetRange(20);
        dialog->Insert(std::make_unique<TButton>(TRect(30, 14, 40, 16), "O~K~", cmOK, bfNormal));
        return dialog;
    }
    TListViewer* list_ = nullptr;
};

struct TInterruption {
    const char* Name;
    std::function<void(TMemoryTerminal&)> Send;
};

const std::vector<TInterruption>& Interruptions() {
    static const std::vector<TInterruption> kAll = {
        {"nothing", [](TMemoryTerminal&) {}},  // the Esc itself ends the tracking
        {"a resume", [](TMemoryTerminal& term) { term.Redraw(); }},
        {"a resize", [](TMemoryTerminal& term) { term.Resize(TPoint(82, 26)); }},
        {"a wait", [](TMemoryTerminal& term) { term.Wait(700); }},
    };
    return kAll;
}

TEST_F(MouseTrackingTest, EscCancelsAfterAPressOnAListWithoutRelease) {
    for (const TInterruption& cut : Interruptions()) {
        auto dialog = Dialog();
        term_.Press(At(4, 2 + 3));
        term_.Then([&] { EXPECT_EQ(list_->Focused, 3) << cut.Name; });
        cut.Send(term_);
        term_.Key(kbEsc);
        EXPECT_EQ(Run(std::move(dialog)), cmCancel) << cut.Name;
        term_.Resize(TPoint(80, 25));
        term_.Wait(1000);  // no double click with the next case's press
    }
}

// A press of another button ends the first tracking and starts its own.
TEST_F(MouseTrackingTest, AnotherPressTakesOver) {
    auto dialog = Dialog();
    term_.Press(At(4, 2 + 3));
    term_.Press(At(4, 2 + 6), mbRightButton);
    term_.Then([&] { EXPECT_EQ(list_->Focused, 6); });
    term_.Key(kbEsc);
    EXPECT_EQ(Run(std::move(dialog)), cmCancel);
}

// A button pressed and never released is not pushed by what ends the tracking.
TEST_F(MouseTrackingTest, AButtonLeftHeldIsNotPushed) {
    for (const TInterruption& cut : Interruptions()) {
        auto dialog = Dialog();
        term_.Press(At(34, 14));
        cut.Send(term_);
        term_.Key(kbEsc);
        EXPECT_EQ(Run(std::move(dialog)), cmCancel) << cut.Name;
        term_.Resize(TPoint(80, 25));
        term_.Wait(1000);
    }
    // A release on the face still pushes it.
    auto dialog = Dialog();
    term_.Press(At(34, 14));
    term_.Release(At(34, 14));
    EXPECT_EQ(Run(std::move(dialog)), cmOK);
}

}  // namespace
