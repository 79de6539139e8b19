/*
 * Turns mouse, wheel and key input into changes of one number, Value, held between Min and Max,
 * and draws the bar that shows it. Every input handler ends in SetValue and so in SetParams, which
 * clamps, stores, redraws and then announces a changed value through ScrollDraw. PartAt, ThumbPos
 * and ValueAtPos translate between cells and values, so drawing and hit testing share the same
 * thumb position. The window's factory for standard bars stands at the end.
 */
#include "tv/controls/scrollbar.h"

#include <algorithm>

#include "tv/core/group.h"
#include "tv/core/window.h"

namespace {

// page area, arrows, thumb (window and dialog entries 4 and 5)
const char kScrollBarPalette[] = {4, 5, 5};

// up/left arrow, down/right arrow, page area, thumb, bar without a thumb
const char32_t kVerticalChars[] = {U'\u25B2', U'\u25BC', U'\u2592', U'\u25A0', U'\u2593'};
// Both tables keep the same order, because Draw picks one of them and then uses the same indexes
// for either direction.
const char32_t kHorizontalChars[] = {U'\u25C4', U'\u25BA', U'\u2592', U'\u25A0', U'\u2593'};

constexpr int kWheelLines = 3;

}  // namespace

TScrollBar::TScrollBar(const TRect& bounds) : TView(bounds) {
    EventMask |= evMouseWheel;
    // A vertical bar moves with its owner's right edge and stretches downwards; a horizontal one
    // moves with the bottom edge and stretches to the right.
    if (Vertical())
        GrowMode = gfGrowLoX | gfGrowHiX | gfGrowHiY;
    else
        GrowMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
}

TPalette& TScrollBar::GetPalette() {
    static TPalette palette(kScrollBarPalette, sizeof(kScrollBarPalette));
    return palette;
}

void TScrollBar::SetParams(int value, int min, int max, int pgStep, int arStep) {
    // Max is raised first because std::clamp requires min <= max: value 7 with min 5 and max 2
    // gives max 5 and value 5.
    max = std::max(max, min);
    value = std::clamp(value, min, max);
    const bool valueChanged = value != Value;
    const bool changed = valueChanged || min != Min || max != Max;
    Value = value;
    Min = min;
    Max = max;
    PgStep = pgStep;
    ArStep = arStep;
    // New steps alone need no redraw, as they don't show. All fields are stored before ScrollDraw
    // runs, so a receiver reads the new state, and one that sets the same value again causes no
    // second broadcast.
    if (changed) DrawView();
    if (valueChanged) ScrollDraw();
}

void TScrollBar::SetValue(int value) { SetParams(value, Min, Max, PgStep, ArStep); }
// Narrowing the range can change the value too: Value 50 with a new range of 0 to 20 becomes 20
// and is announced.
void TScrollBar::SetRange(int min, int max) { SetParams(Value, min, max, PgStep, ArStep); }
void TScrollBar::SetStep(int pgStep, int arStep) { SetParams(Value, Min, Max, pgStep, arStep); }

void TScrollBar::ScrollDraw() { Message(Owner, evBroadcast, cmScrollBarChanged, this); }

int TScrollBar::ScrollStep(int part) {
    // Reads the part number as bits: bit 1 picks page or arrow step, bit 0 the direction, and the
    // 4 that marks vertical parts is ignored. So sbPageDown (7) gives +PgStep and sbUpArrow (4)
    // gives -ArStep. Renumbering the sb constants would break this.
    const int step = (part & 2) ? PgStep : ArStep;
    return (part & 1) ? step : -step;
}

int TScrollBar::Length() const { return Vertical() ? Size.y : Size.x; }

int TScrollBar::ThumbPos() const {
    // Computed in long long, since Max - Min and the product below can exceed an int.
    const long long range = static_cast<long long>(Max) - Min;
    const int track = Length() - 3;
    if (range <= 0 || track <= 0) return 1;
    // Adding range / 2 rounds to the nearest cell. With length 13 the track is 10; for 0 to 100
    // and Value 26 this is (260 + 50) / 100 = 3, so the thumb stands in cell 4.
    return static_cast<int>(((static_cast<long long>(Value) - Min) * track + range / 2) / range) +
           1;
}

int TScrollBar::ValueAtPos(int pos) const {
    const int track = Length() - 3;
    if (track <= 0) return Min;
    const long long range = static_cast<long long>(Max) - Min;
    // The inverse of ThumbPos, also rounded: length 13 and range 0 to 100 turn cell 4 into (300 +
    // 5) / 10 = 30. Cell 1 gives exactly Min and cell length - 2 exactly Max, so a drag can reach
    // both ends.
    return static_cast<int>(((static_cast<long long>(pos) - 1) * range + track / 2) / track + Min);
}

int TScrollBar::PartAt(TPoint local) const {
    if (!GetExtent().Contains(local)) return -1;
    const int p = Vertical() ? local.y : local.x;
    const int length = Length();
    const int base = Vertical() ? sbUpArrow : sbLeftArrow;
    // The arrows are tested before the thumb because ThumbPos returns 1 even on a bar too short to
    // have a thumb; with length 2, cell 1 must count as the arrow.
    if (p == 0) return base;               // up / left arrow
    if (p == length - 1) return base + 1;  // down / right arrow
    const int thumb = ThumbPos();
    if (p == thumb) return sbIndicator;
    return base + (p < thumb ? 2 : 3);  // page towards Min / Max
}

