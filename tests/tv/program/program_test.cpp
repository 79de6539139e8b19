// The program: palettes, window commands and order, resize, screen modes,
// the event loop's timing, the shell.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "tests/tv/core/core_views.h"

// Colours are looked up while views draw, so new palette entries are checked only after ReDraw and
// a flush. The sampled cells are a frame corner of each window and one bare desktop cell.
TEST(Program, ApplicationPaletteChangeRecoloursAfterReDraw) {
    TTestProgram app;
    TWindow* blue = AddWindow(TRect(2, 2, 22, 8), "Blue");
    auto dialog = std::make_unique<TDialog>(TRect(30, 2, 50, 8), "Cyan");
    dialog->Palette = dpCyanDialog;
    TWindow* cyan = app.InsertWindow(std::move(dialog));
    // Selecting the blue window gives it the active frame and leaves the dialog the passive one.
    // The offsets +1 and +0 used below depend on this.
    blue->Select();
    app.FlushScreen();
    TMemoryTerminal& t = app.Term();
    // Active frame of a blue window: entry 2 of its palette -> application entry 9.
    EXPECT_EQ(t.AttrAt(2, 2), app.GetPalette()[apBlueWindow + 1]);
    EXPECT_EQ(t.AttrAt(30, 2), app.GetPalette()[apCyanDialog + 0]);  // passive frame
    EXPECT_EQ(t.AttrAt(0, 0), app.GetPalette()[apDesktop]);
    // Set takes the same 1-based entry number as the index operator. Three different values are
    // stored, so no check can pass by reading a neighbour's entry.
    app.GetPalette().Set(apBlueWindow + 1, 0x4E);
    app.GetPalette().Set(apCyanDialog + 0, 0x5A);
    app.GetPalette().Set(apDesktop, 0x2C);
    app.ReDraw();
    app.FlushScreen();
    EXPECT_EQ(t.AttrAt(2, 2), 0x4E);
    // The window covers columns 2 to 21, because the right bound 22 is exclusive. This cell is on
    // its right edge.
    EXPECT_EQ(t.AttrAt(21, 4), 0x4E);
    EXPECT_EQ(t.AttrAt(30, 2), 0x5A);
    EXPECT_EQ(t.AttrAt(0, 0), 0x2C);
    EXPECT_EQ(t.CellsSentLastFlush(), 80 * 25);  // a full repaint
    // Indices past a palette, or 0, show the error colour.
    EXPECT_EQ(cyan->MapColor(0), kErrorAttr);
    EXPECT_EQ(cyan->MapColor(33), kErrorAttr);
}

TEST(Program, ApplicationPalettesFollowTheLayout) {
    for (int which : {apColor, apBlackWhite, apMonochrome}) {
        TPalette p = DefaultAppPalette(which);
        ASSERT_EQ(p.Size(), static_cast<std::size_t>(apSize));
        // Entries are numbered from 1, so the loop includes Size() itself.
        for (std::size_t i = 1; i <= p.Size(); ++i) {
            std::uint8_t a = p[i];
            // The foreground has four bits and the background three. 0x77 fails here, while 0x19
            // passes because 9 differs from 1; the eight-colour check in the contrast test is the
            // stricter one.
            EXPECT_NE(a & 0x0F, (a >> 4) & 0x07) << which << " entry " << i;  // never invisible
            if (which == apMonochrome) {
                EXPECT_TRUE(a == 0x07 || a == 0x0F || a == 0x70 || a == 0x01) << i;
            }
        }
    }
    // With 0 as the second argument the program picks the monochrome palette by itself.
    TTestProgram mono(TPoint(80, 25), 0);
    EXPECT_EQ(mono.AppPalette, apMonochrome);
}

