#include "tv/dialogs/color_items.h"

#include <array>

#include "tv/core/palette.h"
#include "tv/core/window.h"

TColorItem ColorItem(std::string name, int index) {
    return TColorItem{std::move(name), static_cast<std::uint8_t>(index)};
}

TColorGroup ColorGroup(std::string name, std::vector<TColorItem> items) {
    return TColorGroup{std::move(name), std::move(items), 0};
}

std::vector<TColorItem> DesktopColorItems() {
    return {ColorItem("Color", apDesktop)};
}

std::vector<TColorItem> MenuColorItems() {
    return {ColorItem("Normal", apMenu + 0),   ColorItem("Disabled", apMenu + 1),
            ColorItem("Shortcut", apMenu + 2), ColorItem("Selected", apMenu + 3),
            ColorItem("Selected disabled", apMenu + 4), ColorItem("Shortcut selected", apMenu + 5)};
}

std::vector<TColorItem> DialogColorItems(int dialogPalette) {
    // Names for the entries +1 .. +29 of a dialog's range; +0 (passive
    // frame), +30 and +31 are not offered.
    static constexpr std::array<const char*, 29> names{
        "Frame/background", "Frame icons",     "Scroll bar page",  "Scroll bar icons",  "Static text",
        "Label normal",     "Label selected",  "Label shortcut",   "Button normal",     "Button default",
        "Button selected",  "Button disabled", "Button shortcut",  "Button shadow",     "Cluster normal",
        "Cluster selected", "Cluster shortcut", "Input normal",    "Input selected",    "Input arrow",
        "History button",   "History sides",   "History bar page", "History bar icons", "List normal",
        "List focused",     "List selected",   "List divider",     "Information pane"};
    int base = dialogPalette == dpCyanDialog ? apCyanDialog
             : dialogPalette == dpGrayDialog ? apGrayDialog
                                             : apBlueDialog;
    std::vector<TColorItem> items;
    for (std::size_t i = 0; i < names.size(); ++i) items.push_back(ColorItem(names[i], base + 1 + static_cast<int>(i)));
    return items;
}
