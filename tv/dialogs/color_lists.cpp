/*
 * Lists colour groups and the items of one group, and reports each focus change to the owner by
 * broadcast. The owner is expected to answer a group broadcast by handing that group to
 * TColorItemList::SetGroup. Both lists work on the owner's group data, and the item list writes
 * its position back there.
 */
#include "tv/dialogs/color_lists.h"

#include "tv/base/text_cut.h"
#include "tv/core/group.h"

TColorGroupList::TColorGroupList(const TRect& bounds, TScrollBar* vScrollBar,
                                 std::vector<TColorGroup>& groups)
    : TListViewer(bounds, 1, nullptr, vScrollBar), groups_(groups) {
    // The range is taken once, so a later change in the number of groups needs another SetRange.
    SetRange(static_cast<int>(groups_.size()));
}

std::string TColorGroupList::GetText(int item, int maxLen) {
    if (item < 0 || item >= static_cast<int>(groups_.size())) return "";
    return CutWholeChars(groups_[static_cast<std::size_t>(item)].Name, maxLen);
}

void TColorGroupList::FocusItem(int item) {
    // The base class moves the focus first, so the owner reads the new Focused during the
    // broadcast.
    TListViewer::FocusItem(item);
    Message(Owner, evBroadcast, cmColorGroupFocused, this);
}

TColorItemList::TColorItemList(const TRect& bounds, TScrollBar* vScrollBar)
    : TListViewer(bounds, 1, nullptr, vScrollBar) {}

void TColorItemList::SetGroup(TColorGroup* group) {
    int saved = group ? group->Focused : 0;  // SetRange may refocus and overwrite it
    group_ = group;
    int count = group ? static_cast<int>(group->Items.size()) : 0;
    TopItem = 0;
    Focused = 0;
    SetRange(count);
    if (count > 0) FocusItemNum(saved);
    DrawView();
}

const TColorItem* TColorItemList::FocusedItem() const {
    // An empty group has Focused 0 and size 0, which gives nullptr here.
    if (!group_ || Focused < 0 || Focused >= static_cast<int>(group_->Items.size())) return nullptr;
    return &group_->Items[static_cast<std::size_t>(Focused)];
}

std::string TColorItemList::GetText(int item, int maxLen) {
    if (!group_ || item < 0 || item >= static_cast<int>(group_->Items.size())) return "";
    return CutWholeChars(group_->Items[static_cast<std::size_t>(item)].Name, maxLen);
}

void TColorItemList::FocusItem(int item) {
    TListViewer::FocusItem(item);
    // Kept in the group, so returning to it restores this item.
    if (group_) group_->Focused = Focused;
    Message(Owner, evBroadcast, cmColorItemFocused, this);
}
