#pragma once
// TFileList: the list of a file dialog. Shows ".." first, then the
// subdirectories (marked with a trailing '/'), then the matching files.
// Focusing an entry tells the owner (broadcast cmFileFocused, InfoPtr = the
// list); choosing one (double click, Space) asks the owner to accept it with
// the command cmOK. Typing the start of a name focuses the first entry
// that begins so (type to find, see TListViewer).

#include <vector>

#include "tv/controls/listviewer.h"
#include "tv/dialogs/dir_listing.h"

constexpr std::uint16_t cmFileFocused = 102;

class TFileList : public TListViewer {
public:
    TFileList(const TRect& bounds, TScrollBar* vScrollBar);

    // Shows these entries, focusing the first.
    void SetEntries(std::vector<TDirEntry> entries);
    const std::vector<TDirEntry>& Entries() const { return entries_; }
    // The focused entry, nullptr when the list is empty.
    const TDirEntry* FocusedEntry() const;
    // What the input line shows for an entry: its name, "/" after a directory.
    static std::string EntryText(const TDirEntry& entry);

    std::string GetText(int item, int maxLen) override;
    void FocusItem(int item) override;
    void SelectItem(int item) override;

private:
    std::vector<TDirEntry> entries_;
};
