#include "rules/validity.h"

#include "rules/schools.h"
#include "rules/tables.h"

bool IsValidForBook(const TSpell& Spell, const TSpellList& Book) {
    if (PerDay(Book.CasterLevel, Spell.Level) == 0) return false;
    return !IsOpposedSchool(Spell, Book.Specialty);
}

void ValidateBook(TSpellList& Book) {
    Book.First();
    while (Book.CurrentSpell() != nullptr) {
        if (IsValidForBook(*Book.CurrentSpell(), Book)) {
            Book.Next();
            continue;
        }
        // RemoveCurrent steps back to the predecessor, except when the first
        // spell went: then the cursor already stands on the follower, which
        // must be examined without a Next step.
        const bool WasFirst = Book.Cursor == Book.Head->Next;
        Book.RemoveCurrent();
        if (!WasFirst) Book.Next();
    }
}
