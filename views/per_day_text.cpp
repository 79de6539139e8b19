/*
 * Recomputes the number shown on cmPerDayChanged, from the owner window's book and the level
 * buttons the broadcast carries; without a book it is 0.
 */
#include "views/per_day_text.h"

#include "rules/memorised_day.h"
#include "views/commands.h"
#include "views/level_buttons.h"
#include "views/spell_book_window.h"

TPerDayText::TPerDayText(const TRect& bounds) : TParamText(bounds, "%d", 1) {
    EventMask = evBroadcast;
    SetData(&Count);
}

void TPerDayText::HandleEvent(TEvent& event) {
    if (event.What != evBroadcast || event.Message.Command != cmPerDayChanged) return;
    // The cast is unchecked, so a sender of cmPerDayChanged must pass a TLevelButtons in InfoPtr.
    const auto* buttons = static_cast<const TLevelButtons*>(event.Message.InfoPtr);
    const auto* window = dynamic_cast<const TSpellBookWindow*>(Owner);
    const TSpellList* book = window != nullptr ? window->Book.get() : nullptr;
    Count = book != nullptr
                ? PlacesPerDay(book->CasterLevel, book->Specialty, buttons->SelectedLevel())
                : 0;
    SetData(&Count);
    ClearEvent(event);
}
