// The spells a wizard memorised for the day: how many each level holds, which
// spells may take a place, and what the day's actions do to the entries. The
// entries live in the book's window (and its file); these functions keep them
// within the rules for the book they belong to.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "spells/book_file.h"  // TMemorisedEntry
#include "spells/spell_list.h"

using TMemorisedDay = std::vector<TMemorisedEntry>;

// The places a wizard memorises at Level each day: the table's number, plus
// one for a specialist at a level the table lets them cast at all. The
// book window's Spells Per Day shows this number.
int PlacesPerDay(int casterLevel, int specialty, int level);

// The book's spell an entry of Level and Name stands for, found as the
// book's list finds its spells (level, then CompareSpellNames); nil when the
// book holds none.
const TSpell* FindBookSpell(const TSpellList& book, int level, std::string_view name);

struct TDayCount {
    int Memorised = 0;
    int Cast = 0;
};
TDayCount CountLevel(const TMemorisedDay& day, int level);

// Why a spell may not be memorised now; None when it may.
enum class TMemoriseRefusal : std::uint8_t {
    None,
    NotInBook,     // the book holds no such spell
    NotCastable,   // the wizard casts no spell of its level
    LevelFull,     // every place of its level is taken
    OwnSchoolOnly  // only the specialist's extra place is free, and the spell is of another school
};

TMemoriseRefusal CanMemorise(const TMemorisedDay& day, const TSpellList& book, int level,
                             std::string_view name);
// One sentence for the user, naming the spell and the level.
std::string RefusalText(TMemoriseRefusal refusal, const TSpellList& book, int level,
                        std::string_view name);

// Adds the spell (in the book's own spelling of its name) after the level's
// last entry, ready; does nothing and gives the refusal when it may not.
TMemoriseRefusal Memorise(TMemorisedDay& day, const TSpellList& book, int level,
                          std::string_view name);

// The index of the level's At-th entry (from 0) in Day, or Day.size() when
// the level holds fewer.
std::size_t EntryOfLevel(const TMemorisedDay& day, int level, int at);

// Forgets the entry at Index; an index past the end changes nothing.
void Forget(TMemorisedDay& day, std::size_t index);
// Marks the entry cast, or ready again when it was cast.
void ToggleCast(TMemorisedDay& day, std::size_t index);
// After rest every entry is ready again; nothing is forgotten.
void Rest(TMemorisedDay& day);
void ClearDay(TMemorisedDay& day);

// Fills every free place of every level with a spell of the book drawn with
// the program's random source (spells/random.h), within the rules; gives how
// many entries it added. A level whose free places no spell of the book may
// take stays as it is.
int MemoriseRandom(TMemorisedDay& day, const TSpellList& book);

// Drops every entry of the spell of Level and Name, as when it leaves the book.
void DropSpell(TMemorisedDay& day, int level, std::string_view name);
// Drops every entry whose spell the book no longer holds.
void DropSpellsNotInBook(TMemorisedDay& day, const TSpellList& book);
