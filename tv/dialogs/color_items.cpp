/*
 * Builds the named lists of palette entries that a colour dialog offers for editing. Each list
 * function pairs a label with a position in the application palette, and ColorGroup wraps such a
 * list under a heading. Nothing here reads or changes a colour; the results are fresh values owned
 * by the caller.
 */
#include "tv/dialogs/color_items.h"

#include <array>

#include "tv/core/palette.h"
#include "tv/core/window.h"

TColorItem ColorItem(std::string name, int index) {
    // The index is narrowed to a byte, so it must lie within 1 to 255; 256 would silently become
    // 0.
    return TColorItem{std::move(name), static_cast<std::uint8_t>(index)};
}

TColorGroup ColorGroup(std::string name, std::vector<TColorItem> items) {
    // The trailing 0 makes the first item the focused one when the group is first shown.
    return TColorGroup{std::move(name), std::move(items), 0};
}

std::vector<TColorItem> DesktopColorItems() { return {ColorItem("Color", apDesktop)}; }

std::vector<TColorItem> MenuColorItems() {
    return {ColorItem("Normal", apMenu + 0),
            ColorItem("Disabled", apMenu + 1),
            ColorItem("Shortcut", apMenu + 2),
            ColorItem("Selected", apMenu + 3),
            ColorItem("Selected disabled", apMenu + 4),
            ColorItem("Shortcut selected", apMenu + 5)};
}

std::vector<TColorItem> DialogColorItems(int dialogPalette) {
    // The entries of a dialog's range by their offset (palette.h), the
    // focused button's shortcut beside the other button colours; +0 (passive
    // frame) and +30 (cluster disabled) are not offered.
    struct TEntry {
        const char* Name;
        int Offset;
    };
    // Row order is display order, not offset order: offset 31 sits between 13 and 14. Keep the
    // array size equal to the row count, since a spare element would have a null Name, from which
    // no std::string can be built.
    static constexpr std::array<TEntry, 30> kEntries{{
        {"Frame/background", 1},   {"Frame icons", 2},
        {"Scroll bar page", 3},    {"Scroll bar icons", 4},
        {"Static text", 5},        {"Label normal", 6},
        {"Label selected", 7},     {"Label shortcut", 8},
        {"Button normal", 9},      {"Button default", 10},
        {"Button selected", 11},   {"Button disabled", 12},
        {"Button shortcut", 13},   {"Button selected shortcut", 31},
        {"Button shadow", 14},     {"Cluster normal", 15},
        {"Cluster selected", 16},  {"Cluster shortcut", 17},
        {"Input normal", 18},      {"Input selected", 19},
        {"Input arrow", 20},       {"History button", 21},
        {"History sides", 22},     {"History bar page", 23},
        {"History bar icons", 24}, {"List normal", 25},
        {"List focused", 26},      {"List selected", 27},
        {"List divider", 28},      {"Information pane", 29},
    }};
    // Any value other than dpCyanDialog or dpGrayDialog gets the blue range. With dpGrayDialog,
    // "Button shortcut" becomes apGrayDialog + 13.
    int base = dialogPalette == dpCyanDialog   ? apCyanDialog
               : dialogPalette == dpGrayDialog ? apGrayDialog
                                               : apBlueDialog;
    std::vector<TColorItem> items;
    for (const TEntry& entry : kEntries)
        items.push_back(ColorItem(entry.Name, base + entry.Offset));
    return items;
}
