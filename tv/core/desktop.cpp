// TDeskTop and its background: the area between the menu bar and the status
// line where the windows live.

#include <cmath>

#include "tv/core/window.h"

TBackground::TBackground(const TRect& bounds, char32_t pattern) : TView(bounds), Pattern(pattern) {
    GrowMode = gfGrowHiX | gfGrowHiY;
}

void TBackground::Draw() {
    TDrawBuffer b;
    // One row of the pattern is enough, as WriteLine puts it on all Size.y lines.
    b.MoveChar(0, Pattern, static_cast<std::uint8_t>(GetColor(1)), Size.x);
    WriteLine(0, 0, Size.x, Size.y, b);
}

TPalette& TBackground::GetPalette() {
    static TPalette palette("\x01", 1);
    return palette;
}

TDeskTop::TDeskTop(const TRect& bounds) : TGroup(bounds) {
    GrowMode = gfGrowHiX | gfGrowHiY;
    // Inserted before any window, so it starts as the rearmost view; SelectPrevWindow uses it as
    // the marker for the back.
    Background = Insert(InitBackground(GetExtent()));
}

std::unique_ptr<TBackground> TDeskTop::InitBackground(const TRect& bounds) {
    return std::make_unique<TBackground>(bounds, U'░');
}

void TDeskTop::HandleEvent(TEvent& event) {
    TGroup::HandleEvent(event);
    if (event.What != evCommand) return;
    switch (event.Message.Command) {
        case cmNext:
            // The current view can refuse to give up the focus. The command is cleared even then,
            // so it counts as dealt with.
            if (Valid(cmReleasedFocus)) SelectNextWindow();
            ClearEvent(event);
            break;
        case cmPrev:
            if (Valid(cmReleasedFocus)) SelectPrevWindow();
            ClearEvent(event);
            break;
    }
}

void TDeskTop::SelectNextWindow() { SelectNext(false); }

void TDeskTop::SelectPrevWindow() {
    // Sends the current window behind all others, just in front of the background.
    if (Current != nullptr && Current != Background) PutInFrontOf(Current, Background);
}

void TDeskTop::PlaceNewWindow(TView& window) {
    if (lastNewPlace_) {
        const TPoint next{lastNewPlace_->x + 1, lastNewPlace_->y + 1};
        // Steps one cell diagonally from the last placed window: after (5, 3) comes (6, 4). A
        // window that would no longer fit there keeps its own origin, and the next one steps on
        // from that.
        if (next.x + window.Size.x <= Size.x && next.y + window.Size.y <= Size.y)
            window.MoveTo(next.x, next.y);
    }
    lastNewPlace_ = window.Origin;
}

namespace {
std::vector<TView*> Windows(TDeskTop* desk) {
    std::vector<TView*> out;
    for (int i = 0; i < desk->SubviewCount(); ++i) {
        TView* v = desk->SubviewAt(i);
        if (v != desk->Background && IsSelectableView(v)) out.push_back(v);
    }
    return out;  // rearmost first
}
}  // namespace

void TDeskTop::Cascade(const TRect& r) {
    std::vector<TView*> windows = Windows(this);
    int n = static_cast<int>(windows.size());
    // Only the top left corner shifts. As the list runs from rear to front, each window leaves the
    // top and left edges of those behind it showing.
    for (int i = 0; i < n; ++i)
        windows[static_cast<std::size_t>(i)]->Locate(TRect(r.a.x + i, r.a.y + i, r.b.x, r.b.y));
}

void TDeskTop::Tile(const TRect& r) {
    std::vector<TView*> windows = Windows(this);
    int n = static_cast<int>(windows.size());
    // Without windows cols would be 0 and the next division would fail.
    if (n == 0) return;
    // The smallest square grid width that holds all windows: 5 windows give 3 columns and 2 rows,
    // with the last cell left empty.
    int cols = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
    int rows = (n + cols - 1) / cols;
    for (int i = 0; i < n; ++i) {
        int c = i % cols, row = i / cols;
        // Multiplying before dividing makes neighbours share an edge and spreads the remainder: a
        // width of 80 in 3 columns has edges at 0, 26, 53 and 80.
        TRect cell(r.a.x + r.Width() * c / cols, r.a.y + r.Height() * row / rows,
                   r.a.x + r.Width() * (c + 1) / cols, r.a.y + r.Height() * (row + 1) / rows);
        windows[static_cast<std::size_t>(i)]->Locate(cell);
    }
}

void TDeskTop::ChangeBounds(const TRect& bounds) {
    TGroup::ChangeBounds(bounds);
    // The pattern always fills the desktop, however small it was made.
    if (Background != nullptr) Background->Locate(GetExtent());
}
