#pragma once
// The two lists of the colour dialog: the groups, and the items of the
// focused group. Focusing an entry tells the owner with a broadcast
// (InfoPtr = the list).

#include <vector>

#include "tv/controls/listviewer.h"
#include "tv/dialogs/color_items.h"

constexpr std::uint16_t cmColorGroupFocused = 73;
constexpr std::uint16_t cmColorItemFocused = 74;

class TColorGroupList : public TListViewer {
public:
    // `groups` is the dialog's and outlives the list.
    TColorGroupList(const TRect& bounds, TScrollBar* vScrollBar, std::vector<TColorGroup>& groups);

    std::string GetText(int item, int maxLen) override;
    void FocusItem(int item) override;

private:
    std::vector<TColorGroup>& groups_;
};

class TColorItemList : public TListViewer {
public:
    TColorItemList(const TRect& bounds, TScrollBar* vScrollBar);

    // Shows the items of `group` (nullptr: none), focusing its Focused item.
    void SetGroup(TColorGroup* group);
    TColorGroup* Group() const { return group_; }
    // The focused item, nullptr when there is none.
    const TColorItem* FocusedItem() const;

    std::string GetText(int item, int maxLen) override;
    void FocusItem(int item) override;

private:
    TColorGroup* group_ = nullptr;
};
