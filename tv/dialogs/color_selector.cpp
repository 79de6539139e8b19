#include "tv/dialogs/color_selector.h"

#include "tv/core/group.h"

namespace {

constexpr int kColumns = 4;
constexpr int kSwatchWidth = 3;
constexpr char32_t kSwatch = U'\u2588';  // full block, drawn in the colour itself
constexpr char32_t kMark = U'\u25D8';    // the chosen swatch: a block with a hole

// Cells of a swatch, attributes set as they stand: MoveChar keeps the old
// attribute for 0, which is black on black here.
void PutCells(TDrawBuffer& line, int x, char32_t ch, std::uint8_t attr, int count) {
    line.MoveChar(x, ch, attr, count);
    for (int i = x; i < x + count; ++i) line.PutAttribute(i, attr);
}

// The block stands on its own base colour, so that light grey is never the
// plain attribute, which the terminal shows in its own (theme) colours.
std::uint8_t SwatchAttr(int color) {
    return static_cast<std::uint8_t>(color | (color & 0x07) << 4);
}

// The mark's hole shows black; black and light grey marks are inverted
// instead, black because the hole would vanish, light grey because grey on
// black is the plain attribute.
std::uint8_t MarkAttr(int color) {
    return color == 0 || color == 7 ? std::uint8_t{0x70} : static_cast<std::uint8_t>(color);
}

}  // namespace

TColorSelector::TColorSelector(const TRect& bounds, ColorSel selType)
    : TView(bounds), SelType(selType) {
    Options |= ofSelectable | ofFirstClick;
    EventMask |= evMouseMove;
    ShowCursor();
    SetCursor(1, 0);
}

void TColorSelector::SetColor(std::uint8_t color) {
    Color = static_cast<std::uint8_t>(color % ColorCount());
    SetCursor((Color % kColumns) * kSwatchWidth + 1, Color / kColumns);
    DrawView();
}

void TColorSelector::Draw() {
    TDrawBuffer line;
    int rows = ColorCount() / kColumns;
    for (int y = 0; y < Size.y; ++y) {
        PutCells(line, 0, U' ', 0x00, Size.x);
        for (int x = 0; y < rows && x < kColumns; ++x) {
            int color = y * kColumns + x;
            PutCells(line, x * kSwatchWidth, kSwatch, SwatchAttr(color), kSwatchWidth);
            if (color == Color) PutCells(line, x * kSwatchWidth + 1, kMark, MarkAttr(color), 1);
        }
        WriteLine(0, y, Size.x, 1, line);
    }
}

int TColorSelector::ColorAt(TPoint local) const {
    if (local.x < 0 || local.y < 0 || local.x >= kColumns * kSwatchWidth) return -1;
    int color = local.y * kColumns + local.x / kSwatchWidth;
    return color < ColorCount() ? color : -1;
}

void TColorSelector::Choose(int color) {
    SetColor(static_cast<std::uint8_t>(color));
    Message(Owner, evBroadcast,
            SelType == csForeground ? cmColorForegroundChanged : cmColorBackgroundChanged, this);
}

void TColorSelector::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (event.What == evMouseDown) {
        do {
            int color = ColorAt(MakeLocal(event.Mouse.Where));
            if (color >= 0 && color != Color) Choose(color);
        } while (MouseEvent(event, evMouseMove));
        ClearEvent(event);
        return;
    }
    if (event.What != evKeyDown || !GetState(sfFocused)) return;
    int n = ColorCount();
    int next;
    switch (event.KeyDown.KeyCode) {
        case kbLeft:
            next = (Color + n - 1) % n;
            break;
        case kbRight:
            next = (Color + 1) % n;
            break;
        case kbUp:
            next = (Color + n - kColumns) % n;
            break;
        case kbDown:
            next = (Color + kColumns) % n;
            break;
        default:
            return;
    }
    Choose(next);
    ClearEvent(event);
}

TColorDisplay::TColorDisplay(const TRect& bounds) : TView(bounds) {}

void TColorDisplay::SetAttr(std::uint8_t attr) {
    Attr = attr;
    DrawView();
}

void TColorDisplay::Draw() {
    static const std::string kSample = "Text Text Text";
    TDrawBuffer line;
    for (int y = 0; y < Size.y; ++y) {
        line.MoveChar(0, U' ', Attr, Size.x);
        if (y == Size.y / 2)
            line.MoveStr(std::max(0, (Size.x - static_cast<int>(kSample.size())) / 2), kSample,
                         Attr);
        WriteLine(0, y, Size.x, 1, line);
    }
}