// Luminance contrast of two colours, as sRGB values, from 1 (none) to 21.
double Contrast(const std::array<int, 3>& a, const std::array<int, 3>& b) {
    // Each channel is scaled to 0..1, made linear and weighted by its share of perceived
    // brightness. For {0, 205, 0}, 205 becomes 0.804, then about 0.61 linear, which gives a
    // luminance of about 0.44.
    auto luminance = [](const std::array<int, 3>& c) {
        double sum = 0;
        const double weights[3] = {0.2126, 0.7152, 0.0722};
        for (int i = 0; i < 3; ++i) {
            const double v = c[static_cast<std::size_t>(i)] / 255.0;
            sum += weights[i] * (v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4));
        }
        return sum;
    };
    const double la = luminance(a), lb = luminance(b);
    // Taking the larger value first makes the argument order irrelevant, and the 0.05 keeps black
    // from dividing by zero. White on black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(Program, ColourPaletteReadsInTheUsualTerminalColoursAndWithEightColours) {
    // xterm's 16 colours, in the framework's order (blue is 1, red is 4).
    const std::array<std::array<int, 3>, 16> xterm = {{{0, 0, 0},
                                                       {0, 0, 238},
                                                       {0, 205, 0},
                                                       {0, 205, 205},
                                                       {205, 0, 0},
                                                       {205, 0, 205},
                                                       {205, 205, 0},
                                                       {229, 229, 229},
                                                       {127, 127, 127},
                                                       {92, 92, 255},
                                                       {0, 255, 0},
                                                       {0, 255, 255},
                                                       {255, 0, 0},
                                                       {255, 0, 255},
                                                       {255, 255, 0},
                                                       {255, 255, 255}}};
    TPalette p = DefaultAppPalette(apColor);
    for (std::size_t i = 1; i <= p.Size(); ++i) {
        // Bit 7 is masked off, so bg is 0 to 7 while fg is 0 to 15. An entry 0x7E would fail the
        // first check: yellow on light grey has a contrast of about 1.17. An entry 0x19 would fail
        // the second, since 9 & 7 is 1.
        const int fg = p[i] & 0x0F, bg = (p[i] >> 4) & 0x07;
        // White, yellow or bright green on light grey fall below this.
        EXPECT_GE(
            Contrast(xterm[static_cast<std::size_t>(fg)], xterm[static_cast<std::size_t>(bg)]), 1.5)
            << "entry " << i;
        // With 8 colours a bright foreground is its base colour in bold.
        EXPECT_NE(fg & 0x07, bg) << "entry " << i;
    }
}

TEST(Program, WindowCommandsAreEnabledOnlyWhileAWindowIsSelected) {
    TTestProgram app;
    auto enabled = [] {
        return TView::CommandEnabled(cmClose) && TView::CommandEnabled(cmNext) &&
               TView::CommandEnabled(cmPrev);
    };
    // This is not the negation of enabled(): each lambda wants all three commands to agree, so a
    // set that is only partly switched fails both.
    auto disabled = [] {
        return !TView::CommandEnabled(cmClose) && !TView::CommandEnabled(cmNext) &&
               !TView::CommandEnabled(cmPrev);
    };
    EXPECT_TRUE(disabled());
    EXPECT_TRUE(TView::CommandEnabled(1600));  // the program's own commands always are
    TWindow* a = AddWindow(TRect(2, 2, 22, 8), "A");
    TWindow* b = AddWindow(TRect(4, 4, 24, 10), "B");
    EXPECT_TRUE(enabled());
    b->Close();
    EXPECT_TRUE(enabled());  // A is selected now
    EXPECT_EQ(DeskTop->Current, a);
    a->Close();
    EXPECT_TRUE(disabled());
    // A modal dialog leaves the set as it found it.
    app.Term().Key(kbEsc);
    // The dialog runs its own event loop inside this call, so the Esc that ends it has to be in
    // the script beforehand.
    app.ExecuteDialog(std::make_unique<TDialog>(TRect(10, 5, 40, 15), "Modal"), nullptr);
    EXPECT_TRUE(disabled());
}

