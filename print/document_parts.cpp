/*
 * Builds the short plain texts about the caster and each spell that the document writers share,
 * and gives them an empty list to loop over when a book has no memorised spells.
 */
#include "print/document_parts.h"

#include "rules/wizard_kind.h"

namespace {

// U+00B7, the middle dot between the caster's values.
constexpr const char* kSeparator = " \xC2\xB7 ";

}  // namespace

const std::vector<TMemorisedEntry>& TDocumentBook::MemorisedEntries() const {
    // Static because a reference is returned, which must outlive the call.
    static const std::vector<TMemorisedEntry> kNone;
    return Memorised == nullptr ? kNone : *Memorised;
}

std::string DocumentTitle(TBookKind kind) {
    return kind == TBookKind::Book ? "Wizard's Spell Book" : "Wizard's Scroll";
}

std::string CasterSummary(const TSpellList& list, TBookKind kind) {
    std::string summary = "Level " + std::to_string(list.CasterLevel);
    // One side of the first + must be a std::string, since two character pointers cannot be added.
    // A scroll goes straight from the level to the specialty.
    if (kind == TBookKind::Book)
        summary += kSeparator + std::string("Intelligence ") + std::to_string(list.Intelligence);
    const std::string& specialty = SpecialtyName(static_cast<TSpecialty>(list.Specialty));
    if (!specialty.empty()) summary += kSeparator + specialty;
    return summary;
}

std::string ReferenceText(const TSpell& spell) {
    return std::string(1, spell.BookCode) + " " + std::to_string(spell.Page);
}

bool IsCommonSpell(const TSpell& spell) { return spell.Common == 'C' || spell.Common == 'c'; }
