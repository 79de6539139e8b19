/*
 * Keeps a day of memorised spells within the table's places and the specialist's own-school rule.
 * An addition passes CanTake, which counts the day's entries afresh, and then Append, which
 * inserts by level; no count is stored, so removals need no bookkeeping. Entries name their spell
 * by level and name, and each check looks it up in the book again. The functions that remove or
 * mark entries do not consult the limits.
 */
#include "rules/memorised_day.h"

#include <algorithm>

#include "rules/schools.h"
#include "rules/tables.h"
#include "spells/random.h"

int PlacesPerDay(int casterLevel, int specialty, int level) {
    const int places = PerDay(casterLevel, level);
    // The extra place needs a table number above 0: a specialist of caster level 3 has 2 + 1
    // places at level 1 and 1 + 1 at level 2, but 0 at level 3.
    return places > 0 && IsSpecialist(specialty) ? places + 1 : places;
}

const TSpell* FindBookSpell(const TSpellList& book, int level, std::string_view name) {
    for (const TSpell& spell : book.SpellsOfLevel(level))
        if (CompareSpellNames(spell.Name.view(), name) == 0) return &spell;
    // A found spell is the book's own, not a copy, so the pointer must not be kept once that spell
    // may leave the book.
    return nullptr;
}

TDayCount CountLevel(const TMemorisedDay& day, int level) {
    TDayCount count;
    for (const TMemorisedEntry& entry : day) {
        if (entry.Level != level) continue;
        ++count.Memorised;
        if (entry.Cast) ++count.Cast;
    }
    return count;
}

namespace {

// The entries of Level whose spells are not of the specialist's own school.
// An entry whose spell the book lost counts as another school's.
int OtherSchoolEntries(const TMemorisedDay& day, const TSpellList& book, int level) {
    int others = 0;
    for (const TMemorisedEntry& entry : day) {
        if (entry.Level != level) continue;
        const TSpell* spell = FindBookSpell(book, level, entry.Name);
        if (spell == nullptr || !IsOwnSchool(*spell, book.Specialty)) ++others;
    }
    return others;
}

// With the table's number T and N entries at a level, a specialist's places
// beyond T are for the own school: at most T entries of other schools.
TMemoriseRefusal CanTake(const TMemorisedDay& day, const TSpellList& book, const TSpell& spell) {
    const int places = PlacesPerDay(book.CasterLevel, book.Specialty, spell.Level);
    if (places == 0) return TMemoriseRefusal::NotCastable;
    // Tested before the school rule, so OwnSchoolOnly is given only while a place is still free.
    // The >= also covers a day holding more entries than the places now allow.
    if (CountLevel(day, spell.Level).Memorised >= places) return TMemoriseRefusal::LevelFull;
    // An Illusionist of caster level 3 has 3 places at level 1, and the table's number is 2. After
    // two entries of other schools only an "ill" spell fits; after one of each, either kind does.
    // A Generalist has no own school, so every entry counts as another's, but the places then
    // equal the table's number and the test above has already refused a full level.
    if (!IsOwnSchool(spell, book.Specialty) &&
        OtherSchoolEntries(day, book, spell.Level) >= PerDay(book.CasterLevel, spell.Level))
        return TMemoriseRefusal::OwnSchoolOnly;
    return TMemoriseRefusal::None;
}

// Entries stay by level, then in the order memorised.
void Append(TMemorisedDay& day, const TSpell& spell) {
    // Stops at the first entry of a higher level, or at the end: with levels 1, 1, 3 a level 2
    // spell goes in at index 2. Later entries shift, so an index taken earlier may no longer fit.
    const auto after = std::find_if(day.begin(), day.end(), [&](const TMemorisedEntry& entry) {
        return entry.Level > spell.Level;
    });
    day.insert(after, TMemorisedEntry{spell.Level, std::string(spell.Name.view()), false});
}

}  // namespace

TMemoriseRefusal CanMemorise(const TMemorisedDay& day, const TSpellList& book, int level,
                             std::string_view name) {
    const TSpell* spell = FindBookSpell(book, level, name);
    if (spell == nullptr) return TMemoriseRefusal::NotInBook;
    return CanTake(day, book, *spell);
}

