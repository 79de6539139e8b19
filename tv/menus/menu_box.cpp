/*
 * Sizes, places and draws the framed box of one menu level. The constructor fixes the bounds from
 * the items through BoxBounds, and Draw and GetItemRect rely on the same columns: a margin
 * outside, the frame next to it, the items from column 2. A change to the layout in one of them
 * has to be matched in the others.
 */
#include <algorithm>

#include "tv/base/text.h"
#include "tv/menus/menus.h"

namespace {

// A box is the widest item plus room for the frame, the highlight margins
// and the hint or the submenu arrow; one row per item inside the frame.
TRect BoxBounds(const TRect& bounds, const TMenu* menu) {
    int width = 10;
    int height = 2;
    if (menu != nullptr) {
        for (const TMenuItem& item : menu->Items) {
            if (!item.IsLine()) {
                // Six cells are the margin, frame and highlight space on both sides. "Save" with
                // "F2" needs 4 + 6 + 2 + 2 = 14, which leaves two blanks between them.
                int w = DisplayWidth(StripTildes(item.Name)) + 6;
                if (item.IsSubMenu())
                    w += 3;
                else if (!item.Param.empty())
                    w += DisplayWidth(item.Param) + 2;
                width = std::max(width, w);
            }
            ++height;
        }
    }
    TRect r = bounds;
    // The bounds give the wanted corner and the far limit. From 70 with a limit of 80, a width of
    // 14 moves the box left to 66; a box wider than the limit starts at 0 and runs past it.
    if (r.a.x + width <= r.b.x)
        r.b.x = r.a.x + width;
    else
        r.a.x = std::max(0, r.b.x - width), r.b.x = r.a.x + width;
    if (r.a.y + height <= r.b.y)
        r.b.y = r.a.y + height;
    else
        r.a.y = std::max(0, r.b.y - height), r.b.y = r.a.y + height;
    return r;
}

}  // namespace

// The menu is copied, not moved, into the base: BoxBounds reads it in the same call, and the order
// of arguments is not fixed.
TMenuBox::TMenuBox(const TRect& bounds, std::shared_ptr<TMenu> menu, TMenuView* parent)
    : TMenuView(BoxBounds(bounds, menu.get()), menu, parent) {
    State |= sfShadow;
}

TRect TMenuBox::GetItemRect(int index) { return TRect(2, index + 1, Size.x - 2, index + 2); }

void TMenuBox::Draw() {
    const std::uint8_t frame = static_cast<std::uint8_t>(GetColor(0x0301) & 0xFF);
    TDrawBuffer buf;
    // One row of the frame: a margin, the left corner, the fill, the right
    // corner, a margin.
    auto frameRow = [&](char32_t left, char32_t fill, char32_t right) {
        buf.MoveChar(0, U' ', frame, Size.x);
        // PutChar takes no colour, so the row must be painted first.
        buf.PutChar(1, left);
        buf.MoveChar(2, fill, frame, std::max(0, Size.x - 4));
        buf.PutChar(Size.x - 2, right);
    };
    frameRow(U'\u250C', U'\u2500', U'\u2510');
    WriteLine(0, 0, Size.x, 1, buf);
    const int rows = Menu ? static_cast<int>(Menu->Items.size()) : 0;
    for (int i = 0; i < rows && i + 1 < Size.y - 1; ++i) {
        const TMenuItem& item = Menu->Items[static_cast<std::size_t>(i)];
        if (item.IsLine()) {
            frameRow(U'\u251C', U'\u2500', U'\u2524');
        } else {
            frameRow(U'\u2502', U' ', U'\u2502');
            const TAttrPair color = ItemColor(item, i == Current);
            const std::uint8_t text = static_cast<std::uint8_t>(color & 0xFF);
            // Repaints only the inside, so the highlight spans the row but leaves the frame alone.
            buf.MoveChar(2, U' ', text, std::max(0, Size.x - 4));
            buf.MoveCStr(3, item.Name, color);
            if (item.IsSubMenu()) {
                buf.MoveChar(Size.x - 4, U'\u25BA', text, 1);
            } else if (!item.Param.empty()) {
                buf.MoveStr(Size.x - 3 - DisplayWidth(item.Param), item.Param, text);
            }
        }
        WriteLine(0, i + 1, Size.x, 1, buf);
    }
    frameRow(U'\u2514', U'\u2500', U'\u2518');
    WriteLine(0, Size.y - 1, Size.x, 1, buf);
}
