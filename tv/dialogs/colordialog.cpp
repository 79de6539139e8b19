/*
 * Edits a private copy of a palette, one attribute byte at a time. Focus broadcasts from the two
 * lists choose the entry and ShowItem loads it into the selectors and the sample; colour
 * broadcasts go the other way and write the combined attribute into Pal. The index_ field links
 * the two directions, with 0 meaning that there is nothing to edit. GetData and SetData carry the
 * whole palette as raw bytes.
 */
#include "tv/dialogs/colordialog.h"

#include <cstring>
#include <memory>

#include "tv/controls/scrollbar.h"
#include "tv/core/screen_root.h"
#include "tv/dialogs/color_lists.h"
#include "tv/dialogs/color_selector.h"
#include "tv/widgets/button.h"
#include "tv/widgets/label.h"

namespace {

TPalette InitialPalette(const TPalette& given) {
    // An empty palette is replaced by a zero-filled one of the screen root's palette size, or
    // apSize without a root. The size matters from the start, because DataSize reports it and
    // SetData copies that many bytes.
    if (given.Size() > 0) return given;
    std::size_t size =
        ScreenRoot ? ScreenRoot->GetPalette().Size() : static_cast<std::size_t>(apSize);
    return TPalette(std::string(size, '\0'));
}

}  // namespace

TColorDialog::TColorDialog(const TPalette& palette, std::vector<TColorGroup> groups)
    : TDialog(TRect(0, 0, 62, 19), "Colors"),
      Pal(InitialPalette(palette)),
      Groups(std::move(groups)) {
    Options |= ofCentered;

    auto* groupBar = Insert(std::make_unique<TScrollBar>(TRect(18, 3, 19, 15)));
    // The list keeps a reference to the member Groups, so that vector must stay in place while the
    // dialog lives. Each scroll bar is inserted before its list because the list's constructor
    // takes the pointer.
    GroupList = Insert(std::make_unique<TColorGroupList>(TRect(3, 3, 18, 15), groupBar, Groups));
    Insert(std::make_unique<TLabel>(TRect(2, 2, 10, 3), "~G~roup", GroupList));

    auto* itemBar = Insert(std::make_unique<TScrollBar>(TRect(41, 3, 42, 15)));
    ItemList = Insert(std::make_unique<TColorItemList>(TRect(21, 3, 41, 15), itemBar));
    Insert(std::make_unique<TLabel>(TRect(20, 2, 27, 3), "~I~tem", ItemList));

    ForeSel =
        Insert(std::make_unique<TColorSelector>(TRect(45, 3, 57, 7), TColorSelector::csForeground));
    Insert(std::make_unique<TLabel>(TRect(44, 2, 57, 3), "~F~oreground", ForeSel));
    BackSel = Insert(
        std::make_unique<TColorSelector>(TRect(45, 9, 57, 11), TColorSelector::csBackground));
    Insert(std::make_unique<TLabel>(TRect(44, 8, 57, 9), "~B~ackground", BackSel));

    Display = Insert(std::make_unique<TColorDisplay>(TRect(44, 12, 60, 15)));

    Insert(std::make_unique<TButton>(TRect(37, 16, 47, 18), "O~K~", cmOK, bfDefault));
    Insert(std::make_unique<TButton>(TRect(49, 16, 59, 18), "Cancel", cmCancel, bfNormal));

    // Loads the first group directly instead of waiting for a focus broadcast. ShowItem uses both
    // selectors and the sample, so it can run only after they have been inserted.
    ItemList->SetGroup(Groups.empty() ? nullptr : &Groups.front());
    ShowItem();
    GroupList->Select();
}

void TColorDialog::ShowItem() {
    const TColorItem* item = ItemList->FocusedItem();
    // Palette entries count from 1, so an index of 0 or beyond the palette's size becomes 0, as
    // does having no focused item.
    index_ = (item && item->Index >= 1 && item->Index <= Pal.Size()) ? item->Index : 0;
    std::uint8_t attr = index_ ? Pal[static_cast<std::size_t>(index_)] : 0x07;
    ForeSel->SetColor(attr & 0x0F);
    // The mask drops bit 7, as only eight backgrounds exist: 0x9E gives foreground 14 and
    // background 1. SetColor sends no broadcast, so showing an item never counts as an edit.
    BackSel->SetColor((attr >> 4) & 0x07);
    Display->SetAttr(attr);
}

void TColorDialog::SetCurrentAttr(std::uint8_t attr) {
    if (index_ == 0) return;
    Pal.Set(static_cast<std::size_t>(index_), attr);
    Display->SetAttr(attr);
}

void TColorDialog::HandleEvent(TEvent& event) {
    if (event.What == evBroadcast) {
        void* from = event.Message.InfoPtr;
        switch (event.Message.Command) {
            case cmColorGroupFocused:
                // A broadcast from some other view leaves the switch and goes on to TDialog.
                if (from != GroupList) break;
                ItemList->SetGroup(GroupList->Focused < static_cast<int>(Groups.size())
                                       ? &Groups[static_cast<std::size_t>(GroupList->Focused)]
                                       : nullptr);
                ShowItem();
                ClearEvent(event);
                return;
            case cmColorItemFocused:
                if (from != ItemList) break;
                ShowItem();
                ClearEvent(event);
                return;
            case cmColorForegroundChanged:
            case cmColorBackgroundChanged:
                if (from != ForeSel && from != BackSel) break;
                // Keep the blink bit of the entry; only the two colours change.
                if (index_) {
                    // With old 0x9E and background 4 picked, the result is 0x80 | 0x40 | 0x0E =
                    // 0xCE.
                    std::uint8_t old = Pal[static_cast<std::size_t>(index_)];
                    SetCurrentAttr(static_cast<std::uint8_t>((old & 0x80) | (BackSel->Color << 4) |
                                                             ForeSel->Color));
                }
                ClearEvent(event);
                return;
            default:
                break;
        }
    }
    TDialog::HandleEvent(event);
}

std::size_t TColorDialog::DataSize() { return Pal.Size(); }

void TColorDialog::GetData(void* rec) {
    // The record must have room for DataSize() bytes.
    if (Pal.Size() > 0) std::memcpy(rec, Pal.Data(), Pal.Size());
}

void TColorDialog::SetData(const void* rec) {
    if (Pal.Size() > 0) std::memcpy(Pal.Data(), rec, Pal.Size());
    // The bytes under the focused item may have changed, so the selectors and sample are loaded
    // again.
    ShowItem();
}
