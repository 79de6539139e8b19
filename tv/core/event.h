#pragma once
// Events: what happened (a key, a mouse action, a command, a broadcast) and
// the framework's own command and event-class constants.

#include <cstdint>

#include "tv/base/geometry.h"
#include "tv/base/keys.h"

// Event classes (TEvent::What).
constexpr std::uint16_t evNothing = 0x0000;
constexpr std::uint16_t evMouseDown = 0x0001;
constexpr std::uint16_t evMouseUp = 0x0002;
constexpr std::uint16_t evMouseMove = 0x0004;
constexpr std::uint16_t evMouseAuto = 0x0008;
constexpr std::uint16_t evKeyDown = 0x0010;
constexpr std::uint16_t evMouseWheel = 0x0020;
constexpr std::uint16_t evCommand = 0x0100;
constexpr std::uint16_t evBroadcast = 0x0200;

constexpr std::uint16_t evMouse =
    evMouseDown | evMouseUp | evMouseMove | evMouseAuto | evMouseWheel;
constexpr std::uint16_t evKeyboard = evKeyDown;
constexpr std::uint16_t evMessage = 0xFF00;

// Routing: positional events go to the view under the mouse, focused events
// along the chain of current views (with pre- and post-process phases).
constexpr std::uint16_t kPositionalEvents = evMouse;
constexpr std::uint16_t kFocusedEvents = evKeyboard | evCommand;

// Standard commands. Commands 0..255 can be disabled; the program's own
// commands lie above 255 and are always enabled.
constexpr std::uint16_t cmValid = 0;
constexpr std::uint16_t cmQuit = 1;
constexpr std::uint16_t cmError = 2;
constexpr std::uint16_t cmMenu = 3;
constexpr std::uint16_t cmClose = 4;
constexpr std::uint16_t cmZoom = 5;
constexpr std::uint16_t cmResize = 6;
constexpr std::uint16_t cmNext = 7;
constexpr std::uint16_t cmPrev = 8;
constexpr std::uint16_t cmHelp = 9;
constexpr std::uint16_t cmOK = 10;
constexpr std::uint16_t cmCancel = 11;
constexpr std::uint16_t cmYes = 12;
constexpr std::uint16_t cmNo = 13;
constexpr std::uint16_t cmDefault = 14;
constexpr std::uint16_t cmDosShell = 36;

// Broadcasts between views of the framework.
constexpr std::uint16_t cmReceivedFocus = 50;
constexpr std::uint16_t cmReleasedFocus = 51;
constexpr std::uint16_t cmCommandSetChanged = 52;
constexpr std::uint16_t cmScrollBarChanged = 53;
constexpr std::uint16_t cmScrollBarClicked = 54;
constexpr std::uint16_t cmSelectWindowNum = 55;
constexpr std::uint16_t cmListItemSelected = 56;
constexpr std::uint16_t cmRecordHistory = 60;
constexpr std::uint16_t cmGrabDefault = 61;
constexpr std::uint16_t cmReleaseDefault = 62;

// Help contexts.
constexpr std::uint16_t hcNoContext = 0;
constexpr std::uint16_t hcDragging = 1;

struct MouseEventType {
    TPoint Where;              // global (screen) coordinates
    std::uint8_t Buttons = 0;  // mb* bits held
    bool Double = false;       // second press of a double click
    std::uint8_t Wheel = 0;    // mwUp / mwDown for evMouseWheel
    std::uint16_t ControlKeyState = 0;
};

struct KeyDownEvent {
    std::uint16_t KeyCode = kbNoKey;  // scan code << 8 | character
    std::uint16_t ControlKeyState = 0;
    // The typed character as UTF-8 bytes (empty for keys without one); a
    // printable ASCII character also stands in the low byte of KeyCode.
    char Text[8] = {};
    std::uint8_t TextLength = 0;

    std::uint8_t CharCode() const { return static_cast<std::uint8_t>(KeyCode & 0xFF); }
    std::uint8_t ScanCode() const { return static_cast<std::uint8_t>(KeyCode >> 8); }
};

struct MessageEvent {
    std::uint16_t Command = 0;
    void* InfoPtr = nullptr;
};

struct TEvent {
    std::uint16_t What = evNothing;
    // When the input came, on the terminal's clock (ms); 0 for an event a
    // view made up.
    std::uint64_t TimeMs = 0;
    MouseEventType Mouse;
    KeyDownEvent KeyDown;
    MessageEvent Message;
};

// What a release the terminal lost is taken as, once tracking has to end
// without it (at a key, another press, a resume or a resize): a release off
// every view, so that nothing counts as released on what was pressed.
constexpr int kLostReleaseAt = -30000;

inline TEvent LostRelease() {
    TEvent event;
    event.What = evMouseUp;
    event.Mouse.Where = TPoint(kLostReleaseAt, kLostReleaseAt);
    return event;
}

inline bool IsLostRelease(const TEvent& event) {
    return event.What == evMouseUp && event.Mouse.Where == TPoint(kLostReleaseAt, kLostReleaseAt);
}

class TView;

// Sends a command or broadcast to `receiver` and returns the receiver's
// answer: InfoPtr when the receiver cleared the event (What == evNothing),
// nullptr otherwise or when there is no receiver.
void* Message(TView* receiver, std::uint16_t what, std::uint16_t command, void* infoPtr);
