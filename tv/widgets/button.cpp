/*
 * Draws a push button and turns key presses, mouse clicks and default-button broadcasts into its
 * command. HandleEvent sorts the events and leads every accepted one to Press, which sends the
 * command. AmDefault is shared state: focus changes and the grab and release broadcasts set it,
 * while drawing and the cmDefault case read it. The disabled bit follows the command set, first in
 * the constructor and then on each cmCommandSetChanged.
 */
#include "tv/widgets/button.h"

#include <algorithm>
#include <cctype>

#include "tv/base/text.h"
#include "tv/core/group.h"

namespace {

// Half and full blocks of the shadow: top right, right side, bottom.
constexpr char32_t kShadowTop = U'\u2584';
constexpr char32_t kShadowSide = U'\u2588';
constexpr char32_t kShadowBottom = U'\u2580';

}  // namespace

TButton::TButton(const TRect& bounds, std::string title, std::uint16_t command, std::uint8_t flags)
    : TView(bounds),
      Title(std::move(title)),
      Command(command),
      Flags(flags),
      AmDefault((flags & bfDefault) != 0) {
    // Pre-processing and post-processing let the hot letter work while another view has the focus.
    // Without evBroadcast in the mask, the default role and the disabled state could not follow
    // the broadcasts handled below.
    Options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
    EventMask |= evBroadcast;
    if (!CommandEnabled(Command)) State |= sfDisabled;
}

TPalette& TButton::GetPalette() {
    // normal, default, selected, disabled text; three shortcut colours; shadow.
    // The focused button's bar has a background of its own, so its shortcut
    // has an entry of its own too.
    static TPalette palette(std::string("\x0A\x0B\x0C\x0D\x0E\x0E\x20\x0F", 8));
    return palette;
}

void TButton::Draw() { DrawState(false); }

// The face is Size.x - 1 wide; pressed, it moves one cell right and down
// onto its shadow.
void TButton::DrawState(bool down) {
    TAttrPair color;
    // The order matters: disabled wins over selected, and selected over default. The low byte
    // picks the palette entry for the face and plain text, the high byte the one for the hot
    // letter; 0x0404 gives both the same entry, so a disabled button shows no hot letter.
    if (GetState(sfDisabled))
        color = GetColor(0x0404);
    else if (GetState(sfSelected) && GetState(sfActive))
        color = GetColor(0x0703);
    else if (AmDefault)
        color = GetColor(0x0602);
    else
        color = GetColor(0x0501);
    const std::uint8_t face = static_cast<std::uint8_t>(color & 0xFF);
    const std::uint8_t shadow = static_cast<std::uint8_t>(GetColor(8) & 0xFF);
    const int faceWidth = Size.x - 1;
    // Heights 2 and 3 put the title in row 0, height 4 in row 1.
    const int titleRow = Size.y / 2 - 1;
    TDrawBuffer buf;
    for (int y = 0; y < Size.y - 1; ++y) {
        buf.MoveChar(0, U' ', face, Size.x);
        buf.PutAttribute(0, shadow);
        int left;
        // Pressed, columns 0 and 1 take the shadow colour and the last column stays face coloured,
        // which shifts the face one cell right.
        if (down) {
            buf.PutAttribute(1, shadow);
            left = 2;
        } else {
            left = 1;
        }
        if (y == titleRow) {
            const int titleWidth = DisplayWidth(StripTildes(Title));
            // For Size.x 10 the face width is 9, so a 3-cell title gets indent (9 - 3 - 1) / 2 = 2
            // and starts in column 3, or in column 4 when pressed.
            int indent = (Flags & bfLeftJust) != 0 ? 1 : (faceWidth - titleWidth - 1) / 2;
            if (indent < 1) indent = 1;
            buf.MoveCStr(left + indent, Title, color);
        }
        if (!down) {
            // Drawn after the title so that a long title never covers it.
            buf.PutAttribute(faceWidth, shadow);
            buf.PutChar(faceWidth, y == 0 ? kShadowTop : kShadowSide);
        }
        WriteLine(0, y, Size.x, 1, buf);
    }
    if (Size.y > 0) {
        buf.MoveChar(0, U' ', shadow, 2);
        buf.MoveChar(2, down ? U' ' : kShadowBottom, shadow, std::max(0, Size.x - 2));
        WriteLine(0, Size.y - 1, Size.x, 1, buf);
    }
}

