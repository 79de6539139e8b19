#pragma once
// TFileInfoPane: the two lines at the foot of the file dialog: the directory
// with the wildcard, and the focused entry's name, size and date.

#include <string>

#include "tv/core/view.h"
#include "tv/dialogs/dir_listing.h"

class TFileInfoPane : public TView {
public:
    explicit TFileInfoPane(const TRect& bounds);

    void SetDirectory(std::string dirAndWildcard);
    void SetEntry(const TDirEntry* entry);  // nullptr: no entry

    // "Mar 05, 2024  21:07" in local time.
    static std::string FormatTime(std::time_t t);
    // The end of `text` in at most `width` cells, "…" in front when cut.
    static std::string FitTail(const std::string& text, int width);

    void Draw() override;
    TPalette& GetPalette() override;

private:
    std::string directory_;
    bool hasEntry_ = false;
    TDirEntry entry_;
};
