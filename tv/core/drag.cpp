// DragView: moving or resizing a view with the mouse held, or with the
// arrow keys (Enter keeps the new place, Esc goes back).

#include "tv/core/core_internal.h"
#include "tv/core/group.h"

namespace {

// Holds sfDragging for as long as it lives, so the state is cleared however the drag loop is left.
struct DraggingScope {
    TView* View;
    explicit DraggingScope(TView* v) : View(v) { View->SetState(sfDragging, true); }
    ~DraggingScope() { View->SetState(sfDragging, false); }
};

// Places the view at p with size s, kept inside the limits the mode asks for.
void MoveGrow(TView* view, TPoint p, TPoint s, const TRect& limits, TPoint minSize, TPoint maxSize,
              std::uint8_t mode) {
    using tvcore::Clamp;
    // The size is settled first, because the position limits below depend on it.
    s.x = Clamp(s.x, minSize.x, maxSize.x);
    s.y = Clamp(s.y, minSize.y, maxSize.y);
    // Whatever the mode, at least one cell stays inside the limits: with limits 0 to 80 and width
    // 20, p.x runs from -19 to 79.
    p.x = Clamp(p.x, limits.a.x - s.x + 1, limits.b.x - 1);
    p.y = Clamp(p.y, limits.a.y - s.y + 1, limits.b.y - 1);
    // The dmLimit bits tighten this to whole edges. The high limits come last and win when the
    // view is larger than the limits: width 90 in 0 to 80 with both x bits ends at -10.
    if (mode & dmLimitLoX) p.x = std::max(p.x, limits.a.x);
    if (mode & dmLimitLoY) p.y = std::max(p.y, limits.a.y);
    if (mode & dmLimitHiX) p.x = std::min(p.x, limits.b.x - s.x);
    if (mode & dmLimitHiY) p.y = std::min(p.y, limits.b.y - s.y);
    view->Locate(TRect(p, p + s));
}

// Origin is kept in the owner's coordinates, so mouse positions must be converted before they are
// combined with it.
TPoint OwnerLocal(const TView* view, TPoint global) {
    return view->Owner != nullptr ? view->Owner->MakeLocal(global) : global;
}

void DragWithMouse(TView* view, TEvent& event, std::uint8_t mode, const TRect& limits,
                   TPoint minSize, TPoint maxSize) {
    if (mode & dmDragMove) {
        // The distance from pointer to origin is taken once, so the grabbed cell stays under the
        // mouse: origin (10, 5) pressed at (13, 5) gives (-3, 0), and a pointer at (20, 8) puts
        // the origin at (17, 8).
        TPoint offset = view->Origin - OwnerLocal(view, event.Mouse.Where);
        do {
            MoveGrow(view, OwnerLocal(view, event.Mouse.Where) + offset, view->Size, limits,
                     minSize, maxSize, mode);
        } while (view->MouseEvent(event, evMouseMove));
    } else {
        // The same idea for the size: 30 by 10 pressed at (39, 14) gives (-9, -4), so a pointer at
        // (44, 16) makes it 35 by 12.
        TPoint offset = view->Size - OwnerLocal(view, event.Mouse.Where);
        do {
            MoveGrow(view, view->Origin, OwnerLocal(view, event.Mouse.Where) + offset, limits,
                     minSize, maxSize, mode);
        } while (view->MouseEvent(event, evMouseMove));
    }
}

void DragWithKeys(TView* view, TEvent& event, std::uint8_t mode, const TRect& limits,
                  TPoint minSize, TPoint maxSize) {
    TRect saved = view->GetBounds();
    for (;;) {
        // Read afresh for each key, since MoveGrow may have limited the previous step.
        TPoint p = view->Origin;
        TPoint s = view->Size;
        view->KeyEvent(event);
        // When both moving and growing are allowed, Shift selects growing; when only growing is
        // allowed, no Shift is needed.
        bool grow = (mode & dmDragGrow) != 0 &&
                    ((mode & dmDragMove) == 0 || (event.KeyDown.ControlKeyState & kbShift) != 0);
        TPoint& change = grow ? s : p;
        switch (event.KeyDown.KeyCode) {
            case kbLeft:
                --change.x;
                break;
            case kbRight:
                ++change.x;
                break;
            case kbUp:
                --change.y;
                break;
            case kbDown:
                ++change.y;
                break;
            case kbCtrlLeft:
                change.x -= 8;
                break;
            case kbCtrlRight:
                change.x += 8;
                break;
            case kbHome:
                // Home, End, PgUp and PgDn jump to the edges of the limits and apply to moving
                // only; while growing they change nothing.
                if (!grow) p.x = limits.a.x;
                break;
            case kbEnd:
                if (!grow) p.x = limits.b.x - s.x;
                break;
            case kbPgUp:
                if (!grow) p.y = limits.a.y;
                break;
            case kbPgDn:
                if (!grow) p.y = limits.b.y - s.y;
                break;
            case kbEnter:
                return;
            case kbEsc:
                // Restores the old bounds directly, without passing them through the limits.
                view->Locate(saved);
                return;
            default:
                // Goes on to the next key of the outer loop, skipping MoveGrow.
                continue;
        }
        MoveGrow(view, p, s, limits, minSize, maxSize, mode);
    }
}

}  // namespace

void TView::DragView(TEvent& event, std::uint8_t mode, TRect limits, TPoint minSize,
                     TPoint maxSize) {
    DraggingScope scope(this);
    // The event that started the drag decides the device for the whole of it.
    if (event.What == evMouseDown)
        DragWithMouse(this, event, mode, limits, minSize, maxSize);
    else
        DragWithKeys(this, event, mode, limits, minSize, maxSize);
}