TEST(Program, NextAndPrevWindowOrder) {
    TTestProgram app;
    TWindow* w1 = AddWindow(TRect(1, 1, 21, 7), "One");
    TWindow* w2 = AddWindow(TRect(3, 3, 23, 9), "Two");
    TWindow* w3 = AddWindow(TRect(5, 5, 25, 11), "Three");
    auto order = [] {  // front-most first, background excluded
        std::vector<TWindow*> v;
        // Index 0 is the background and the highest index is the front-most view. The cast holds
        // because this test puts nothing but windows on the desktop.
        for (int i = DeskTop->SubviewCount() - 1; i >= 1; --i)
            v.push_back(static_cast<TWindow*>(DeskTop->SubviewAt(i)));
        return v;
    };
    using Order = std::vector<TWindow*>;
    EXPECT_EQ(order(), (Order{w3, w2, w1}));
    Message(&app, evCommand, cmNext, nullptr);  // the rearmost comes to the front
    EXPECT_EQ(order(), (Order{w1, w3, w2}));
    EXPECT_EQ(DeskTop->Current, w1);
    Message(&app, evCommand, cmNext, nullptr);
    EXPECT_EQ(order(), (Order{w2, w1, w3}));
    // cmPrev undoes one cmNext: w2 goes from the front to the back, which restores the order seen
    // after the first cmNext.
    Message(&app, evCommand, cmPrev, nullptr);  // the current goes behind the others
    EXPECT_EQ(order(), (Order{w1, w3, w2}));
    EXPECT_EQ(DeskTop->Current, w1);
    // Going behind the others stops above the background, which has to keep index 0.
    EXPECT_EQ(DeskTop->SubviewAt(0), DeskTop->Background);
    EXPECT_TRUE(w1->GetState(sfActive));
    EXPECT_FALSE(w2->GetState(sfActive));
}

TEST(Program, ResizeKeepsWindowsInViewAndSurvivesTinyScreens) {
    TTestProgram app;
    TWindow* w = AddWindow(TRect(30, 8, 60, 18), "Kept");
    struct TStep {
        TPoint Screen;
        TPoint Origin;  // of the window: moved back in as far as the screen allows
    };
    // The steps act on one window in turn, so each starts from the origin the last one left. At
    // 40x12 the 30x10 window fits no further than (40 - 30, 12 - 10) = (10, 2). Smaller screens
    // would give negative origins, which stop at 0, and growing back to 80x25 does not restore the
    // old place.
    const std::vector<TStep> steps = {{TPoint(40, 12), TPoint(10, 2)},
                                      {TPoint(1, 1), TPoint(0, 0)},
                                      {TPoint(3, 2), TPoint(0, 0)},
                                      {TPoint(80, 25), TPoint(0, 0)}};
    for (const TStep& step : steps) {
        app.Term().Resize(step.Screen);
        // The lambda runs later, inside RunScript, when the loop variable is gone, so it captures
        // step by value.
        app.Term().Then([&app, w, step] {
            EXPECT_EQ(DeskTop->Size, step.Screen);
            EXPECT_EQ(DeskTop->Background->Size, step.Screen);
            EXPECT_EQ(w->Origin, step.Origin);
            EXPECT_EQ(w->Size, TPoint(30, 10));  // clipped, never shrunk
            EXPECT_EQ(app.Term().Line(0).size() > 0, true);
        });
    }
    app.Term().Then([&app] {
        EXPECT_EQ(app.Term().CharAt(0, 0), U'╔');
        // The window now covers columns 0 to 29, so column 30 is the first to show the desktop.
        EXPECT_EQ(app.Term().CharAt(30, 0), U'░');
        EXPECT_TRUE(app.Term().Contains("Kept"));
    });
    app.RunScript();
    EXPECT_TRUE(app.Term().ScriptDone());
}

