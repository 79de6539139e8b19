/*
 * Shows one level of a day: ShowLevel sets the range from the level's count, and GetText turns a
 * row back into its entry.
 */
#include "views/memorised_list.h"

#include <algorithm>

#include "rules/memorised_day.h"

TMemorisedList::TMemorisedList(const TRect& bounds, TScrollBar* vScrollBar)
    : TListViewer(bounds, 1, nullptr, vScrollBar) {}

void TMemorisedList::ShowLevel(const std::vector<TMemorisedEntry>* day, int level) {
    Day = day;
    Level = level;
    SetRange(LevelSize());
    DrawView();
}

int TMemorisedList::LevelSize() const {
    return Day == nullptr ? 0 : CountLevel(*Day, Level).Memorised;
}

std::string TMemorisedList::GetText(int item, int maxLen) {
    if (Day == nullptr) return {};
    // item counts within the level, so it is mapped to an index into the whole day; a row without
    // an entry gives an empty text.
    const std::size_t index = EntryOfLevel(*Day, Level, item);
    if (index >= Day->size()) return {};
    const TMemorisedEntry& entry = (*Day)[index];
    std::string text = (entry.Cast ? "[x] " : "[ ] ") + entry.Name;
    if (maxLen >= 0 && text.size() > static_cast<std::size_t>(maxLen))
        text.resize(static_cast<std::size_t>(maxLen));
    return text;
}
