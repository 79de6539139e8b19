#pragma once
// Push buttons. A button is pressed by Alt with its hot letter, by the plain
// letter when no focused view took it (post-process), by Space or Enter while
// it has the focus, by a mouse press released on it, and (the default
// button) by Enter anywhere in its dialog through the cmDefault broadcast.
// Pressing puts an evCommand with the button's command, InfoPtr = the
// button (bfBroadcast: broadcasts the command to the owner instead).

#include <cstdint>
#include <string>

#include "tv/core/view.h"

constexpr std::uint8_t bfNormal = 0x00;
constexpr std::uint8_t bfDefault = 0x01;    // answers Enter in the dialog, shown as default
constexpr std::uint8_t bfLeftJust = 0x02;   // title at the left instead of centred
constexpr std::uint8_t bfBroadcast = 0x04;  // broadcast the command instead of an evCommand
constexpr std::uint8_t bfGrabFocus = 0x08;  // a hot key focuses the button before pressing it

// Button face is Size.x - 1 wide and Size.y - 1 high; the last column and
// the last row are its shadow (the classic two-row button has Size.y 2).
class TButton : public TView {
public:
    TButton(const TRect& bounds, std::string title, std::uint16_t command, std::uint8_t flags);

    std::string Title;
    std::uint16_t Command;
    std::uint8_t Flags;
    bool AmDefault;  // shown as and acting as the default button now

    void Draw() override;
    void HandleEvent(TEvent& event) override;
    TPalette& GetPalette() override;
    void SetState(std::uint16_t aState, bool enable) override;

    // Sends the command (does nothing while the button is disabled).
    virtual void Press();
    // A focused non-default button takes the default role from the bfDefault
    // one while it has the focus, so Enter presses what the user looks at.
    void MakeDefault(bool enable);

protected:
    void DrawState(bool down);

private:
    void TrackMouse(TEvent& event);
    bool IsHotKey(const TEvent& event);
};
