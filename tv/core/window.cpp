// TWindow: a framed group that can be moved, resized, zoomed and closed.

#include <climits>

#include "tv/core/screen_root.h"

namespace {
const TPoint kMinWindowSize(16, 6);

// Disable() adds a command to the set, so this lists all the window commands; nothing is switched
// off here.
TCommandSet WindowCommands() {
    TCommandSet s;
    for (std::uint16_t c : {cmClose, cmZoom, cmResize, cmNext, cmPrev}) s.Disable(c);
    return s;
}

// cmResize covers both moving and growing, so either flag puts it in; cmNext and cmPrev depend on
// no flag.
TCommandSet CommandsOf(const TWindow& w) {
    TCommandSet s;
    s.Disable(cmNext);
    s.Disable(cmPrev);
    if (w.Flags & wfClose) s.Disable(cmClose);
    if (w.Flags & wfZoom) s.Disable(cmZoom);
    if (w.Flags & (wfMove | wfGrow)) s.Disable(cmResize);
    return s;
}

// A null InfoPtr names no window, so a window receiving the command may act on it.
bool AddressedTo(const TEvent& event, const TWindow* w) {
    return event.Message.InfoPtr == nullptr || event.Message.InfoPtr == w;
}
}  // namespace

// ZoomRect starts as the given bounds, so Zoom has somewhere to return to before it has saved a
// place.
TWindow::TWindow(const TRect& bounds, std::string title, short number)
    : TGroup(bounds), ZoomRect(bounds), Number(number), Title(std::move(title)) {
    State |= sfShadow;
    Options |= ofSelectable | ofTopSelect;
    // Windows keep their place when the desktop changes size.
    GrowMode = 0;
    Frame = Insert(InitFrame(GetExtent()));
}

TWindow::~TWindow() = default;

std::unique_ptr<TFrame> TWindow::InitFrame(const TRect& bounds) {
    return std::make_unique<TFrame>(bounds);
}

void TWindow::Close() {
    // A modal window is still inside its own Execute: end the run instead;
    // whoever called ExecView owns it.
    if ((State & sfModal) != 0) {
        EndModal(cmCancel);
        return;
    }
    if (!Valid(cmClose) || Owner == nullptr) return;
    // The window's own HandleEvent may still be running: take it out now,
    // free it when the event loop next asks for an event.
    std::unique_ptr<TView> self = Owner->Remove(this);
    // Without a ScreenRoot, self destroys the window on return, so no member may be touched after
    // this.
    if (ScreenRoot != nullptr) ScreenRoot->DestroyLater(std::move(self));
}

const std::string& TWindow::GetTitle(int) { return Title; }

// Compares size only. In an 80x23 owner, a 40x10 window at (5,3) saves (5,3,45,13) and fills the
// owner; the next call finds Size equal to max and restores that rectangle.
void TWindow::Zoom() {
    TPoint min, max;
    SizeLimits(min, max);
    if (Size != max) {
        ZoomRect = GetBounds();
        Locate(TRect(TPoint(0, 0), max));
    } else {
        Locate(ZoomRect);
    }
}

// The group goes first: an event cleared by a subview arrives below as evNothing and matches no
// branch.
void TWindow::HandleEvent(TEvent& event) {
    TGroup::HandleEvent(event);
    if (event.What == evCommand) {
        switch (event.Message.Command) {
            case cmClose:
                if ((Flags & wfClose) != 0 && AddressedTo(event, this)) {
                    ClearEvent(event);
                    if ((State & sfModal) == 0) {
                        Close();
                    } else {
                        TEvent cancel;
                        cancel.What = evCommand;
                        cancel.Message.Command = cmCancel;
                        PutEvent(cancel);
                    }
                }
                break;
            case cmZoom:
                if ((Flags & wfZoom) != 0 && AddressedTo(event, this)) {
                    Zoom();
                    ClearEvent(event);
                }
                break;
            case cmResize:
                if ((Flags & (wfMove | wfGrow)) != 0 && Owner != nullptr) {
                    TPoint min, max;
                    SizeLimits(min, max);
                    // wfMove and wfGrow share their values with dmDragMove and dmDragGrow, so they
                    // pass straight in: dmLimitLoY 0x20 with both flags gives 0x23.
                    DragView(event,
                             static_cast<std::uint8_t>(DragMode | (Flags & (wfMove | wfGrow))),
                             Owner->GetExtent(), min, max);
                    ClearEvent(event);
                }
                break;
        }
    } else if (event.What == evKeyDown) {
        std::uint16_t key = event.KeyDown.KeyCode;
        bool shift = (event.KeyDown.ControlKeyState & kbShift) != 0;
        if (key == kbTab || key == kbShiftTab) {
            FocusNext(key == kbShiftTab || shift);
            ClearEvent(event);
        }
    } else if (event.What == evBroadcast && event.Message.Command == cmSelectWindowNum) {
        // For this broadcast InfoPtr carries a number, not an address. wnNoNumber is 0, so an
        // unnumbered window must be ruled out or a null pointer would match it.
        auto number = reinterpret_cast<std::intptr_t>(event.Message.InfoPtr);
        if (Number != wnNoNumber && number == Number && (Options & ofSelectable) != 0) {
            Select();
            ClearEvent(event);
        }
    }
}

TPalette& TWindow::GetPalette() {
    static TPalette blue("\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F", 8);
    static TPalette cyan("\x10\x11\x12\x13\x14\x15\x16\x17", 8);
    static TPalette gray("\x18\x19\x1A\x1B\x1C\x1D\x1E\x1F", 8);
    switch (Palette) {
        case wpCyanWindow:
            return cyan;
        case wpGrayWindow:
            return gray;
        default:
            return blue;
    }
}

// Only a real change of sfSelected gets past the early return. The nested call for sfActive lacks
// that bit, so it stops there and the recursion ends. Selection enables what the flags allow;
// deselection disables the whole window set.
void TWindow::SetState(std::uint16_t aState, bool enable) {
    bool wasSelected = (State & sfSelected) != 0;
    TGroup::SetState(aState, enable);
    if ((aState & sfSelected) == 0 || wasSelected == enable) return;
    SetState(sfActive, enable);
    if (enable)
        EnableCommands(CommandsOf(*this));
    else
        DisableCommands(WindowCommands());
}

// With an owner, the maximum is the owner's size, which is why Zoom fills it.
void TWindow::SizeLimits(TPoint& min, TPoint& max) {
    TView::SizeLimits(min, max);
    min = kMinWindowSize;
    if (Owner != nullptr) max = Owner->Size;
}
