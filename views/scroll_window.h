// A scroll in a window: a spell book window with the level buttons and the
// list, a header without the intelligence, no spells-per-day number, and
// four buttons, one of which prints the scroll.
#pragma once

#include <cstdint>
#include <memory>

#include "views/spell_book_window.h"

class TScrollWindow : public TSpellBookWindow {
public:
    // Bounds (1, 1, 71, 17). The caller fills the header and inserts it.
    explicit TScrollWindow(std::unique_ptr<TSpellList> scroll);

    // "Wizard Level: %d     Specialty: %s" from a two-slot record the
    // window keeps.
    void SetHeader(std::int32_t casterLevel, std::int16_t specialty);

    void HandleEvent(TEvent& event) override;
    bool HasDay() const override { return false; }

private:
    void InsertViews();
};
