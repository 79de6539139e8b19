/*
 * Shows a range of items in one or more columns and keeps the focused item, the first item shown
 * and the scroll bars in step. Keys, mouse, wheel and scroll bar broadcasts arrive in HandleEvent
 * and move the focus through FocusItem, mostly by way of FocusItemNum, which clamps and redraws.
 * FocusItem scrolls as little as needed and passes the item to the vertical bar. When type to find
 * is on, it sees keys before the ordinary key handling and falls back to it for those it does not
 * take.
 */
#include "tv/controls/listviewer.h"

#include <algorithm>

#include "tv/base/text_cells.h"
#include "tv/base/text_cut.h"
#include "tv/controls/scrollbar.h"
#include "tv/core/group.h"

namespace {

// normal active, normal inactive, focused, selected, divider (dialog entries)
const char kListViewerPalette[] = {26, 26, 27, 28, 29};

// Used with one column; several columns scroll by a whole column per wheel step.
constexpr int kWheelLines = 3;

}  // namespace

TListViewer::TListViewer(const TRect& bounds, int numCols, TScrollBar* hScrollBar,
                         TScrollBar* vScrollBar)
    : TView(bounds), HScrollBar(hScrollBar), VScrollBar(vScrollBar), NumCols(std::max(1, numCols)) {
    Options |= ofSelectable | ofFirstClick;
    // Without these bits the scroll bars' broadcasts and the wheel would not reach HandleEvent.
    EventMask |= evBroadcast | evMouseWheel;
    UpdateScrollBarSteps();
}

TPalette& TListViewer::GetPalette() {
    static TPalette palette(kListViewerPalette, sizeof(kListViewerPalette));
    return palette;
}

std::string TListViewer::GetText(int, int) { return {}; }

std::string TListViewer::ItemMark(int) { return {}; }

bool TListViewer::IsSelected(int item) { return item == Focused; }

void TListViewer::SelectItem(int) { Message(Owner, evBroadcast, cmListItemSelected, this); }

// --- geometry ------------------------------------------------------------------------

int TListViewer::ColumnWidth() const { return Size.x / NumCols + 1; }

// A view of height 0 counts as one line here and in the other geometry methods, which keeps page
// steps above zero and the divisions by the height defined.
int TListViewer::PageSize() const { return std::max(1, Size.y) * NumCols; }

// Items run down each column first. With height 4, TopItem 8 and columns 21 wide, the point (25,
// 2) lies in column 1 and gives 8 + 4 + 2 = 14. The result can lie past the last item;
// FocusItemNum clamps it.
int TListViewer::ItemAt(TPoint local) const {
    if (!GetExtent().Contains(local)) return -1;
    const int column = std::min(local.x / ColumnWidth(), NumCols - 1);
    return TopItem + column * std::max(1, Size.y) + local.y;
}

// One column stops when the last item reaches the bottom line: 10 items in 4 lines give 6. Several
// columns stop at a column start: 10 items in 4 lines fill 3 columns, so with 2 shown the top is
// (3 - 2) * 4 = 4.
int TListViewer::MaxTopItem() const {
    const int h = std::max(1, Size.y);
    if (NumCols == 1) return std::max(0, Range - h);
    const int columns = (Range + h - 1) / h;
    return std::max(0, columns - NumCols) * h;
}

// An item already in sight leaves TopItem alone. With 4 lines and TopItem 0, item 6 in one column
// gives 3, which puts it on the bottom line. With two columns, item 10 gives 10 - 2 - 4 = 4, which
// puts it in the right-hand column.
int TListViewer::TopItemFor(int item) const {
    const int h = std::max(1, Size.y);
    int top = TopItem;
    if (NumCols == 1) {
        if (item < top)
            top = item;
        else if (item >= top + h)
            top = item - h + 1;
    } else if (item < top || item >= top + h * NumCols) {
        // Several columns scroll by whole columns.
        top = item < top ? item - item % h : item - item % h - h * (NumCols - 1);
    }
    return std::clamp(top, 0, std::max(0, item));
}

void TListViewer::UpdateScrollBarSteps() {
    if (VScrollBar) {
        // With one column a page on the bar is a line less than the view, so one line stays in
        // sight: 9 for a height of 10. PgUp and PgDn in HandleKey move by the full PageSize.
        const int page = NumCols == 1 ? std::max(1, Size.y - 1) : PageSize();
        VScrollBar->SetStep(page, 1);
    }
    if (HScrollBar) HScrollBar->SetStep(std::max(1, Size.x / NumCols), 1);
}

