/*
 * Lays items out in columns, draws them with a mark, and turns mouse and keyboard input into
 * changes of Sel and Value. HandleEvent sends presses to TrackMouse, offers keys to HandleHotKey,
 * and leaves arrows and Space to the focused cluster. These move Sel and report through MovedTo
 * and Press, where the derived classes change Value; DrawMultiBox reads it back through MultiMark
 * and Mark. Drawing, hit testing and arrow steps share one numbering, item = column * height +
 * row, so they must change together.
 */
#include "tv/controls/cluster.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "tv/base/text.h"
#include "tv/core/group.h"

namespace {

// normal, selected, shortcut, selected shortcut, disabled (dialog entries)
const char kClusterPalette[] = {16, 17, 18, 18, 31};

}  // namespace

TCluster::TCluster(const TRect& bounds, std::vector<std::string> items)
    : TView(bounds), Strings(std::move(items)) {
    Options |= ofSelectable | ofFirstClick | ofPostProcess;
    ShowCursor();
}

void TCluster::Press(int) {}
void TCluster::MovedTo(int) {}
bool TCluster::Mark(int) { return false; }
int TCluster::MultiMark(int item) { return Mark(item) ? 1 : 0; }

bool TCluster::ButtonState(int item) const {
    if (item < 0 || item >= static_cast<int>(Strings.size())) return false;
    // EnableMask has 32 bits, so items from 32 on count as enabled; testing them first also avoids
    // a shift past the width of the mask.
    return item >= 32 || (EnableMask & (1u << item)) != 0;
}

void TCluster::SetButtonState(std::uint32_t mask, bool enable) {
    EnableMask = enable ? (EnableMask | mask) : (EnableMask & ~mask);
    bool any = false;
    for (int i = 0; i < static_cast<int>(Strings.size()); ++i) any = any || ButtonState(i);
    // A cluster with nothing to choose is skipped by Tab.
    if (any)
        Options |= ofSelectable;
    else
        Options &= static_cast<std::uint16_t>(~ofSelectable);
    DrawView();
}

std::size_t TCluster::DataSize() { return sizeof(Value); }

// `rec` must have room for DataSize() bytes, here and in SetData; the copy checks nothing.
void TCluster::GetData(void* rec) { std::memcpy(rec, &Value, sizeof(Value)); }

void TCluster::SetData(const void* rec) {
    std::memcpy(&Value, rec, sizeof(Value));
    DrawView();
}

TPalette& TCluster::GetPalette() {
    static TPalette palette(kClusterPalette, sizeof(kClusterPalette));
    return palette;
}

void TCluster::SetState(std::uint16_t aState, bool enable) {
    TView::SetState(aState, enable);
    // The highlight colour depends on sfFocused, so a focus change has to repaint the items.
    if (aState & (sfSelected | sfFocused | sfActive)) DrawView();
}

// --- layout ----------------------------------------------------------------------

int TCluster::ColumnHeight() const { return std::max(1, Size.y); }

// Marks are stripped because '~' takes no cell when drawn. A longest text of 10 cells gives a
// column of 16.
int TCluster::ColumnWidth(int column) const {
    const int h = ColumnHeight();
    const int count = static_cast<int>(Strings.size());
    int longest = 0;
    for (int i = column * h; i < std::min(count, (column + 1) * h); ++i)
        longest =
            std::max(longest, DisplayWidth(StripTildes(Strings[static_cast<std::size_t>(i)])));
    return longest + 6;  // " ( ) " before the text, a blank after it
}

int TCluster::Column(int item) const {
    const int column = item / ColumnHeight();
    int x = 0;
    for (int c = 0; c < column; ++c) x += ColumnWidth(c);
    return x;
}

int TCluster::Row(int item) const { return item % ColumnHeight(); }

int TCluster::FindSel(TPoint local) const {
    if (!GetExtent().Contains(local)) return -1;
    const int h = ColumnHeight();
    const int count = static_cast<int>(Strings.size());
    int column = 0;
    int x = 0;
    // The last column takes in everything to its right, so the loop stops there. With 9 items in 5
    // rows, the bottom row of the second column would be item 9, which does not exist, and gives
    // -1.
    while ((column + 1) * h < count && x + ColumnWidth(column) <= local.x)
        x += ColumnWidth(column++);
    const int item = column * h + local.y;
    return item < count ? item : -1;
}

