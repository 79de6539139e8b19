// The entries of one level of a memorised day, one a row, each with its
// mark: "[x]" cast, "[ ]" ready. It does not own the entries. Space or a
// double click selects the focused entry (cmListItemSelected to the owner).
#pragma once

#include <string>
#include <vector>

#include "spells/book_file.h"
#include "tv/controls/listviewer.h"

class TMemorisedList : public TListViewer {
public:
    TMemorisedList(const TRect& bounds, TScrollBar* vScrollBar);

    const std::vector<TMemorisedEntry>* Day = nullptr;  // not owned; nullptr shows none
    int Level = 1;

    // Shows the entries of `level` in `day` (nullptr: none).
    void ShowLevel(const std::vector<TMemorisedEntry>* day, int level);

    std::string GetText(int item, int maxLen) override;

private:
    int LevelSize() const;
};
