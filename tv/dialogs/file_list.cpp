/*
 * Holds the directory entries behind a one-column list viewer and tells the owner what the user
 * does there. New entries start the list at the top again. A focus change through FocusItem is
 * broadcast, and a choice also queues cmOK.
 */
#include "tv/dialogs/file_list.h"

#include "tv/base/text_cut.h"
#include "tv/core/group.h"

TFileList::TFileList(const TRect& bounds, TScrollBar* vScrollBar)
    : TListViewer(bounds, 1, nullptr, vScrollBar) {
    // A long directory is searched by typing the start of a name.
    EnableTypeToFind(NameFold);
}

void TFileList::SetEntries(std::vector<TDirEntry> entries) {
    entries_ = std::move(entries);
    TopItem = 0;
    Focused = 0;
    SetRange(static_cast<int>(entries_.size()));
    FocusItemNum(0);
    DrawView();
}

const TDirEntry* TFileList::FocusedEntry() const {
    if (Focused < 0 || Focused >= static_cast<int>(entries_.size())) return nullptr;
    // The pointer is good only until the next SetEntries replaces the vector.
    return &entries_[static_cast<std::size_t>(Focused)];
}

std::string TFileList::EntryText(const TDirEntry& entry) {
    return entry.IsDirectory ? entry.Name + "/" : entry.Name;
}

std::string TFileList::GetText(int item, int maxLen) {
    if (item < 0 || item >= static_cast<int>(entries_.size())) return "";
    return CutWholeChars(EntryText(entries_[static_cast<std::size_t>(item)]), maxLen);
}

void TFileList::FocusItem(int item) {
    TListViewer::FocusItem(item);
    Message(Owner, evBroadcast, cmFileFocused, this);
}

void TFileList::SelectItem(int item) {
    // Focus goes first, so the dialog can copy the name into its input line before cmOK makes it
    // read that line.
    FocusItem(item);
    TEvent event;
    event.What = evCommand;
    event.Message.Command = cmOK;
    event.Message.InfoPtr = this;
    PutEvent(event);
}