std::string RefusalText(TMemoriseRefusal refusal, const TSpellList& book, int level,
                        std::string_view name) {
    const std::string spell(name);
    const std::string levelText = "level " + std::to_string(level);
    switch (refusal) {
        case TMemoriseRefusal::None:
            break;
        case TMemoriseRefusal::NotInBook:
            return spell + " is not in this spellbook.";
        case TMemoriseRefusal::NotCastable:
            return "A wizard of level " + std::to_string(book.CasterLevel) + " casts no " +
                   levelText + " spells.";
        case TMemoriseRefusal::LevelFull:
            return "Every place for " + levelText + " spells is taken today.";
        case TMemoriseRefusal::OwnSchoolOnly:
            // CanTake gives this refusal only for a specialist, so for the same book the name is
            // not empty.
            return "The last place for " + levelText + " spells is for the " +
                   SpecialtyName(static_cast<TSpecialty>(book.Specialty)) + "'s own school; " +
                   spell + " is not of it.";
    }
    return {};
}

TMemoriseRefusal Memorise(TMemorisedDay& day, const TSpellList& book, int level,
                          std::string_view name) {
    // Looks the spell up itself instead of calling CanMemorise, because Append needs the spell as
    // well as the verdict.
    const TSpell* spell = FindBookSpell(book, level, name);
    if (spell == nullptr) return TMemoriseRefusal::NotInBook;
    const TMemoriseRefusal refusal = CanTake(day, book, *spell);
    if (refusal == TMemoriseRefusal::None) Append(day, *spell);
    return refusal;
}

std::size_t EntryOfLevel(const TMemorisedDay& day, int level, int at) {
    int seen = 0;
    for (std::size_t i = 0; i < day.size(); ++i) {
        if (day[i].Level != level) continue;
        if (seen == at) return i;
        ++seen;
    }
    // Also reached for a negative At. Forget and ToggleCast ignore this index, so the result can
    // go to them unchecked.
    return day.size();
}

void Forget(TMemorisedDay& day, std::size_t index) {
    if (index < day.size()) day.erase(day.begin() + static_cast<std::ptrdiff_t>(index));
}

void ToggleCast(TMemorisedDay& day, std::size_t index) {
    if (index < day.size()) day[index].Cast = !day[index].Cast;
}

void Rest(TMemorisedDay& day) {
    for (TMemorisedEntry& entry : day) entry.Cast = false;
}

void ClearDay(TMemorisedDay& day) { day.clear(); }

int MemoriseRandom(TMemorisedDay& day, const TSpellList& book) {
    int added = 0;
    std::vector<const TSpell*> candidates;
    for (int level = kMinSpellLevel; level <= kMaxSpellLevel; ++level) {
        const int places = PlacesPerDay(book.CasterLevel, book.Specialty, level);
        // Counted once per level: each pass appends one entry of this level, so Taken stays in
        // step with the day. A level already over its places is skipped.
        for (int taken = CountLevel(day, level).Memorised; taken < places; ++taken) {
            // Rebuilt for each place, since the last draw may have used up what other schools may
            // take. A drawn spell stays eligible and can be drawn again.
            candidates.clear();
            for (const TSpell& spell : book.SpellsOfLevel(level))
                if (CanTake(day, book, spell) == TMemoriseRefusal::None)
                    candidates.push_back(&spell);
            // With no candidate the day stays unchanged, so further passes at this level would
            // find none either; it also keeps 0 from reaching RandomBelow.
            if (candidates.empty()) break;
            const auto drawn = RandomBelow(static_cast<std::uint32_t>(candidates.size()));
            Append(day, *candidates[drawn]);
            ++added;
        }
    }
    return added;
}

void DropSpell(TMemorisedDay& day, int level, std::string_view name) {
    // Removes every copy of the spell, cast or ready, since one spell may fill several places.
    std::erase_if(day, [&](const TMemorisedEntry& entry) {
        return entry.Level == level && CompareSpellNames(entry.Name, name) == 0;
    });
}

void DropSpellsNotInBook(TMemorisedDay& day, const TSpellList& book) {
    std::erase_if(day, [&](const TMemorisedEntry& entry) {
        return FindBookSpell(book, entry.Level, entry.Name) == nullptr;
    });
}
