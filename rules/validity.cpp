#include "rules/validity.h"

#include "rules/schools.h"
#include "rules/tables.h"

bool IsValidForBook(const TSpell& spell, const TSpellList& book) {
    if (PerDay(book.CasterLevel, spell.Level) == 0) return false;
    return !IsOpposedSchool(spell, book.Specialty);
}

std::vector<std::string> ValidateBook(TSpellList& book) {
    return ValidateBook(book, [](const TSpell&) {});
}

std::vector<std::string> ValidateBook(TSpellList& book,
                                      const std::function<void(const TSpell&)>& beforeRemove) {
    std::vector<std::string> removed;
    book.First();
    while (book.CurrentSpell() != nullptr) {
        if (IsValidForBook(*book.CurrentSpell(), book)) {
            book.Next();
            continue;
        }
        // RemoveCurrent steps back to the predecessor, except when the first
        // spell went: then the cursor already stands on the follower, which
        // must be examined without a Next step.
        const bool wasFirst = book.Cursor == book.Head->Next;
        removed.push_back(book.CurrentSpell()->Name);
        beforeRemove(*book.CurrentSpell());
        book.RemoveCurrent();
        if (!wasFirst) book.Next();
    }
    return removed;
}
