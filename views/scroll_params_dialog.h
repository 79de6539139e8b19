// Scroll Parameters: how many spells of each level the scroll gets. Levels
// the book holds no spell of are hidden. Its record is TScrollCounts.
#pragma once

#include "spells/spell_list.h"
#include "tv/core/window.h"

class TScrollParamsDialog : public TDialog {
public:
    // Only the book's LevelCount is read.
    explicit TScrollParamsDialog(const TSpellList& book);

private:
    void InsertLevel(int level, bool shown);
};