// --- focus and range -------------------------------------------------------------------

void TListViewer::FocusItem(int item) {
    // Focused and TopItem are both set before the bar is told, because its broadcast can re-enter
    // this method. The item is not clamped here, so callers pass one inside the range.
    Focused = item;
    TopItem = TopItemFor(item);
    // The bar's broadcast comes back here through FocusItemNum, which
    // finds nothing left to change.
    if (VScrollBar) VScrollBar->SetValue(item);
}

void TListViewer::FocusItemNum(int item) {
    FocusItem(std::clamp(item, 0, std::max(0, Range - 1)));
    DrawView();
}

void TListViewer::SetRange(int range) {
    Range = std::max(0, range);
    if (Focused >= Range) Focused = std::max(0, Range - 1);
    // Pulls the top back first, so a shorter list still fills the view. Going from 20 items to 10
    // with 4 lines, TopItem 16 and Focused 19, the focus becomes 9 and the top 6; without this
    // line TopItemFor would answer 9 and show a single item.
    TopItem = std::min(TopItem, MaxTopItem());
    TopItem = TopItemFor(Focused);
    if (VScrollBar)
        VScrollBar->SetParams(Focused, 0, std::max(0, Range - 1), VScrollBar->PgStep,
                              VScrollBar->ArStep);
    DrawView();
}

void TListViewer::ScrollBy(int items) {
    // The step is cut to what can really scroll, and the focus moves by that same amount. At
    // either end delta is 0 and the focus stays put.
    const int top = std::clamp(TopItem + items, 0, MaxTopItem());
    const int delta = top - TopItem;
    if (delta == 0) return;
    TopItem = top;
    // The focus moves along, so it stays where it was on the screen.
    FocusItem(std::clamp(Focused + delta, 0, std::max(0, Range - 1)));
    DrawView();
}

// --- drawing -------------------------------------------------------------------------

void TListViewer::Draw() {
    const bool focusedView = GetState(sfFocused);
    const auto normal =
        static_cast<std::uint8_t>(GetColor(focusedView || GetState(sfActive) ? 1 : 2) & 0xFF);
    const auto focusedColor = static_cast<std::uint8_t>(GetColor(3) & 0xFF);
    const auto selectedColor = static_cast<std::uint8_t>(GetColor(4) & 0xFF);
    const auto divider = static_cast<std::uint8_t>(GetColor(5) & 0xFF);
    const int colWidth = ColumnWidth();
    const int indent = HScrollBar ? HScrollBar->Value : 0;
    const int h = std::max(1, Size.y);
    bool cursorSet = false;
    for (int row = 0; row < Size.y; ++row) {
        TDrawBuffer b;
        for (int column = 0; column < NumCols; ++column) {
            const int item = TopItem + column * h + row;
            const int x = column * colWidth;
            std::uint8_t color = normal;
            // Without the keyboard focus this test fails and the focused item goes on to the next
            // one, where the default IsSelected gives it the selected colour. The Range test keeps
            // item 0 of an empty list from being highlighted.
            if (item < Range && item == Focused && focusedView) {
                color = focusedColor;
                SetCursor(x + 1, row);
                cursorSet = true;
            } else if (item < Range && IsSelected(item)) {
                color = selectedColor;
            }
            b.MoveChar(x, U' ', color, colWidth);
            if (item < Range) {
                // Room for UTF-8: the cut to cells is made here.
                const std::string text = GetText(item, (colWidth + indent) * 4);
                // The indent is skipped in cells, then the text is cut to the column less two
                // cells: the leading one for the mark and the last one for the divider.
                b.MoveStr(x + 1, FitCells(SkipCells(text, indent), colWidth - 2), color);
                if (const std::string mark = ItemMark(item); !mark.empty())
                    b.MoveStr(x, mark, color, 1);
            }
            // With a single column this falls at x = Size.x, one cell beyond the view, so no
            // divider shows.
            b.MoveChar(x + colWidth - 1, U'\u2502', divider, 1);
        }
        WriteLine(0, row, Size.x, 1, b);
    }
    if (!cursorSet) SetCursor(0, 0);
}

// --- events --------------------------------------------------------------------------

