// Windows on the desktop: drawing, clipping, shadows, dragging, closing.

#include <gtest/gtest.h>

#include "tests/tv/core/core_views.h"

TEST(Window, FrameTitleShadowAndClipping) {
    TTestProgram app;
    AddWindow(TRect(2, 2, 22, 8), "Back");
    AddWindow(TRect(10, 4, 30, 10), "Front");
    // Dragged partly off the screen (inserted there, it would be moved in).
    AddWindow(TRect(6, 6, 26, 10), "Edge")->MoveTo(66, 20);
    app.Term().Then([&] {
        TMemoryTerminal& t = app.Term();
        // The front window has the focus: double line, close icon; the others single lines.
        EXPECT_TRUE(t.Contains("┌────── Back ──────┐")) << t.Text();
        TPoint front = t.Find("Front");
        ASSERT_EQ(front.y, 4);
        EXPECT_EQ(t.CharAt(10, 4), U'┌');  // not the selected window any more
        TPoint edge = t.Find("Edge");
        EXPECT_EQ(edge.y, 20);
        EXPECT_EQ(edge.x, 74);
        EXPECT_EQ(t.CharAt(66, 20), U'╔');
        EXPECT_EQ(t.CharAt(68, 20), U'[');
        EXPECT_EQ(t.CharAt(69, 20), U'■');
        EXPECT_EQ(t.CharAt(79, 21), U' ');  // clipped by the screen edge: no right border
        EXPECT_EQ(t.CharAt(79, 23), U'═');
        // The back window is hidden under the front one, not drawn over it.
        EXPECT_EQ(t.CharAt(21, 5), U' ');
        EXPECT_EQ(t.CharAt(21, 3), U'│');
        // The shadow of "Front" darkens the desktop below and right of it.
        EXPECT_EQ(t.CharAt(30, 5), U'░');
        EXPECT_EQ(t.AttrAt(30, 5), TView::ShadowAttr);
        EXPECT_EQ(t.AttrAt(12, 10), TView::ShadowAttr);
        EXPECT_EQ(t.AttrAt(11, 10), 0x71);  // the shadow starts two cells in
        EXPECT_EQ(t.AttrAt(40, 12), 0x71);
    });
    app.RunScript();
    EXPECT_TRUE(app.Term().ScriptDone());
}

TEST(Window, DraggedByItsFrameWithTheMouse) {
    struct Case {
        TPoint To;         // where the mouse is released
        TPoint Expected;   // the window's new origin
        TPoint Uncovered;  // a cell of the old place that is desktop again
    } cases[] = {
        {TPoint(25, 8), TPoint(20, 8), TPoint(10, 5)},
        {TPoint(25, -5), TPoint(20, 0), TPoint(10, 5)},  // the top line stays on the desktop
        {TPoint(2, 3), TPoint(-3, 3), TPoint(29, 11)},   // may go past the left edge
    };
    for (const Case& c : cases) {
        TTestProgram app;
        TWindow* w = AddWindow(TRect(10, 5, 30, 12), "Drag");
        app.Term().Press(TPoint(15, 5));
        app.Term().MoveMouse(TPoint(20, 6));
        app.Term().Then(
            [&] { EXPECT_EQ(app.Term().CharAt(15, 6), U'┌'); });  // single line while dragging
        app.Term().MoveMouse(c.To);
        app.Term().Release(c.To);
        app.RunScript();
        EXPECT_EQ(w->Origin, c.Expected);
        TMemoryTerminal& t = app.Term();
        // What was under the old place is drawn again; the frame is active again.
        EXPECT_EQ(t.CharAt(c.Uncovered.x, c.Uncovered.y), U'░');
        TPoint corner = w->MakeGlobal(TPoint(19, 6));
        EXPECT_EQ(t.CharAt(corner.x, corner.y), U'╝');
    }
}

TEST(Window, ArrowKeysMoveTheWindowUntilEnter) {
    TTestProgram app;
    TWindow* w = AddWindow(TRect(10, 5, 30, 12), "Keys");
    TEvent resize = Command(evCommand, cmResize);
    app.PutEvent(resize);
    for (std::uint16_t k : {kbRight, kbRight, kbDown, kbEnter}) app.Term().Key(k);
    app.RunScript();
    EXPECT_EQ(w->Origin, TPoint(12, 6));
    EXPECT_EQ(w->Size, TPoint(20, 7));
}

TEST(Window, CloseIconDestroysTheWindowAfterItsHandlerReturns) {
    // A window that keeps using itself after asking to be closed: freeing it
    // at once would be a use after free (AddressSanitizer sees it).
    struct SelfCloser : TWindow {
        int* Handled;
        SelfCloser(int* handled)
            : TWindow(TRect(10, 5, 30, 12), "Closing", wnNoNumber), Handled(handled) {}
        void HandleEvent(TEvent& e) override {
            bool close = e.What == evCommand && e.Message.Command == cmClose;
            TWindow::HandleEvent(e);
            if (close) *Handled += static_cast<int>(Title.size());
        }
    };
    TTestProgram app;
    int handled = 0;
    app.InsertWindow(std::make_unique<SelfCloser>(&handled));
    app.Term().Then([&] { EXPECT_TRUE(TView::CommandEnabled(cmClose)); });
    app.Term().Click(TPoint(13, 5));
    app.Term().Then([&] {
        EXPECT_EQ(DeskTop->SubviewCount(), 1);
        EXPECT_FALSE(app.Term().Contains("Closing"));
        EXPECT_EQ(app.Term().CharAt(13, 5), U'░');
        EXPECT_FALSE(TView::CommandEnabled(cmClose));
    });
    app.RunScript();
    EXPECT_EQ(handled, 7);
}