void TButton::Press() {
    if (GetState(sfDisabled)) return;
    // Goes out ahead of the command, so that history is recorded before anything acts on the
    // press.
    Message(Owner, evBroadcast, cmRecordHistory, nullptr);
    if ((Flags & bfBroadcast) != 0) {
        Message(Owner, evBroadcast, Command, this);
        return;
    }
    TEvent event;
    event.What = evCommand;
    event.Message.Command = Command;
    event.Message.InfoPtr = this;
    PutEvent(event);
}

void TButton::MakeDefault(bool enable) {
    if ((Flags & bfDefault) != 0) return;
    // Tells the bfDefault button to give up or take back the role; it reacts in HandleEvent, and
    // other buttons ignore the broadcast. A bfDefault button never gets here, as it must not grab
    // from itself.
    Message(Owner, evBroadcast, enable ? cmGrabDefault : cmReleaseDefault, this);
    AmDefault = enable;
    DrawView();
}

void TButton::SetState(std::uint16_t aState, bool enable) {
    // The base class goes first because drawing reads the state bits it stores.
    TView::SetState(aState, enable);
    if ((aState & (sfSelected | sfActive)) != 0) DrawView();
    if ((aState & sfFocused) != 0) MakeDefault(enable);
}

// The press counts only when the button is released on the face; the face
// looks pressed while the mouse is held on it.
void TButton::TrackMouse(TEvent& event) {
    TRect face(1, 0, Size.x - 1, Size.y - 1);
    bool down = false;
    do {
        bool inside = face.Contains(MakeLocal(event.Mouse.Where));
        if (inside != down) {
            down = inside;
            DrawState(down);
        }
    } while (MouseEvent(event, evMouseMove | evMouseAuto));
    // The face comes up again before the command is sent.
    if (down) DrawState(false);
    if (face.Contains(MakeLocal(event.Mouse.Where))) Press();
}

bool TButton::IsHotKey(const TEvent& event) {
    // A title without a marked letter gives 0, which must not be compared with key codes; such a
    // button answers only Space and Enter.
    const char hot = HotKey(Title);
    const std::uint16_t key = event.KeyDown.KeyCode;
    if (hot != 0 && key == GetAltCode(hot)) return true;
    if (hot != 0 && Owner != nullptr && Owner->CurrentPhase == Phase::PostProcess &&
        std::toupper(event.KeyDown.CharCode()) == static_cast<unsigned char>(hot))
        return true;
    return GetState(sfFocused) && (event.KeyDown.CharCode() == ' ' || key == kbEnter);
}

void TButton::HandleEvent(TEvent& event) {
    // Swallowed before the base class can act on the click.
    if (event.What == evMouseDown && GetState(sfDisabled)) {
        ClearEvent(event);
        return;
    }
    TView::HandleEvent(event);
    switch (event.What) {
        case evMouseDown:
            TrackMouse(event);
            ClearEvent(event);
            break;
        case evKeyDown:
            if (IsHotKey(event)) {
                if ((Flags & bfGrabFocus) != 0) Focus();
                Press();
                ClearEvent(event);
            }
            break;
        case evBroadcast:
            switch (event.Message.Command) {
                case cmDefault:
                    // The event is cleared only by the button that acts, so a disabled default
                    // button leaves cmDefault to others.
                    if (AmDefault && !GetState(sfDisabled)) {
                        Press();
                        ClearEvent(event);
                    }
                    break;
                case cmGrabDefault:
                case cmReleaseDefault:
                    // When a normal button gains the focus, its grab makes AmDefault false here,
                    // and Enter then presses the focused button. Its release on losing the focus
                    // makes AmDefault true again.
                    if ((Flags & bfDefault) != 0) {
                        AmDefault = event.Message.Command == cmReleaseDefault;
                        DrawView();
                    }
                    break;
                case cmCommandSetChanged:
                    // Equal values mean a mismatch: both true is an enabled command on a disabled
                    // button, both false the reverse. SetState above does not redraw for
                    // sfDisabled, hence the DrawView.
                    if (CommandEnabled(Command) == GetState(sfDisabled)) {
                        SetState(sfDisabled, !CommandEnabled(Command));
                        DrawView();
                    }
                    break;
            }
            break;
    }
}