bool TListViewer::HandleKey(TEvent& event) {
    // Targets may run outside the list here, such as -1 for Up on the first item or Ctrl+PgDn in
    // an empty list; FocusItemNum clamps them at the end.
    const int h = std::max(1, Size.y);
    int item = Focused;
    switch (event.KeyDown.KeyCode) {
        case kbUp:
            item -= 1;
            break;
        case kbDown:
            item += 1;
            break;
        case kbLeft:
        case kbRight:
            if (NumCols == 1) {
                // One column: sideways means scrolling the texts.
                if (!HScrollBar) return false;
                HScrollBar->HandleEvent(event);
                // The bar clears the event when it uses the key, and that decides whether the key
                // counts as handled.
                return event.What == evNothing;
            }
            item += event.KeyDown.KeyCode == kbRight ? h : -h;
            break;
        case kbPgUp:
            item -= PageSize();
            break;
        case kbPgDn:
            item += PageSize();
            break;
        case kbHome:
            item = TopItem;
            break;
        case kbEnd:
            item = TopItem + PageSize() - 1;
            break;
        case kbCtrlPgUp:
            item = 0;
            break;
        case kbCtrlPgDn:
            item = Range - 1;
            break;
        default:
            // Space on an empty list is not taken, so SelectItem is never called from here without
            // an item.
            if (event.KeyDown.CharCode() != ' ' || Range == 0) return false;
            SelectItem(Focused);
            return true;
    }
    FocusItemNum(item);
    return true;
}

void TListViewer::TrackMouse(TEvent& event) {
    // Read before the loop, because MouseEvent overwrites event with the later mouse events.
    const bool isDouble = event.Mouse.Double;
    const int h = std::max(1, Size.y);
    do {
        const TPoint local = MakeLocal(event.Mouse.Where);
        int item = Focused;
        if (GetExtent().Contains(local)) {
            item = ItemAt(local);
        } else if (event.What == evMouseAuto) {
            // Held outside: scroll towards the mouse, one step per tick.
            if (NumCols > 1 && local.x < 0)
                item -= h;
            else if (NumCols > 1 && local.x >= Size.x)
                item += h;
            else if (local.y < 0)
                item -= 1;
            else if (local.y >= Size.y)
                item += 1;
        }
        // Skips the redraw while the mouse stays on the same item. A click below the last item is
        // clamped to that item.
        if (item != Focused) FocusItemNum(item);
    } while (MouseEvent(event, evMouseMove | evMouseAuto));
    // Runs after the release, on the item where the mouse ended up. Focused < Range fails for an
    // empty list, where Focused is 0.
    if (isDouble && !IsLostRelease(event) && Focused < Range) SelectItem(Focused);
    // Cleared on the release, so the owner finds this viewer in InfoPtr.
    ClearEvent(event);
}

// --- type to find ------------------------------------------------------------------------

void TListViewer::EnableTypeToFind(TFoldByte fold, bool sorted) {
    // Passing nullptr as fold turns the search off again, since HandleEvent tests findFold_. The
    // typed prefix is dropped because it was matched under the old settings.
    findFold_ = fold;
    findSorted_ = sorted;
    findPrefix_.clear();
}

// Asks for no more bytes than the prefix has. An item that ends inside the prefix sorts before it,
// which agrees with the order that LowerBound relies on.
int TListViewer::CompareToPrefix(int item, const std::string& prefix) {
    const std::size_t n = prefix.size();
    const std::string text = GetText(item, static_cast<int>(n));
    for (std::size_t i = 0; i < n; ++i) {
        if (i == text.size()) return -1;  // shorter: sorts first
        const int a = findFold_(static_cast<unsigned char>(text[i]));
        const int b = findFold_(static_cast<unsigned char>(prefix[i]));
        if (a != b) return a - b;
    }
    return 0;
}

