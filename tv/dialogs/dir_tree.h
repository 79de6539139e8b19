#pragma once
// TDirTree: the directory tree of the change-directory dialog: the
// ancestors of the directory shown, from "/", each indented below its
// parent, then its subdirectories. Focusing an entry tells the owner
// (broadcast cmDirFocused, InfoPtr = the tree); Enter, Space or a double
// click on an entry asks the owner to move there (command cmChDirButton).

#include <string>
#include <vector>

#include "tv/controls/listviewer.h"

constexpr std::uint16_t cmDirFocused = 104;
constexpr std::uint16_t cmChDirButton = 1005;

class TDirTree : public TListViewer {
public:
    TDirTree(const TRect& bounds, TScrollBar* vScrollBar);

    struct Entry {
        std::string Path;  // absolute
        std::string Text;  // as shown: indent, branch, name
    };

    // Shows `dir` (absolute, normalised) and focuses it. False (nothing
    // changes) when it cannot be read.
    bool ShowDirectory(const std::string& dir);
    const std::string& Directory() const { return directory_; }
    const std::vector<Entry>& Entries() const { return entries_; }
    // The path of the focused entry ("" when empty).
    std::string FocusedPath() const;

    std::string GetText(int item, int maxLen) override;
    void FocusItem(int item) override;
    void SelectItem(int item) override;
    void HandleEvent(TEvent& event) override;

private:
    std::string directory_;
    std::vector<Entry> entries_;
};
