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
    ~TSpellListBox() override;

    TSpellList* List = nullptr;  // not owned; nullptr shows "NoBook"
    std::int16_t Level = 1;
    // Select Spell: the book the chosen spell would join (not owned). Its
    // spells are marked in the list, and the status line says of the
    // focused one whether the book holds it and the rules allow it.
    const TSpellList* Book = nullptr;

    // Shows the spells of `level` in `list` (nullptr: none).
    void ShowLevel(TSpellList* list, int level);

    // Record: the list pointer, the level (16-bit), the focused index (32-bit).
    std::size_t DataSize() override;
    void GetData(void* rec) override;
    void SetData(const void* rec) override;
    void HandleEvent(TEvent& event) override;
    std::string GetText(int item, int maxLen) override;
    // "√" before a spell Book holds.
    std::string ItemMark(int item) override;
    void FocusItem(int item) override;
    void SetState(std::uint16_t state, bool enable) override;

    // Shows what the status line says of the focused spell while the list
    // is in the active window, and nothing otherwise.
    void UpdateDetail();

private:
    int LevelSize() const;
    // "/" and Ctrl+F ask what to find, n and N go to the next and previous
    // match; true when the key was one of them.
    bool HandleSearchKey(const TEvent& event);
    void SearchFrom(int from, bool forward);
    void ShowRange();  // SetRange for the level, and the detail after it

    std::string searchText_;  // what "/" asked for last
    int searchFocus_ = -1;    // where the last find left the focus, until another key
};
