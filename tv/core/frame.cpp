// TFrame: the border of a window with its title and icons; it also starts
// moving, resizing, closing and zooming the window with the mouse.

#include <algorithm>

#include "tv/base/text.h"
#include "tv/core/screen_root.h"
#include "tv/core/window.h"

namespace {
// Frame palette: passive frame, passive title, active frame, active title, icons.
constexpr int kPassive = 1;
constexpr int kPassiveTitle = 2;
constexpr int kActive = 3;
constexpr int kActiveTitle = 4;
constexpr int kIcon = 5;

struct LineChars {
    char32_t TopLeft, TopRight, BottomLeft, BottomRight, Horizontal, Vertical;
};
constexpr LineChars kDouble{U'╔', U'╗', U'╚', U'╝', U'═', U'║'};
constexpr LineChars kSingle{U'┌', U'┐', U'└', U'┘', U'─', U'│'};

constexpr int kCloseIconX = 2;  // "[■]" on the top line
constexpr int kIconWidth = 3;

// Gives nullptr when the frame has no owner or its owner is not a TWindow. Draw then leaves out
// title, number and icons, and HandleEvent ignores the mouse.
TWindow* WindowOf(TFrame* frame) { return dynamic_cast<TWindow*>(frame->Owner); }

// The limit works out at 12 columns, where the close icon takes cells 2 to 4 and the zoom icon 7
// to 9, so the two cannot overlap. Draw and HandleEvent share this test, so a frame too narrow to
// show the icon does not react to it either.
bool ZoomIconShown(TWindow* w, TFrame* f) {
    return w != nullptr && (w->Flags & wfZoom) != 0 && f->Size.x >= 2 * kIconWidth + 6;
}
bool CloseIconShown(TWindow* w, TFrame* f) {
    return w != nullptr && (w->Flags & wfClose) != 0 && f->Size.x >= kIconWidth + 4;
}
// In a frame 30 wide this gives 25: the icon fills cells 25 to 27, one line cell follows, and the
// corner is at 29.
int ZoomIconX(TFrame* f) { return f->Size.x - 2 - kIconWidth; }

// Follows the mouse until release; true when it was released over the cells.
bool TrackIcon(TFrame* frame, TEvent& event, int x0, int width) {
    bool inside = true;
    while (frame->MouseEvent(event, evMouseMove | evMouseAuto)) {
        TPoint m = frame->MakeLocal(event.Mouse.Where);
        inside = m.y == 0 && m.x >= x0 && m.x < x0 + width;
    }
    // The loop ends with the release in `event`, whose position is tested too because the mouse
    // may have moved since the last move event. A click without any move is decided here alone, as
    // `inside` starts out true.
    TPoint m = frame->MakeLocal(event.Mouse.Where);
    return inside && m.y == 0 && m.x >= x0 && m.x < x0 + width;
}

// The command is queued rather than carried out here, so the window is not closed, and this frame
// not destroyed with it, while HandleEvent is still running.
void SendCommand(TFrame* frame, std::uint16_t command, TWindow* window) {
    TEvent e;
    e.What = evCommand;
    e.Message.Command = command;
    e.Message.InfoPtr = window;
    frame->PutEvent(e);
}
}  // namespace

TFrame::TFrame(const TRect& bounds) : TView(bounds) {
    GrowMode = gfGrowHiX | gfGrowHiY;
    EventMask |= evBroadcast;
}

TPalette& TFrame::GetPalette() {
    // One entry for each of the indices 1 to 5 above. MapColor hands the entry on to the owner's
    // palette, so a new index needs a new entry here; without one it maps to the error attribute.
    static TPalette palette("\x01\x01\x02\x02\x03", 5);
    return palette;
}