// --- drawing ---------------------------------------------------------------------

void TCluster::DrawMultiBox(std::string_view icon, const std::u32string& marker) {
    // The low byte is the palette entry for plain text, the high byte the one for the part between
    // '~' marks. Disabled items use the same entry twice, so their hot letter does not stand out.
    const TAttrPair cNorm = GetColor(0x0301);
    const TAttrPair cSel = GetColor(0x0402);
    const TAttrPair cDis = GetColor(0x0505);
    const int h = ColumnHeight();
    const int count = static_cast<int>(Strings.size());
    for (int y = 0; y < Size.y; ++y) {
        TDrawBuffer b;
        b.MoveChar(0, U' ', static_cast<std::uint8_t>(cNorm & 0xFF), Size.x);
        for (int item = y; item < count; item += h) {
            const int x = Column(item);
            if (x >= Size.x) break;
            TAttrPair color = cNorm;
            if (!ButtonState(item))
                color = cDis;
            else if (item == Sel && GetState(sfFocused))
                color = cSel;
            const int column = item / h;
            // Fills the full column width first, so the item's colour forms an even bar whatever
            // its text length, cut off at the view's edge.
            b.MoveChar(x, U' ', static_cast<std::uint8_t>(color & 0xFF),
                       std::min(ColumnWidth(column), Size.x - x));
            b.MoveCStr(x, icon, color);
            // The clamp keeps any MultiMark result inside `marker`, which must hold at least one
            // character.
            const int mark = std::clamp(MultiMark(item), 0, static_cast<int>(marker.size()) - 1);
            b.PutChar(x + 2, marker[static_cast<std::size_t>(mark)]);
            b.MoveCStr(x + 5, Strings[static_cast<std::size_t>(item)], color);
        }
        WriteLine(0, y, Size.x, 1, b);
    }
    SetCursor(Column(Sel) + 2, Row(Sel));
}

// --- events ----------------------------------------------------------------------

void TCluster::MoveSel(int item) {
    // The step functions return Sel when they find no other enabled item; then neither MovedTo nor
    // a redraw is due.
    if (item == Sel) return;
    Sel = item;
    MovedTo(Sel);
    DrawView();
}

int TCluster::StepVertical(int delta) const {
    const int count = static_cast<int>(Strings.size());
    int item = Sel;
    for (int tries = 0; tries < count; ++tries) {
        // Adding count keeps the remainder from going negative: from item 0 of 9, a step of -1
        // gives 8. Steps follow item order, so Down at the foot of a column goes on at the top of
        // the next.
        item = ((item + delta) % count + count) % count;
        if (ButtonState(item)) return item;
    }
    return Sel;
}

int TCluster::StepHorizontal(int delta) const {
    const int count = static_cast<int>(Strings.size());
    const int h = ColumnHeight();
    // When the items do not fill one column, only the rows that hold an item take part in the
    // wrap.
    const int rows = std::min(h, count);
    int item = Sel;
    for (int tries = 0; tries < count; ++tries) {
        if (delta > 0) {
            // Right: the next column, else the start of the next row.
            item = item + h < count ? item + h : (Row(item) + 1) % rows;
        } else if (item - h >= 0) {
            item -= h;
        } else {
            // Left from the first column: the end of the row above.
            const int row = (Row(item) + rows - 1) % rows;
            // Picks the last item in that row. With 9 items in 5 rows, Left from item 4 goes to
            // row 3 and gives 3 + 5 * (5 / 5) = 8; Left from item 0 goes to row 4, which has one
            // item, and gives 4.
            item = row + h * ((count - 1 - row) / h);
        }
        if (ButtonState(item)) return item;
    }
    return Sel;
}

