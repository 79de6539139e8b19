#pragma once
// A terminal in memory for tests: input comes from a script of key, mouse and
// resize events and checks; the screen can be read back as text and
// attributes. The script has its own clock: it advances 500 ms before each
// input step (less inside Click and DoubleClick), and a GetInput whose
// timeout runs out first advances it by the timeout and returns false.

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tv/base/keys.h"
#include "tv/term/terminal.h"

// Thrown by GetInput when the program waits for input and the script has run
// out; a test catches it to end a run that has no natural end.
struct TScriptEnd {};

class TMemoryTerminal : public TTerminal {
public:
    explicit TMemoryTerminal(TPoint size = TPoint(80, 25), int colors = 16);

    // --- script: each call appends one step; steps run in order ---------------
    void Key(std::uint16_t keyCode, std::uint16_t controlKeyState = 0);
    // One key event per character (UTF-8 aware); '\r' is Enter, '\t' Tab.
    void Type(std::string_view text);
    void Press(TPoint where, std::uint8_t button = mbLeftButton);
    void Release(TPoint where, std::uint8_t button = mbLeftButton);
    void MoveMouse(TPoint where);  // a move with the buttons as they are
    // Press and release 50 ms later (no auto-repeat between them).
    void Click(TPoint where, std::uint8_t button = mbLeftButton);
    // Two clicks: the second press 100 ms after the first release.
    void DoubleClick(TPoint where);
    void Wheel(TPoint where, std::uint8_t direction);
    void Resize(TPoint size);
    void Redraw();                // the terminal was given away and taken back
    void End(int signal);         // the process is asked to end
    void Wait(std::uint64_t ms);  // lets time pass with no input
    // Runs `check` when the program next waits for input, after everything
    // scripted before it has been handled and the screen flushed.
    void Then(std::function<void()> check);
    bool ScriptDone() const { return steps_.empty(); }

    // --- the screen as last flushed --------------------------------------------
    std::string Line(int y) const;  // row y as UTF-8
    std::string Text() const;       // all rows, '\n' after each
    char32_t CharAt(int x, int y) const;
    std::uint8_t AttrAt(int x, int y) const;
    bool Contains(std::string_view text) const;
    TPoint Find(std::string_view text) const;  // first match; (-1, -1) when absent
    TPoint CursorPos() const { return cursor_; }
    bool CursorVisible() const { return cursorVisible_; }
    bool CursorInsert() const { return cursorInsert_; }  // block cursor asked for
    // The timeout of the last GetInput call: -1 while the program idles.
    int LastTimeoutMs() const { return lastTimeout_; }
    int InputCalls() const { return inputCalls_; }
    int FlushCount() const { return flushes_; }
    int CellsSentLastFlush() const { return lastSent_; }  // cells that changed

    // --- TTerminal -------------------------------------------------------------
    TPoint Size() const override { return size_; }
    int Colors() const override { return colors_; }
    bool GetInput(TInputEvent& ev, int timeoutMs) override;
    void Flush(const TScreenCell* cells, TPoint size, TPoint cursor, bool cursorVisible,
               bool insertCursor, bool full) override;
    void Suspend() override { ++suspends_; }
    void Resume() override {}
    std::uint64_t NowMs() override { return now_; }
    int Suspends() const { return suspends_; }

private:
    struct Step {
        enum class TKind { Input, Wait, Check } Kind;
        TInputEvent Input;
        std::uint64_t GapMs = 0;  // clock advance before this step
        std::function<void()> Check;
    };
    void PushInput(TInputEvent ev, std::uint64_t gapMs = 500);
    void PushMouse(TInputEvent::TKind kind, TPoint where, std::uint8_t button, std::uint64_t gapMs);
    void RunChecks();

    TPoint size_;
    int colors_;
    std::deque<Step> steps_;
    std::vector<TScreenCell> screen_;
    TPoint cursor_;
    bool cursorVisible_ = false;
    bool cursorInsert_ = false;
    int lastTimeout_ = 0;
    int inputCalls_ = 0;
    std::uint8_t buttons_ = 0;
    std::uint64_t now_ = 1000;
    int flushes_ = 0;
    int lastSent_ = 0;
    int suspends_ = 0;
};