TEST(Window, HideShowRedrawsWhatIsUnder) {
    TTestProgram app;
    TWindow* w = AddWindow(TRect(10, 5, 30, 12), "Peek");
    w->Hide();
    app.FlushScreen();
    EXPECT_FALSE(app.Term().Contains("Peek"));
    EXPECT_EQ(app.Term().CharAt(10, 5), U'░');
    EXPECT_EQ(app.Term().AttrAt(30, 6), 0x71);  // its shadow went too
    EXPECT_EQ(DeskTop->Current, nullptr);
    w->Show();
    app.FlushScreen();
    EXPECT_TRUE(app.Term().Contains("Peek"));
    EXPECT_EQ(app.Term().AttrAt(30, 6), TView::ShadowAttr);
}

TEST(Window, CursorShowsAtTheFocusedViewWhenItCanBeSeen) {
    TTestProgram app;
    TWindow* w = AddWindow(TRect(10, 5, 30, 12), "Edit");
    auto field = std::make_unique<TView>(TRect(2, 2, 12, 3));
    field->Options |= ofSelectable;
    TView* f = w->Insert(std::move(field));
    f->SetCursor(3, 0);
    f->ShowCursor();
    app.FlushScreen();
    EXPECT_TRUE(app.Term().CursorVisible());
    EXPECT_EQ(app.Term().CursorPos(), TPoint(15, 7));
    EXPECT_FALSE(app.Term().CursorInsert());
    f->BlockCursor();
    app.FlushScreen();
    EXPECT_TRUE(app.Term().CursorInsert());
    // A window in front that covers the cell hides the cursor, even though
    // the field keeps the focus of its own window.
    TWindow* cover = AddWindow(TRect(0, 0, 40, 10), "Cover");
    cover->Options &= static_cast<std::uint16_t>(~ofSelectable);
    w->Select();
    DeskTop->PutInFrontOf(cover, w);
    app.FlushScreen();
    EXPECT_TRUE(f->GetState(sfFocused));
    EXPECT_FALSE(app.Term().CursorVisible());
}

TEST(Window, KeysAndFocusChangesDoNotRepaintTheDesktop) {
    TTestProgram app;
    auto d = std::make_unique<TDialog>(TRect(5, 3, 45, 15), "Quiet");
    std::vector<std::string> log;
    for (int i = 0; i < 3; ++i)
        d->Insert(std::make_unique<Recorder>(TRect(2, 2 + i, 10, 3 + i), "r", &log));
    app.InsertWindow(std::move(d));
    AddWindow(TRect(30, 10, 60, 20), "Other");
    app.FlushScreen();
    app.Term().Key('x');
    app.Term().Then([&] { EXPECT_EQ(app.Term().CellsSentLastFlush(), 0); });
    app.Term().Key(kbTab);
    app.Term().Then([&] { EXPECT_EQ(app.Term().CellsSentLastFlush(), 0); });
    app.RunScript();
    EXPECT_FALSE(log.empty());
}

TEST(Window, ZoomFillsTheDesktopAndComesBack) {
    TTestProgram app;
    TWindow* w = AddWindow(TRect(10, 5, 30, 12), "Zoom");
    Message(w, evCommand, cmZoom, nullptr);
    EXPECT_EQ(w->GetBounds(), DeskTop->GetExtent());
    Message(w, evCommand, cmZoom, nullptr);
    EXPECT_EQ(w->GetBounds(), TRect(10, 5, 30, 12));
}

TEST(Window, NewWindowsStepDownAndRightThenStartOverWhenTheStepWouldNotFit) {
    TTestProgram app;
    const TRect made(1, 1, 61, 16);
    const int fitting = DeskTop->Size.y - made.Height();  // steps below the first that fit
    ASSERT_GT(fitting, 1);
    std::vector<TPoint> places;
    for (int i = 0; i <= fitting + 1; ++i) {
        auto window = std::make_unique<TWindow>(made, "New", wnNoNumber);
        DeskTop->PlaceNewWindow(*window);
        TWindow* placed = DeskTop->Insert(std::move(window));
        places.push_back(placed->Origin);
        // Where the user drags it afterwards does not move the next one.
        if (i == 0) placed->MoveTo(30, 4);
    }
    for (int i = 0; i < fitting; ++i) EXPECT_EQ(places[i], (TPoint{1 + i, 1 + i})) << i;
    EXPECT_EQ(places[fitting], (TPoint{1, 1}));  // one more step would run past the bottom
    EXPECT_EQ(places[fitting + 1], (TPoint{2, 2}));
}

TEST(CommandSet, ACommandOfAnyNumberIsGreyedAndEnabledAgainAlone) {
    const TCommandSet before = TView::CurCommandSet;
    TCommandSet program;
    for (std::uint16_t command :
         {std::uint16_t{255}, std::uint16_t{256}, std::uint16_t{1620}, std::uint16_t{65535}})
        program.Disable(command);
    TView::DisableCommands(program);
    for (std::uint16_t command :
         {std::uint16_t{255}, std::uint16_t{256}, std::uint16_t{1620}, std::uint16_t{65535}})
        EXPECT_FALSE(TView::CommandEnabled(command)) << command;
    EXPECT_TRUE(TView::CommandEnabled(1621));
    TView::EnableCommand(1620);
    EXPECT_TRUE(TView::CommandEnabled(1620));
    EXPECT_FALSE(TView::CommandEnabled(65535));
    TView::EnableCommands(program);
    EXPECT_TRUE(TView::CurCommandSet == before);
}
