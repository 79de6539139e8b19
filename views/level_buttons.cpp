/*
 * Draws nine level buttons, then sends two separate broadcasts carrying the buttons themselves,
 * from which TPerDayText reads the level.
 */
#include "views/level_buttons.h"

#include "tv/core/group.h"
#include "views/commands.h"

TLevelButtons::TLevelButtons(const TRect& bounds)
    : TRadioButtons(bounds, {"1", "2", "3", "4", "5", "6", "7", "8", "9"}) {}

void TLevelButtons::Draw() {
    TRadioButtons::Draw();
    Message(Owner, evBroadcast, cmLevelChanged, this);
    Message(Owner, evBroadcast, cmPerDayChanged, this);
}