// The bar is composed as a row of cells in either direction; a vertical one is turned upright when
// written.
void TScrollBar::Draw() {
    const char32_t* chars = Vertical() ? kVerticalChars : kHorizontalChars;
    const auto page = static_cast<std::uint8_t>(GetColor(1) & 0xFF);
    const auto arrows = static_cast<std::uint8_t>(GetColor(2) & 0xFF);
    const auto thumb = static_cast<std::uint8_t>(GetColor(3) & 0xFF);
    const int length = Length();
    TDrawBuffer b;
    if (Max == Min) {
        b.MoveChar(1, chars[4], page, std::max(0, length - 2));
    } else {
        b.MoveChar(1, chars[2], page, std::max(0, length - 2));
        // With fewer than three cells there is no room between the arrows for a thumb.
        if (length > 2) b.MoveChar(ThumbPos(), chars[3], thumb, 1);
    }
    b.MoveChar(0, chars[0], arrows, 1);
    if (length > 1) b.MoveChar(length - 1, chars[1], arrows, 1);
    if (!Vertical()) {
        WriteLine(0, 0, Size.x, Size.y, b);
        return;
    }
    // Copies cell y of the row into a buffer of its own and writes it as line y of the view.
    for (int y = 0; y < length; ++y) {
        TDrawBuffer cell;
        cell.MoveBuf(0, b.Data() + y, 1);
        WriteLine(0, y, Size.x, 1, cell);
    }
}

void TScrollBar::TrackPress(TEvent& event) {
    const int part = PartAt(MakeLocal(event.Mouse.Where));
    // The first step at the press, then one per auto-repeat while the mouse
    // stays on the same part (a page area shrinks as the thumb comes near).
    do {
        // The part is looked up again each time because SetValue moves the thumb. Once the thumb
        // reaches the pointer the part differs and paging stops, instead of running past the
        // pointer.
        if (PartAt(MakeLocal(event.Mouse.Where)) == part) SetValue(Value + ScrollStep(part));
    } while (MouseEvent(event, evMouseAuto));
}

void TScrollBar::DragThumb(TEvent& event) {
    do {
        const TPoint local = MakeLocal(event.Mouse.Where);
        // Only the coordinate along the bar counts, so the pointer may stray sideways. The inner
        // max keeps the upper bound at 1 or more, as std::clamp needs on very short bars.
        const int pos = std::clamp(Vertical() ? local.y : local.x, 1, std::max(1, Length() - 2));
        SetValue(ValueAtPos(pos));
    } while (MouseEvent(event, evMouseMove));
}

// Returns whether the key belongs to this bar's direction. A key that can't move the value any
// further still counts as handled; limits are left to SetValue.
bool TScrollBar::HandleKey(TEvent& event) {
    int value = Value;
    const std::uint16_t key = event.KeyDown.KeyCode;
    if (Vertical()) {
        switch (key) {
            case kbUp:
                value -= ArStep;
                break;
            case kbDown:
                value += ArStep;
                break;
            case kbPgUp:
                value -= PgStep;
                break;
            case kbPgDn:
                value += PgStep;
                break;
            case kbCtrlPgUp:
                value = Min;
                break;
            case kbCtrlPgDn:
                value = Max;
                break;
            default:
                return false;
        }
    } else {
        switch (key) {
            case kbLeft:
                value -= ArStep;
                break;
            case kbRight:
                value += ArStep;
                break;
            case kbCtrlLeft:
                value -= PgStep;
                break;
            case kbCtrlRight:
                value += PgStep;
                break;
            case kbHome:
                value = Min;
                break;
            case kbEnd:
                value = Max;
                break;
            default:
                return false;
        }
    }
    SetValue(value);
    return true;
}

void TScrollBar::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    switch (event.What) {
        case evMouseDown: {
            // Lets the view it serves take the focus first.
            Message(Owner, evBroadcast, cmScrollBarClicked, this);
            // Looked up after the broadcast, so a value or range changed by its receiver is
            // already taken into account.
            const int part = PartAt(MakeLocal(event.Mouse.Where));
            if (part == sbIndicator)
                DragThumb(event);
            else if (part >= 0)
                TrackPress(event);
            ClearEvent(event);
            break;
        }
        case evMouseWheel: {
            const int step = kWheelLines * ArStep;
            SetValue(Value + (event.Mouse.Wheel == mwUp ? -step : step));
            ClearEvent(event);
            break;
        }
        case evKeyDown:
            // A hidden bar leaves its keys alone, so they stay available to other views.
            if (GetState(sfVisible) && HandleKey(event)) ClearEvent(event);
            break;
        default:
            break;
    }
}

// Declared with the window; defined here, beside the scroll bar it makes.
TScrollBar* TWindow::StandardScrollBar(std::uint16_t options) {
    const TRect r = GetExtent();
    // Lies on the window's edge and leaves the corners free: a 40 by 12 window gets (39, 1, 40,
    // 11) for a vertical bar, whose width of 1 makes Vertical() true, or (2, 11, 38, 12) for a
    // horizontal one.
    const TRect bounds = (options & sbVertical) ? TRect(r.b.x - 1, r.a.y + 1, r.b.x, r.b.y - 1)
                                                : TRect(r.a.x + 2, r.b.y - 1, r.b.x - 2, r.b.y);
    // The unique_ptr hands the bar over to the window; the caller receives a plain pointer and
    // must not delete it.
    auto* bar = Insert(std::make_unique<TScrollBar>(bounds));
    if (options & sbHandleKeyboard) bar->Options |= ofPostProcess;
    return bar;
}