void TFrame::Draw() {
    if (Size.x <= 0 || Size.y <= 0) return;
    TWindow* w = WindowOf(this);
    bool active = (State & sfActive) != 0;
    bool dragging = (State & sfDragging) != 0;
    const LineChars& lc = active && !dragging ? kDouble : kSingle;
    auto frameAttr = static_cast<std::uint8_t>(GetColor(active ? kActive : kPassive));
    auto titleAttr = static_cast<std::uint8_t>(GetColor(active ? kActiveTitle : kPassiveTitle));
    auto iconAttr = static_cast<std::uint8_t>(GetColor(kIcon));
    int right = Size.x - 1;

    TDrawBuffer b;
    b.MoveChar(0, lc.Horizontal, frameAttr, Size.x);
    b.PutChar(0, lc.TopLeft);
    if (right > 0) b.PutChar(right, lc.TopRight);
    if (w != nullptr) {
        // Leaves six cells at either end for corner, icon and gaps. With 30 columns room is 18; a
        // title 10 wide starts at 10, and the blanks around it cover cells 9 to 20.
        int room = Size.x - 2 * (kIconWidth + 3);
        std::string title = w->GetTitle(std::max(room, 0));
        int width = std::min(DisplayWidth(title), std::max(room, 0));
        if (width > 0) {
            int x = (Size.x - width) / 2;
            b.MoveChar(x - 1, U' ', titleAttr, width + 2);
            b.MoveStr(x, title, titleAttr, width);
        }
        if (w->Number > wnNoNumber && w->Number < 10) {
            int x = ZoomIconShown(w, this) ? ZoomIconX(this) - 2 : Size.x - 3;
            if (x > 1) b.MoveChar(x, static_cast<char32_t>(U'0' + w->Number), frameAttr, 1);
        }
        if (active && !dragging) {
            // The low byte colours the brackets and the high byte the glyph between the tildes,
            // which switch between the two.
            TAttrPair pair = static_cast<TAttrPair>(frameAttr | (iconAttr << 8));
            if (CloseIconShown(w, this)) b.MoveCStr(kCloseIconX, "[~■~]", pair);
            if (ZoomIconShown(w, this)) {
                TPoint min, max;
                w->SizeLimits(min, max);
                b.MoveCStr(ZoomIconX(this), w->Size == max ? "[~↕~]" : "[~↑~]", pair);
            }
        }
    }
    WriteLine(0, 0, Size.x, 1, b);
    // A frame one row high consists of its top line; going on would draw the bottom line over it.
    if (Size.y == 1) return;

    b.MoveChar(0, U' ', frameAttr, Size.x);
    b.PutChar(0, lc.Vertical);
    if (right > 0) b.PutChar(right, lc.Vertical);
    WriteLine(0, 1, Size.x, Size.y - 2, b);

    b.MoveChar(0, lc.Horizontal, frameAttr, Size.x);
    b.PutChar(0, lc.BottomLeft);
    if (right > 0) b.PutChar(right, lc.BottomRight);
    if (active && !dragging && w != nullptr && (w->Flags & wfGrow) != 0 && right > 0)
        b.PutAttribute(right, iconAttr);
    WriteLine(0, Size.y - 1, Size.x, 1, b);
}

void TFrame::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    TWindow* w = WindowOf(this);
    if (event.What != evMouseDown || w == nullptr) return;
    TPoint m = MakeLocal(event.Mouse.Where);
    bool active = (State & sfActive) != 0;
    if (m.y == 0) {
        // The icons are drawn in an active frame, so a press on their cells in a passive one falls
        // through to zooming by double click or to moving.
        if (active && CloseIconShown(w, this) && m.x >= kCloseIconX &&
            m.x < kCloseIconX + kIconWidth) {
            if (TrackIcon(this, event, kCloseIconX, kIconWidth)) SendCommand(this, cmClose, w);
        } else if (active && ZoomIconShown(w, this) && m.x >= ZoomIconX(this) &&
                   m.x < ZoomIconX(this) + kIconWidth) {
            if (TrackIcon(this, event, ZoomIconX(this), kIconWidth)) SendCommand(this, cmZoom, w);
        } else if (event.Mouse.Double && (w->Flags & wfZoom) != 0) {
            SendCommand(this, cmZoom, w);
        } else if ((w->Flags & wfMove) != 0 && w->Owner != nullptr) {
            TPoint min, max;
            w->SizeLimits(min, max);
            w->DragView(event, static_cast<std::uint8_t>(w->DragMode | dmDragMove),
                        w->Owner->GetExtent(), min, max);
        }
    } else if ((w->Flags & wfGrow) != 0 && m.x >= Size.x - 2 && m.y >= Size.y - 1 &&
               w->Owner != nullptr) {
        TPoint min, max;
        w->SizeLimits(min, max);
        w->DragView(event, static_cast<std::uint8_t>(w->DragMode | dmDragGrow),
                    w->Owner->GetExtent(), min, max);
    } else {
        // The event is left as it is for presses inside the frame or on its other edges. A press
        // on the top row is cleared below even if none of its cases applied.
        return;
    }
    ClearEvent(event);
}

void TFrame::SetState(std::uint16_t aState, bool enable) {
    std::uint16_t before = State;
    TView::SetState(aState, enable);
    // TView::SetState does not redraw for these two bits, yet line style, colours and icons depend
    // on them.
    if ((aState & (sfActive | sfDragging)) != 0 && State != before) DrawView();
}
