// The column of nine radio buttons that picks a spell level. The level lives
// in the buttons alone: every redraw tells the views around them which level
// is highlighted, so the list and the per-day number follow at once.
#pragma once

#include "tv/controls/cluster.h"

class TLevelButtons : public TRadioButtons {
public:
    explicit TLevelButtons(const TRect& bounds);

    // The highlighted level, 1 to 9 (Sel follows a mouse press before it
    // is released, Value only once it is completed).
    int SelectedLevel() const { return Sel + 1; }

    // Draws, then broadcasts cmLevelChanged and cmPerDayChanged to the owner.
    void Draw() override;
};
