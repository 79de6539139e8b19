#pragma once
// A label in front of a control: a click on it or Alt with its highlighted
// letter focuses the linked control; it is drawn highlighted while that
// control has the focus.

#include <string>

#include "tv/widgets/statictext.h"

class TLabel : public TStaticText {
public:
    // `text` marks the hot letter with '~' ("~L~evel"); `link` is not owned
    // and must live as long as the label (normally a sibling in the group).
    TLabel(const TRect& bounds, std::string text, TView* link);

    TView* Link;
    bool Light = false;  // the link has the focus

    void Draw() override;
    void HandleEvent(TEvent& event) override;
    TPalette& GetPalette() override;

private:
    void FocusLink();
};
