#pragma once
// TColorDialog: editing a palette. The list of colour groups, the items of
// the focused group, a foreground selector (16 colours) and a background
// selector (8), a sample "Text Text Text" in the focused item's colours, and
// the buttons O~K~ and Cancel. Choosing a colour shows at once in the sample.
//
// Data record: the palette's bytes, DataSize() of them (the application
// palette's size, apSize, when the dialog was given an empty palette). Run
// it with the application's palette to recolour the whole program:
//
//   TPalette& pal = Application->GetPalette();
//   if (Application->ExecuteDialog(std::make_unique<TColorDialog>(TPalette(), std::move(groups)),
//           pal.Data()) != cmCancel) Application->ReDraw();

#include <cstdint>
#include <vector>

#include "tv/core/palette.h"
#include "tv/core/window.h"
#include "tv/dialogs/color_items.h"

class TColorGroupList;
class TColorItemList;
class TColorSelector;
class TColorDisplay;

class TColorDialog : public TDialog {
public:
    TColorDialog(const TPalette& palette, std::vector<TColorGroup> groups);

    TPalette Pal;  // the palette being edited
    std::vector<TColorGroup> Groups;
    TColorGroupList* GroupList = nullptr;
    TColorItemList* ItemList = nullptr;
    TColorSelector* ForeSel = nullptr;
    TColorSelector* BackSel = nullptr;
    TColorDisplay* Display = nullptr;

    void HandleEvent(TEvent& event) override;
    std::size_t DataSize() override;
    void GetData(void* rec) override;
    void SetData(const void* rec) override;

private:
    void ShowItem();  // the selectors and sample follow the focused item
    void SetCurrentAttr(std::uint8_t attr);
    int index_ = 0;  // palette entry being edited, 0 for none
};
