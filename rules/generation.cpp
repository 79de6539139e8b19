#include "rules/generation.h"

#include <array>
#include <cstdint>
#include <vector>

#include "rules/draw.h"
#include "rules/schools.h"
#include "rules/tables.h"
#include "rules/wizard_kind.h"

namespace {

bool IsCommon(const TSpell& spell) { return spell.Common == 'C' || spell.Common == 'c'; }

// Only the Generalist takes every school as its own; a value outside the
// table, no specialist either, takes none.
bool IsGeneralist(int specialty) { return specialty == static_cast<int>(TSpecialty::Generalist); }

// Where a spell may go for a specialty, remembered per school text and
// level: a list read from a file keeps one copy of each school text for
// all its spells, so a master list of 200,000 spells has its few schools
// scanned once each. Texts do not change during the walk, so the address
// of a text is as good a key as its bytes.
class TSchoolVerdicts {
public:
    enum class TVerdict : std::uint8_t { Opposed, Own, Other };

    explicit TSchoolVerdicts(int specialty) : specialty_(specialty) {}

    TVerdict Of(const TSpell& spell) {
        const char* const school = spell.School.c_str();
        const auto hash = (reinterpret_cast<std::uintptr_t>(school) >> 2 ^
                           static_cast<std::uintptr_t>(spell.Level) * 97) %
                          slots_.size();
        TSlot& slot = slots_[hash];
        if (slot.School != school || slot.Level != spell.Level)
            slot = {school, spell.Level, Judge(spell)};
        return slot.Verdict;
    }

private:
    TVerdict Judge(const TSpell& spell) const {
        if (IsOpposedSchool(spell, specialty_)) return TVerdict::Opposed;
        if (IsGeneralist(specialty_) || IsOwnSchool(spell, specialty_)) return TVerdict::Own;
        return TVerdict::Other;
    }

    struct TSlot {
        const char* School = nullptr;
        std::int16_t Level = 0;
        TVerdict Verdict = TVerdict::Other;
    };
    int specialty_;
    std::array<TSlot, 256> slots_{};
};

// Refers the master list's spells that the wizard may receive to the two
// candidate lists, without copying them: gathered in one walk, in list
// order, and each list made at once.
void SortCandidates(TSpellList& masterList, int specialty, int spellChoice, TSpellList& own,
                    TSpellList& other) {
    std::vector<PSpell> ownSpells;
    std::vector<PSpell> otherSpells;
    // Most spells go to one of the two: a generalist's all to its own.
    (IsGeneralist(specialty) ? ownSpells : otherSpells)
        .reserve(static_cast<std::size_t>(masterList.Count));
    TSchoolVerdicts verdicts(specialty);
    masterList.ForEachSpell([&](PSpell spell) {
        if (spellChoice != 0 && !IsCommon(*spell)) return;
        switch (verdicts.Of(*spell)) {
            case TSchoolVerdicts::TVerdict::Opposed:
                return;
            case TSchoolVerdicts::TVerdict::Own:
                ownSpells.push_back(spell);
                return;
            case TSchoolVerdicts::TVerdict::Other:
                otherSpells.push_back(spell);
                return;
        }
    });
    own.ReferInOrder(ownSpells);
    other.ReferInOrder(otherSpells);
}

// The first phase gives a level castable now its minimum; the second fills a
// level castable at any lower caster level up to the maximum.
void FillLevel(TSpellList& book, TSpellList& candidates, int level, int min, int max) {
    if (PerDay(book.CasterLevel, level) > 0 && !DrawUpTo(book, candidates, level, min)) return;
    for (int lower = kMinCasterLevel; lower < book.CasterLevel; ++lower) {
        if (PerDay(lower, level) > 0 && !DrawUpTo(book, candidates, level, max)) return;
    }
}

}  // namespace

void FillBook(TSpellList& book, TSpellList& candidates) {
    if (!IsIntelligenceInRange(book.Intelligence) || !IsCasterLevelInRange(book.CasterLevel))
        return;
    const TIntelligenceLimit& limits = IntelligenceLimits[book.Intelligence];
    for (int level = kMinSpellLevel; level <= kMaxSpellLevel; ++level)
        FillLevel(book, candidates, level, limits.MinPerLevel, limits.MaxPerLevel);
}

std::unique_ptr<TSpellList> BuildBook(std::int16_t casterLevel, std::int16_t intelligence,
                                      std::int16_t specialty, std::int16_t spellChoice,
                                      TSpellList* masterList) {
    if (masterList == nullptr) return nullptr;
    auto book = std::make_unique<TSpellList>(casterLevel, intelligence, specialty);
    if (!IsSpecialist(specialty) && spellChoice == 0) {
        FillBook(*book, *masterList);
        return book;
    }
    // Shared: they refer to the master list's spells and never dispose of them.
    TSpellList own;
    own.MarkShared();
    TSpellList other;
    other.MarkShared();
    SortCandidates(*masterList, specialty, spellChoice, own, other);
    FillBook(*book, own);
    FillBook(*book, other);
    return book;
}

void FillScroll(TSpellList& scroll, TSpellList& book, const TScrollCounts& wanted) {
    for (int level = kMinSpellLevel; level <= kMaxSpellLevel; ++level)
        DrawUpTo(scroll, book, level, wanted.Counts[level - kMinSpellLevel]);
}
