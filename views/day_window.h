// The day of one spell book: the spells its wizard memorised, level by
// level, with a mark for those cast. One per book window, never modal; it
// edits the book window's Memorised and closes with the book.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "tv/core/window.h"
#include "tv/widgets/statictext.h"

class TLevelButtons;
class TMemorisedList;
class TSpellBookWindow;

class TDayWindow : public TDialog {
public:
    // Bounds (0, 0, 62, 18), at the level the book window shows. The caller
    // inserts it; the book window learns of it at once.
    explicit TDayWindow(TSpellBookWindow& bookWindow);
    ~TDayWindow() override;

    // nullptr once the book window is gone; the day window then closes.
    TSpellBookWindow* BookWindow;
    TLevelButtons* LevelButtons = nullptr;
    TMemorisedList* List = nullptr;
    TParamText* CountText = nullptr;

    // Re-reads the book window's entries and title, after any change to
    // them from outside this window.
    void Refresh();

    void HandleEvent(TEvent& event) override;

    // "3 of 4 memorised, 1 cast" for the level shown.
    std::string CountLine() const;

    // The level shown, 1 to 9, and showing another (the desktop kept between
    // runs brings it back).
    int Level() const;
    void SelectLevel(int level);

private:
    void ShowLevel(int level);
    // The index in Memorised of the focused entry, or its size when none.
    std::size_t FocusedEntry() const;
    bool HandleDayCommand(std::uint16_t command);

    void MemoriseSpell();
    void ForgetSpell();
    void ToggleCast();
    void MemoriseRandom();
    void Rest();
    void ClearDay();

    // The count text formats from these at every redraw.
    std::array<TParamSlot, 3> countParams_{};
};