// After a stop (Ctrl+Z, fg) the terminal shows nothing of ours: every view
// draws again and every cell is sent.
TEST(Program, RedrawAfterAStopDrawsEveryViewAndSendsEveryCell) {
    TTestProgram app;
    AddWindow(TRect(30, 8, 60, 18), "Kept");
    app.FlushScreen();
    // Cells are stored row by row, so 8 * 80 + 30 is the window's top-left corner. If the buffer
    // were merely sent again, the x would still be there instead of the frame.
    app.ScreenBuffer()[8 * 80 + 30] = TScreenCell{U'x', 0x4F};  // a cell no view drew
    app.Term().Redraw();
    app.Term().Then([&app] {
        EXPECT_EQ(app.Term().CharAt(30, 8), U'╔');
        EXPECT_EQ(app.Term().CellsSentLastFlush(), 80 * 25);
        EXPECT_TRUE(app.Term().Contains("Kept"));
    });
    app.RunScript();
    EXPECT_TRUE(app.Term().ScriptDone());
}

TEST(Program, ScreenModeTogglesBetweenTwentyFiveRowsAndTheFullHeight) {
    TTestProgram app(TPoint(80, 50));
    EXPECT_NE(app.ScreenMode & smFont8x8, 0);
    EXPECT_EQ(app.Size.y, 50);
    std::uint16_t first = app.ScreenMode;
    // The exclusive or flips the font bit alone and keeps the other mode bits, so a second flip
    // must give back exactly the first mode.
    app.SetScreenMode(app.ScreenMode ^ smFont8x8);
    app.FlushScreen();
    EXPECT_EQ(app.Size.y, 25);
    EXPECT_EQ(DeskTop->Size.y, 25);
    EXPECT_EQ(app.Term().CharAt(0, 24), U'░');
    EXPECT_EQ(app.Term().CharAt(0, 25), U' ');  // below the program
    app.SetScreenMode(app.ScreenMode ^ smFont8x8);
    app.FlushScreen();
    EXPECT_EQ(app.ScreenMode, first);
    EXPECT_EQ(app.Size.y, 50);
    EXPECT_EQ(app.Term().CharAt(0, 49), U'░');

    // The 25-row mode is capped by the terminal: with 20 rows, flipping the bit leaves the height
    // at 20.
    TTestProgram small(TPoint(80, 20));
    EXPECT_EQ(small.ScreenMode & smFont8x8, 0);
    small.SetScreenMode(small.ScreenMode ^ smFont8x8);
    EXPECT_EQ(small.Size.y, 20);
}

TEST(Program, AResizeFollowsTheTerminalUntilTheUserChoosesAMode) {
    TTestProgram app(TPoint(80, 25));
    app.Term().Resize(TPoint(80, 50));
    app.Term().Then([&app] {
        EXPECT_EQ(app.Size.y, 50);  // no choice made yet: the whole height
        // The 50-row resize has set the bit, so this flip chooses 25 rows. It happens between the
        // two resizes, so the second one meets a choice already made.
        app.SetScreenMode(app.ScreenMode ^ smFont8x8);
    });
    app.Term().Resize(TPoint(80, 60));
    app.Term().Then([&app] {
        EXPECT_EQ(app.ScreenMode & smFont8x8, 0);  // the 25-row choice lasts
        EXPECT_EQ(app.Size.y, 25);
    });
    app.RunScript();
    EXPECT_TRUE(app.Term().ScriptDone());
}

TEST(Program, NoControlByteOfANameReachesTheScreen) {
    TTestProgram app;
    // The literal is split after \x9B because a hex escape takes in every hex digit that follows,
    // and would swallow the 31.
    const std::string name =
        "Fire\x1B[2J\x07\x9B"
        "31m\r\nball\x7F\xC2\x85\xE2\x80\xAE";
    TWindow* w = AddWindow(TRect(2, 2, 60, 8), name);
    struct NameView : TView {
        std::string Text;
        NameView(std::string t) : TView(TRect(1, 1, 50, 2)), Text(std::move(t)) {}
        void Draw() override { WriteStr(0, 0, Text, 1); }
    };
    // The same text also goes through WriteStr in a view's Draw, so the cell scan covers that path
    // as well as the window title.
    w->Insert(std::make_unique<NameView>(name));
    app.FlushScreen();
    TMemoryTerminal& t = app.Term();
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 80; ++x) {
            char32_t ch = t.CharAt(x, y);
            EXPECT_FALSE(ch < 0x20 || (ch >= 0x7F && ch <= 0x9F)) << x << "," << y;
        }
    // Control bytes are replaced by visible glyphs, not dropped. C2 85 and E2 80 AE come out byte
    // by byte, as ┬à and ΓÇ«.
    EXPECT_TRUE(t.Contains("Fire←[2J•¢31m♪◙ball⌂┬àΓÇ«")) << t.Text();
}

