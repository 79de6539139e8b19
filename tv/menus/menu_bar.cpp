/*
 * Lays out the top level of a menu in a row and draws it. GetItemRect also serves mouse hits and
 * the placing of submenu boxes, so the cells drawn and the cells clicked agree. At Current = -1 no
 * item is highlighted.
 */
#include "tv/base/text.h"
#include "tv/menus/menus.h"

TMenuBar::TMenuBar(const TRect& bounds, std::shared_ptr<TMenu> menu)
    : TMenuView(bounds, std::move(menu), nullptr) {
    GrowMode = gfGrowHiX;
    Options |= ofPreProcess;
    UpdateMenu();
}

// Items stand side by side from column 1, each with a space on either side.
TRect TMenuBar::GetItemRect(int index) {
    int x = 1;
    for (int i = 0; Menu && i < static_cast<int>(Menu->Items.size()); ++i) {
        // Tildes take no cell: "~F~ile" is 4 + 2 = 6 wide, so it covers columns 1 to 6 and the
        // next item starts at 7.
        const int width =
            DisplayWidth(StripTildes(Menu->Items[static_cast<std::size_t>(i)].Name)) + 2;
        if (i == index) return TRect(x, 0, x + width, 1);
        x += width;
    }
    return TRect(0, 0, 0, 0);
}

void TMenuBar::Draw() {
    TDrawBuffer buf;
    buf.MoveChar(0, U' ', static_cast<std::uint8_t>(GetColor(0x0301) & 0xFF), Size.x);
    for (int i = 0; Menu && i < static_cast<int>(Menu->Items.size()); ++i) {
        const TMenuItem& item = Menu->Items[static_cast<std::size_t>(i)];
        const TRect r = GetItemRect(i);
        // An item that would be cut off is left out, with those after it.
        if (r.b.x > Size.x) break;
        const TAttrPair color = ItemColor(item, i == Current);
        buf.MoveChar(r.a.x, U' ', static_cast<std::uint8_t>(color & 0xFF), r.Width());
        buf.MoveCStr(r.a.x + 1, item.Name, color);
    }
    WriteLine(0, 0, Size.x, Size.y, buf);
}
