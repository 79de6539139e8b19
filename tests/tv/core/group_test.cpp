// Event routing in groups: broadcasts, phases, positional events, Message.

#include <gtest/gtest.h>

#include "tests/tv/core/core_views.h"

using Log = std::vector<std::string>;

TEST(Group, BroadcastGoesFrontMostFirstAndStopsWhenCleared) {
    struct Case {
        int Clearer;  // index of the view that clears, -1 none
        Log Expected;
    } cases[] = {
        {-1, {"front", "middle", "rear"}},
        {1, {"front", "middle"}},
        {2, {"front"}},
    };
    // Views inserted later lie in front, so index 2 is the front one and index 0 the rear. With
    // Clearer 1 the front view logs, the middle one logs and clears, and the rear one logs
    // nothing.
    for (const Case& c : cases) {
        Log log;
        TGroup g(TRect(0, 0, 10, 10));
        Recorder* views[3];
        const char* names[3] = {"rear", "middle", "front"};
        for (int i = 0; i < 3; ++i)
            views[i] = g.Insert(std::make_unique<Recorder>(TRect(0, 0, 1, 1), names[i], &log));
        if (c.Clearer >= 0) views[c.Clearer]->Clears = true;
        // No view handles command 3000 specially; a non-null answer can come only from ClearEvent,
        // which stores the clearing view in InfoPtr.
        void* answer = Message(&g, evBroadcast, 3000, nullptr);
        EXPECT_EQ(log, c.Expected);
        // The answer is the clearing view, or nothing.
        EXPECT_EQ(answer, c.Clearer >= 0 ? static_cast<void*>(views[c.Clearer]) : nullptr);
    }
}

TEST(Group, MessageReturnsInfoPtrOnlyWhenAnswered) {
    struct Answerer : TView {
        int Value = 42;
        Answerer() : TView(TRect(0, 0, 1, 1)) { EventMask |= evBroadcast; }
        void HandleEvent(TEvent& event) override {
            if (event.What == evCommand && event.Message.Command == 1000) {
                // Set by hand, because ClearEvent would put the view itself into InfoPtr, as the
                // end of this test shows, and an answerer wants to hand back its own pointer.
                event.What = evNothing;  // answered, InfoPtr kept
                event.Message.InfoPtr = &Value;
            }
        }
    } view;
    int request = 0;
    EXPECT_EQ(Message(&view, evCommand, 1000, &request), &view.Value);
    // The request pointer that was sent in must not come back as if it were an answer.
    EXPECT_EQ(Message(&view, evCommand, 1001, &request), nullptr);  // not taken
    EXPECT_EQ(Message(nullptr, evCommand, 1000, &request), nullptr);
    TEvent e = Command(evCommand, 5);
    view.ClearEvent(e);
    EXPECT_EQ(e.What, evNothing);
    EXPECT_EQ(e.Message.InfoPtr, &view);
}

TEST(Group, FocusedEventsRunPreProcessCurrentPostProcess) {
    Log log;
    TGroup g(TRect(0, 0, 10, 10));
    // The post-processor is inserted before the pre-processor, and both before the focused view,
    // so the expected log can come only from the phases and not from insertion or z-order.
    auto* post = g.Insert(std::make_unique<Recorder>(TRect(0, 0, 1, 1), "post", &log));
    auto* pre = g.Insert(std::make_unique<Recorder>(TRect(0, 0, 1, 1), "pre", &log));
    auto* focused = g.Insert(std::make_unique<Recorder>(TRect(0, 0, 1, 1), "focused", &log));
    auto* bystander = g.Insert(std::make_unique<Recorder>(TRect(0, 0, 1, 1), "bystander", &log));
    post->Options |= ofPostProcess;
    pre->Options |= ofPreProcess;
    // Needed because the bystander, inserted last, would otherwise be current. With neither phase
    // option nor the focus, it must not appear in the log.
    focused->Select();
    ASSERT_EQ(g.Current, focused);
    TEvent e = KeyDown('a');
    g.HandleEvent(e);
    EXPECT_EQ(log, (Log{"pre", "focused", "post"}));
    (void)bystander;

    // A disabled current view gets nothing; a pre-processor that clears stops the rest.
    log.clear();
    focused->SetState(sfDisabled, true);
    // Now post must stay silent as well, so the log shrinks to the single "pre".
    pre->Clears = true;
    e = KeyDown('b');
    g.HandleEvent(e);
    EXPECT_EQ(log, (Log{"pre"}));
}

TEST(Group, MouseGoesToTheFrontMostViewUnderIt) {
    Log log;
    TGroup g(TRect(0, 0, 20, 10));
    g.State |= sfSelected;  // a press on an unselected group only selects it
    g.Insert(std::make_unique<Recorder>(TRect(0, 0, 10, 5), "big", &log));
    auto* small = g.Insert(std::make_unique<Recorder>(TRect(2, 2, 4, 4), "small", &log));
    TEvent e;
    e.What = evMouseDown;
    // Both views cover (3, 3), and the small one is in front. (8, 1) lies in the big one alone,
    // and (3, 3) falls through to it once the small one is hidden.
    e.Mouse.Where = TPoint(3, 3);
    g.HandleEvent(e);
    e.What = evMouseDown;
    e.Mouse.Where = TPoint(8, 1);
    g.HandleEvent(e);
    small->Hide();  // hidden views take no mouse
    e.What = evMouseDown;
    e.Mouse.Where = TPoint(3, 3);
    g.HandleEvent(e);
    e.What = evMouseDown;
    e.Mouse.Where = TPoint(15, 8);  // nobody
    g.HandleEvent(e);
    EXPECT_EQ(log, (Log{"small", "big", "big"}));
}

TEST(Group, InsertCentresAndSelectsRemoveHandsBack) {
    TGroup g(TRect(0, 0, 20, 10));
    auto view = std::make_unique<TView>(TRect(0, 0, 6, 2));
    view->Options |= ofCentered | ofSelectable;
    TView* v = g.Insert(std::move(view));
    // Centred in 20 by 10 with a size of 6 by 2: (20 - 6) / 2 = 7 and (10 - 2) / 2 = 4.
    EXPECT_EQ(v->Origin, TPoint(7, 4));
    EXPECT_EQ(g.Current, v);
    EXPECT_TRUE(v->GetState(sfSelected));
    auto* plain = g.Insert(std::make_unique<TView>(TRect(0, 0, 1, 1)));  // not selectable
    EXPECT_EQ(g.Current, v);
    EXPECT_EQ(plain->Next(), v);  // the view behind
    EXPECT_EQ(v->Prev(), plain);
    // Remove hands ownership back. The pointer has to be kept, as v is still read below.
    std::unique_ptr<TView> back = g.Remove(v);
    EXPECT_EQ(back.get(), v);
    EXPECT_EQ(v->Owner, nullptr);
    // The view left in the group is not selectable, so nothing can take over as current.
    EXPECT_EQ(g.Current, nullptr);
    EXPECT_FALSE(v->GetState(sfSelected));
    // Removing a view that is no longer in the group gives null instead of a second owner.
    EXPECT_EQ(g.Remove(v), nullptr);
}
