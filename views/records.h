// Data records of the program's dialogs. Each is laid out in the order its
// dialog inserts the controls, packed so that the group hands every control
// exactly its DataSize bytes back to back.
#pragma once

#include <cstdint>

#include "rules/scroll_counts.h"
#include "spells/spell_list.h"

#pragma pack(push, 1)

// Spell Book Parameters: two integer lines, then two radio-button groups.
struct TBookParams {
    std::int16_t CasterLevel;
    std::int16_t Intelligence;
    std::int16_t Specialty;
    std::int16_t SpellChoice;
};

// Print Options: four radio-button groups, and for a book a check box.
struct TPrintOptions {
    std::int16_t Destination;  // 0 to file, 1..3 the printer ports
    std::int16_t Columns;      // 0..3 for one to four columns
    std::int16_t BookPage;     // 0 with references, 1 without
    std::int16_t Format;       // a TReportFormat's value, for a file; printers take text
    std::int16_t Memorised;    // bit 0: the memorised spells after the book; last, as a
                               // dialog without the check box leaves it as it was
};

// Select Spell: the level buttons' value, then the spell list box's record.
// Focused is 32 bits wide: a level of a large master list holds more rows
// than 16 bits can name.
struct TSpellQuery {
    std::int16_t LevelIndex;
    TSpellList* List;
    std::int16_t Level;
    std::int32_t Focused;
};

#pragma pack(pop)

static_assert(sizeof(TBookParams) == 8);
static_assert(sizeof(TPrintOptions) == 10);
static_assert(sizeof(TSpellQuery) == 2 + sizeof(TSpellList*) + 2 + 4);
static_assert(sizeof(TScrollCounts) == 18);