bool TCluster::HandleHotKey(TEvent& event) {
    const TView::Phase phase = Owner ? Owner->CurrentPhase : Phase::Focused;
    // Plain letters count only when the cluster has the focus or in the post-process phase, after
    // the focused view has had the key. Otherwise letters meant for an input line would choose
    // items here. Alt with the letter works in any phase.
    const bool plainLetters = phase == Phase::PostProcess || GetState(sfFocused);
    const int typed = std::toupper(event.KeyDown.CharCode());
    for (int i = 0; i < static_cast<int>(Strings.size()); ++i) {
        const char c = HotKey(Strings[static_cast<std::size_t>(i)]);
        if (c == 0) continue;
        const bool alt = GetAltCode(c) == event.KeyDown.KeyCode;
        if (!alt && !(plainLetters && typed == static_cast<unsigned char>(c))) continue;
        // Focus comes before any change, so Sel and Value stay as they were if it is refused. A
        // matching key returns true even then, which stops HandleEvent, but the event is left
        // uncleared.
        if (ButtonState(i) && Focus()) {
            Sel = i;
            MovedTo(Sel);
            Press(Sel);
            DrawView();
            ClearEvent(event);
        }
        return true;
    }
    return false;
}

void TCluster::TrackMouse(TEvent& event) {
    // Sel follows the mouse while the button is held; only a release on an
    // item presses it.
    bool pressed = true;
    // `pressed` forces a redraw on the first pass even when the item is already Sel. MovedTo is
    // not called while dragging, so a radio button's Value changes only on release.
    do {
        const int item = FindSel(MakeLocal(event.Mouse.Where));
        if (item >= 0 && ButtonState(item) && (item != Sel || pressed)) {
            Sel = item;
            DrawView();
        }
        pressed = false;
    } while (MouseEvent(event, evMouseMove));
    const int item = FindSel(MakeLocal(event.Mouse.Where));
    if (item >= 0 && ButtonState(item)) {
        Sel = item;
        Press(Sel);
    }
    DrawView();
    ClearEvent(event);
}

void TCluster::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (!(Options & ofSelectable) || Strings.empty()) return;
    if (event.What == evMouseDown) {
        TrackMouse(event);
        return;
    }
    // The hot key test comes before the focus test because hot letters must also work while
    // another view has the focus.
    if (event.What != evKeyDown || HandleHotKey(event) || !GetState(sfFocused)) return;
    switch (event.KeyDown.KeyCode) {
        case kbUp:
            MoveSel(StepVertical(-1));
            break;
        case kbDown:
            MoveSel(StepVertical(1));
            break;
        case kbLeft:
            MoveSel(StepHorizontal(-1));
            break;
        case kbRight:
            MoveSel(StepHorizontal(1));
            break;
        default:
            if (event.KeyDown.KeyCode != kbSpace && event.KeyDown.CharCode() != ' ') return;
            Press(Sel);
            DrawView();
            break;
    }
    // Arrow keys are used up even when Sel could not move.
    ClearEvent(event);
}

// --- radio buttons and check boxes -------------------------------------------------

void TRadioButtons::Draw() { DrawMultiBox(" ( ) ", U" \u2022"); }
bool TRadioButtons::Mark(int item) { return item == Value; }
void TRadioButtons::Press(int item) { Value = static_cast<std::uint16_t>(item); }
void TRadioButtons::MovedTo(int item) { Value = static_cast<std::uint16_t>(item); }

void TRadioButtons::SetData(const void* rec) {
    TCluster::SetData(rec);
    // Sel must stay a valid index, but Value is kept as given: with 5 items and Value 9, Sel
    // becomes 4 and no item shows as marked.
    Sel = std::min<int>(Value, std::max(0, static_cast<int>(Strings.size()) - 1));
    DrawView();
}

void TCheckBoxes::Draw() { DrawMultiBox(" [ ] ", U" X"); }
bool TCheckBoxes::Mark(int item) { return item < 16 && (Value & (1u << item)) != 0; }

void TCheckBoxes::Press(int item) {
    // Value has 16 bits, so items from 16 on cannot be marked. Pressing item 2 turns Value 1 into
    // 5, and pressing it again restores 1.
    if (item < 16) Value = static_cast<std::uint16_t>(Value ^ (1u << item));
}
