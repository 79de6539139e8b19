// A two-column list of the spells of one level of a spell list. It does not
// own the list; it follows the level buttons through cmLevelChanged.
#pragma once

#include <cstdint>
#include <string>

#include "spells/spell_list.h"
#include "tv/controls/listviewer.h"

class TSpellListBox : public TListViewer {
public:
    TSpellListBox(const TRect& bounds, TScrollBar* vScrollBar);

    TSpellList* List = nullptr;  // not owned; nullptr shows "NoBook"
    std::int16_t Level = 1;

    // Shows the spells of `level` in `list` (nullptr: none).
    void ShowLevel(TSpellList* list, int level);

    // Record: the list pointer, the level (16-bit), the focused index (32-bit).
    std::size_t DataSize() override;
    void GetData(void* rec) override;
    void SetData(const void* rec) override;
    void HandleEvent(TEvent& event) override;
    std::string GetText(int item, int maxLen) override;

private:
    int LevelSize() const;
};