// Items before low sort before the prefix, and items from high on do not. For a, b, ba, c and the
// prefix "b" it tries 2, 1 and 0 and ends at 1.
int TListViewer::LowerBound(const std::string& prefix, int from) {
    int low = std::max(from, 0);
    int high = Range;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (CompareToPrefix(middle, prefix) < 0)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

bool TListViewer::FindFirst(const std::string& prefix, int from) {
    if (findSorted_) {
        const int item = LowerBound(prefix, from);
        // LowerBound gives the place where a match would stand, so the item there still has to be
        // compared. On failure the focus does not move.
        if (item >= Range || CompareToPrefix(item, prefix) != 0) return false;
        FocusItemNum(item);
        return true;
    }
    for (int item = std::max(from, 0); item < Range; ++item) {
        if (CompareToPrefix(item, prefix) == 0) {
            FocusItemNum(item);
            return true;
        }
    }
    return false;
}

bool TListViewer::HandleFindKey(const TEvent& event) {
    const KeyDownEvent& key = event.KeyDown;
    const bool modified = (key.ControlKeyState & (kbCtrlShift | kbAltShift)) != 0;
    const auto first = static_cast<unsigned char>(key.Text[0]);
    const bool printable = key.TextLength > 0 && !modified && first >= 0x20 && first != 0x7F;
    // Time 0 skips the pause test. With the last key at 5000, one at 5999 continues the search and
    // one at 6000 starts a new one.
    const bool fresh = findPrefix_.empty() || Focused != findFocus_ ||
                       (event.TimeMs != 0 && event.TimeMs >= findLastMs_ + kFindPauseMs);
    if (fresh) findPrefix_.clear();
    if (key.KeyCode == kbBack && !findPrefix_.empty()) {
        // One character back: a UTF-8 lead byte and its continuation bytes.
        const int shorter = static_cast<int>(findPrefix_.size()) - 1;
        findPrefix_ = CutWholeChars(std::move(findPrefix_), shorter);
        // Searches from the top again, as the shorter prefix may match an earlier item. When the
        // prefix becomes empty the focus stays, and the Backspace still counts as used.
        if (!findPrefix_.empty()) FindFirst(findPrefix_, 0);
    } else if (printable && !(first == ' ' && findPrefix_.empty())) {
        // What matches the longer prefix matches the shorter one, so the
        // search goes on from the shorter one's match.
        const int from = findPrefix_.empty() ? 0 : Focused;
        // The prefix grows even if nothing matches; the focus then stays on the earlier match, and
        // Backspace can take the character back.
        findPrefix_.append(key.Text, key.TextLength);
        FindFirst(findPrefix_, from);
    } else {
        findPrefix_.clear();
        return false;
    }
    findLastMs_ = event.TimeMs;
    // Kept after the search has moved the focus; a different Focused at the next key means
    // something else moved it, and the search starts afresh.
    findFocus_ = Focused;
    return true;
}

void TListViewer::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (findFold_ != nullptr) {
        // Comes before the switch, so a Space inside a search extends the prefix instead of
        // selecting the item.
        if (event.What == evKeyDown && HandleFindKey(event)) {
            ClearEvent(event);
            return;
        }
        if (event.What == evMouseDown) findPrefix_.clear();
    }
    switch (event.What) {
        case evMouseDown:
            // TrackMouse clears the event itself, after the release.
            TrackMouse(event);
            break;
        case evMouseWheel:
            ScrollBy((event.Mouse.Wheel == mwUp ? -1 : 1) *
                     (NumCols > 1 ? std::max(1, Size.y) : kWheelLines));
            ClearEvent(event);
            break;
        case evKeyDown:
            if (HandleKey(event)) ClearEvent(event);
            break;
        case evBroadcast:
            if (event.Message.Command == cmScrollBarClicked &&
                (event.Message.InfoPtr == HScrollBar || event.Message.InfoPtr == VScrollBar)) {
                // A click on either bar brings the list to the front of the owner's selection, as
                // a click on the list itself would.
                if (Options & ofSelectable) Select();
            } else if (event.Message.Command == cmScrollBarChanged) {
                if (VScrollBar && event.Message.InfoPtr == VScrollBar)
                    FocusItemNum(VScrollBar->Value);
                else if (HScrollBar && event.Message.InfoPtr == HScrollBar)
                    DrawView();
            }
            break;
        default:
            break;
    }
}

void TListViewer::ChangeBounds(const TRect& bounds) {
    // The base class sets the new Size first; the steps are computed from it.
    TView::ChangeBounds(bounds);
    UpdateScrollBarSteps();
}

void TListViewer::SetState(std::uint16_t aState, bool enable) {
    TView::SetState(aState, enable);
    // A search ends when the focus is gained as well as when it is lost, so keys typed earlier do
    // not join those typed after coming back.
    if ((aState & sfFocused) != 0) findPrefix_.clear();
    if (aState & (sfSelected | sfActive | sfFocused | sfVisible)) DrawView();
}
