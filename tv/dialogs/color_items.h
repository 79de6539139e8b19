#pragma once
// The colour groups the colour dialog offers: named entries of the
// application palette (see the layout in tv/palette.h).
//
//   std::vector<TColorGroup> groups{
//       ColorGroup("Desktop", DesktopColorItems()),
//       ColorGroup("Menus", MenuColorItems()),
//       ColorGroup("Dialogs", DialogColorItems(dpBlueDialog))};

#include <cstdint>
#include <string>
#include <vector>

struct TColorItem {
    std::string Name;
    std::uint8_t Index = 0;  // entry of the application palette, from 1
};

struct TColorGroup {
    std::string Name;
    std::vector<TColorItem> Items;
    int Focused = 0;  // the item last focused in the dialog
};

TColorItem ColorItem(std::string name, int index);
TColorGroup ColorGroup(std::string name, std::vector<TColorItem> items);

std::vector<TColorItem> DesktopColorItems();
std::vector<TColorItem> MenuColorItems();
// The controls of a dialog with the given dialog palette (dpBlueDialog,
// dpCyanDialog or dpGrayDialog, see tv/window.h).
std::vector<TColorItem> DialogColorItems(int dialogPalette);
