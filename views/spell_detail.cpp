/*
 * Builds the line of text about one spell, alone or judged against a book. Each part after the
 * name brings its own leading comma, so parts can be left out freely. The verdict itself comes
 * from IsValidForBook; RefusalOf merely looks for the words to explain a no.
 */
#include "views/spell_detail.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "rules/rule_reasons.h"
#include "rules/tables.h"
#include "rules/validity.h"

namespace {

// What the list's columns have no room for, after the name.
std::string Particulars(const TSpell& spell) {
    std::string text;
    if (!spell.School.empty()) text += ", " + std::string(spell.School.view());
    text += ", book " + std::string(1, spell.BookCode) + " page " + std::to_string(spell.Page);
    if (spell.Common == 'C' || spell.Common == 'c') text += ", common";
    return text;
}

// Why the rules refuse the spell, briefly; empty when they allow it.
std::string RefusalOf(const TSpell& spell, const TSpellList& book) {
    // The level is tested first, so a spell that is both too high and of an opposed school is
    // reported by its level alone.
    if (PerDay(book.CasterLevel, spell.Level) == 0) {
        const std::optional<int> first = FirstCasterLevelFor(spell.Level);
        return first ? "caster level " + std::to_string(*first) + " needed"
                     : "castable at no caster level";
    }
    const std::vector<std::string_view> opposed = OpposedSchoolsOf(spell, book.Specialty);
    if (opposed.empty()) return {};
    std::string schools;
    for (const std::string_view school : opposed)
        schools += (schools.empty() ? "" : " ") + std::string(school);
    return (opposed.size() == 1 ? "opposed school " : "opposed schools ") + schools;
}

}  // namespace

std::string SpellDetail(const TSpell& spell) {
    return std::string(spell.Name.view()) + Particulars(spell);
}

std::string SpellDetailForBook(const TSpell& spell, const TSpellList& book) {
    // The verdicts before the particulars: on a narrow line they matter more.
    std::string text(spell.Name.view());
    if (BookHolds(book, spell)) text += ", in the book";
    if (IsValidForBook(spell, book)) {
        text += ", allowed";
    } else {
        // The reason is empty when neither the level nor a school explains the refusal; the
        // brackets are then left out with it.
        const std::string refusal = RefusalOf(spell, book);
        text += ", not allowed" + (refusal.empty() ? "" : " (" + refusal + ")");
    }
    return text + Particulars(spell);
}

// Spells of other levels are not looked at, and the first match ends the scan.
bool BookHolds(const TSpellList& book, const TSpell& spell) {
    const TSpellRange level = book.SpellsOfLevel(spell.Level);
    return std::any_of(level.begin(), level.end(),
                       [&](const TSpell& held) { return CompareSpells(&held, &spell) == 0; });
}
