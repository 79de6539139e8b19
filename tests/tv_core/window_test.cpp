// Windows on the desktop: drawing, clipping, shadows, dragging, closing.

#include <gtest/gtest.h>

#include "tests/tv_core/test_app.h"

TEST(Window, FrameTitleShadowAndClipping) {
    TestApp app;
    AddWindow(TRect(2, 2, 22, 8), "Back");
    AddWindow(TRect(10, 4, 30, 10), "Front");
    AddWindow(TRect(66, 20, 86, 24), "Edge");
    app.Term->Then([&] {
        TMemoryTerminal& t = *app.Term;
        // The front window has the focus: double line, close icon; the others single lines.
        EXPECT_TRUE(t.Contains("┌────── Back ──────┐")) << t.Text();
        TPoint front = t.Find("Front");
        ASSERT_EQ(front.y, 4);
        EXPECT_EQ(t.CharAt(10, 4), U'┌');   // not the selected window any more
        TPoint edge = t.Find("Edge");
        EXPECT_EQ(edge.y, 20);
        EXPECT_EQ(edge.x, 74);
        EXPECT_EQ(t.CharAt(66, 20), U'╔');
        EXPECT_EQ(t.CharAt(68, 20), U'[');
        EXPECT_EQ(t.CharAt(69, 20), U'■');
        EXPECT_EQ(t.CharAt(79, 21), U' ');   // clipped by the screen edge: no right border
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
    EXPECT_TRUE(app.Term->ScriptDone());
}