TEST(Program, IdleLoopBlocksAndHeldButtonRepeats) {
    TTestProgram app;
    struct Counter : TView {
        int Autos = 0, Doubles = 0, Presses = 0, WheelsDown = 0;
        // The view fills the 80x25 desktop and asks for mouse events, so every scripted click and
        // wheel turn lands on it.
        Counter() : TView(TRect(0, 0, 80, 25)) { EventMask = evMouse; }
        void HandleEvent(TEvent& e) override {
            if (e.What == evMouseAuto) ++Autos;
            if (e.What == evMouseDown) ++Presses, Doubles += e.Mouse.Double;
            if (e.What == evMouseWheel && e.Mouse.Wheel == mwDown && e.Mouse.Where == TPoint(9, 9))
                ++WheelsDown;
        }
    };
    Counter* c = DeskTop->Insert(std::make_unique<Counter>());
    app.Term().Wait(10000);
    app.Term().Then([&] { EXPECT_EQ(app.Term().LastTimeoutMs(), -1); });  // asleep, not polling
    app.Term().Press(TPoint(5, 5));
    app.Term().Wait(400);
    app.Term().Release(TPoint(5, 5));
    app.Term().Then([&] {
        // The repeats during the 400 ms hold are checked against a range, which leaves the exact
        // delay and interval open.
        EXPECT_GE(c->Autos, 5);
        EXPECT_LE(c->Autos, 12);
        // Once the button is up, the wait must have no time limit again; otherwise the loop would
        // go on waking for repeats.
        EXPECT_EQ(app.Term().LastTimeoutMs(), -1);
    });
    app.Term().DoubleClick(TPoint(7, 7));
    app.Term().Click(TPoint(7, 7));  // 500 ms later: a new single click
    app.Term().Wheel(TPoint(9, 9), mwDown);
    app.RunScript();
    EXPECT_EQ(c->WheelsDown, 1);
    // One held press, two from the double click and one from the last click make 4; only the
    // second press of the pair counts as double.
    EXPECT_EQ(c->Presses, 4);
    EXPECT_EQ(c->Doubles, 1);
    // A loop that woke every 50 ms would make 200 calls in the ten-second wait alone.
    EXPECT_LT(app.Term().InputCalls(), 40);
}

TEST(Program, QuitEndsRunAndShellComesBack) {
    TTestProgram app;
    // This shell exits at once, so the test does not stop at a prompt.
    setenv("SHELL", "/bin/true", 1);
    TEvent shell = Command(evCommand, cmDosShell);
    TEvent quit = Command(evCommand, cmQuit);
    // The shell command has to be handled before the quit, which ends Run; the suspend count below
    // confirms that it was.
    app.PutEvent(shell);
    app.PutEvent(quit);
    app.Run();  // returns: no script needed
    EXPECT_EQ(app.EndState, cmQuit);
    EXPECT_EQ(app.Term().Suspends(), 1);
    EXPECT_EQ(app.Term().CellsSentLastFlush(), 80 * 25);  // repainted after the shell
}

TEST(Program, RefusedViewsAreNotInserted) {
    TTestProgram app;
    struct Invalid : TDialog {
        Invalid() : TDialog(TRect(0, 0, 20, 6), "No") {}
        bool Valid(std::uint16_t) override { return false; }
    };
    EXPECT_EQ(app.InsertWindow(std::make_unique<Invalid>()), nullptr);
    // A refused dialog reports cmCancel without waiting for input, so no script is needed here.
    EXPECT_EQ(app.ExecuteDialog(std::make_unique<Invalid>(), nullptr), cmCancel);
    // The one subview left is the desktop's background.
    EXPECT_EQ(DeskTop->SubviewCount(), 1);
}
