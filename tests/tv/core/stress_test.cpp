// A seeded random mix of resizes, clicks, drags, keys, windows, modal
// dialogs and closes: the framework must neither crash nor leak (the test
// build runs with AddressSanitizer), nor leave a broken focus chain.

#include <gtest/gtest.h>

#include <random>

#include "tests/support/screen_check.h"
#include "tests/tv/core/core_views.h"

TEST(Stress, RandomUseKeepsTheProgramSound) {
    std::mt19937 rng(7);
    auto below = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    for (int round = 0; round < 12; ++round) {
        TTestProgram app(TPoint(1 + below(100), 1 + below(40)));
        TMemoryTerminal& t = app.Term();
        for (int i = 0; i < 120; ++i) {
            TPoint p(below(110) - 5, below(50) - 5);
            switch (below(11)) {
                case 0:
                    t.Resize(TPoint(1 + below(120), 1 + below(50)));
                    break;
                case 1:
                    t.Click(p);
                    break;
                case 2:
                    t.Press(p), t.MoveMouse(TPoint(p.x + 3, p.y + 2)), t.Release(p);
                    break;
                case 3:
                    t.Key(kbTab), t.Key(kbEsc);
                    break;
                case 4:
                    t.Then([p, w = 1 + below(40), h = 1 + below(15)] {
                        AddWindow(TRect(p, p + TPoint(w, h)), "W\xE6\x9C\xA8\x1B");
                    });
                    break;
                case 5:
                    t.Then([&app] { Message(&app, evCommand, cmClose, nullptr); });
                    break;
                case 6:
                    t.Then([&app, next = below(2)] {
                        Message(&app, evCommand, next ? cmNext : cmPrev, nullptr);
                    });
                    break;
                case 7:
                    t.Then([&app] { app.SetScreenMode(app.ScreenMode ^ smFont8x8); });
                    break;
                case 8:
                    t.Then([&app] { Message(&app, evCommand, cmZoom, nullptr); });
                    break;
                case 9:
                    t.DoubleClick(p);
                    break;
                case 10:
                    t.Then([&app, p] {
                        auto d = std::make_unique<TDialog>(TRect(p, p + TPoint(30, 8)), "D");
                        d->Options |= ofCentered;
                        app.ExecuteDialog(std::move(d),
                                          nullptr);  // ended by a later Esc or the script's end
                    });
                    break;
            }
        }
        app.RunScript();
        ASSERT_TRUE(DeskTop->Current == nullptr || DeskTop->IndexOf(DeskTop->Current) >= 0);
        if (DeskTop->Current != nullptr) {
            EXPECT_TRUE(DeskTop->Current->GetState(sfFocused | sfSelected));
        }
        // Every cell shows a safe character; a 0 only as the right half of a wide one.
        ASSERT_EQ(UnsafeCell(t), "");
    }
}
