// Window > List...: the open windows by number and title, to pick one when
// several lie over each other.
#pragma once

#include <string>
#include <vector>

#include "tv/core/window.h"

class TListViewer;

class TWindowListDialog : public TDialog {
public:
    // Titles front-most first; the record is an int, the index of the
    // window picked (the first at the start).
    explicit TWindowListDialog(std::vector<std::string> titles);

    // A double click on a title picks it, as Enter does.
    void HandleEvent(TEvent& event) override;

private:
    TListViewer* list_ = nullptr;
};
