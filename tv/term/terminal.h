#pragma once
// The one interface between the framework and a real or simulated terminal.
// Everything above it runs the same on ncurses and on the in-memory terminal
// that tests drive.

#include <cstdint>
#include <memory>

#include "tv/base/geometry.h"

// One character cell of the screen. Ch is a Unicode code point that is safe
// to show (never a control character); 0 marks the right half of a wide
// character standing in the cell to its left. Attr is a colour attribute:
// foreground in the low nibble (0..15), background in the high nibble (0..7,
// bit 0x80 blink, ignored).
struct TScreenCell {
    char32_t Ch = U' ';
    std::uint8_t Attr = 0x07;

    friend bool operator==(const TScreenCell& a, const TScreenCell& b) {
        return a.Ch == b.Ch && a.Attr == b.Attr;
    }
    friend bool operator!=(const TScreenCell& a, const TScreenCell& b) { return !(a == b); }
};

// Raw input as the terminal reports it, before the framework turns it into
// events (double clicks, auto-repeat and routing are the framework's).
struct TInputEvent {
    // Redraw: the terminal was given away and taken back (a stop by job
    // control); whatever it showed is to be drawn again.
    // End: the process was asked to end (SIGTERM, a hangup, the terminal
    // gone); Signal says how. The program keeps what it must and calls
    // TTerminal::FinishEnding.
    enum class TKind { Key, MouseDown, MouseUp, MouseMove, Wheel, Resize, Redraw, End };
    TKind Kind = TKind::Key;
    std::uint64_t TimeMs = 0;  // on the terminal's own clock (NowMs)

    // Key
    std::uint16_t KeyCode = 0;  // kb* code (see keys.h)
    std::uint16_t ControlKeyState = 0;
    char Text[8] = {};  // UTF-8 of a typed character
    std::uint8_t TextLength = 0;

    // Mouse
    TPoint Where;              // screen cell
    std::uint8_t Button = 0;   // the button pressed or released (mb*)
    std::uint8_t Buttons = 0;  // all buttons held after the action
    std::uint8_t Wheel = 0;    // mwUp / mwDown

    // End
    int Signal = 0;
};

class TTerminal {
public:
    virtual ~TTerminal() = default;

    // Screen size in cells (at least 1x1).
    virtual TPoint Size() const = 0;
    // Number of colours: 16, 8 (bright shown as bold) or 0 (monochrome).
    virtual int Colors() const = 0;

    // Waits at most timeoutMs (-1: until something arrives) for input. Returns
    // false when the time ran out. Never busy-waits.
    virtual bool GetInput(TInputEvent& ev, int timeoutMs) = 0;

    // Shows the screen: `cells` holds size.x * size.y cells row by row. Only
    // cells that differ from what the terminal last showed are sent, unless
    // `full` asks for a complete repaint. The cursor is shown at `cursor` when
    // `cursorVisible`; `insertCursor` asks for a block cursor.
    virtual void Flush(const TScreenCell* cells, TPoint size, TPoint cursor, bool cursorVisible,
                       bool insertCursor, bool full) = 0;

    // Leaves full-screen mode (for a shell) and comes back.
    virtual void Suspend() = 0;
    virtual void Resume() = 0;

    // Milliseconds on a monotonic clock; the framework times double clicks,
    // mouse auto-repeat and key timeouts with it.
    virtual std::uint64_t NowMs() = 0;

    virtual void Beep() {}

    // After an End input: gives the terminal back and ends the process as
    // Signal would have ended it. Returns only on a terminal that cannot
    // end the process (the in-memory one).
    virtual void FinishEnding(int signal) { (void)signal; }
};
