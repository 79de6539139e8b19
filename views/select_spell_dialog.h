// Select Spell: browse a spell list level by level and pick one spell. Its
// record is TSpellQuery. A double click on a spell accepts.
#pragma once

#include "tv/core/window.h"

class TLevelButtons;
class TSpellListBox;

class TSelectSpellDialog : public TDialog {
public:
    TSelectSpellDialog();

    TLevelButtons* LevelButtons = nullptr;
    TSpellListBox* ListBox = nullptr;

    void HandleEvent(TEvent& event) override;
};
