#include "rules/generation.h"

#include <array>
#include <cstdint>
#include <memory>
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

// The master list's spells that one kind of wizard may receive, by level:
// those of its own schools and the others. Worked out in one walk at the
// first book of that kind and kept with the master list until it changes,
// so that every book after it only draws.
struct TCandidates final : TListDerived {
    TLevelSpells Own;
    TLevelSpells Other;
};

TCandidates GatherCandidates(TSpellList& masterList, int specialty, int spellChoice) {
    TCandidates candidates;
    // Most spells go to one of the two: a generalist's all to its own.
    TLevelSpells& most = IsGeneralist(specialty) ? candidates.Own : candidates.Other;
    for (int level = kMinSpellLevel; level <= kMaxSpellLevel; ++level)
        most[static_cast<std::size_t>(level)].reserve(
            static_cast<std::size_t>(masterList.LevelCount[level]));
    TSchoolVerdicts verdicts(specialty);
    masterList.ForEachSpell([&](PSpell spell) {
        if (spellChoice != 0 && !IsCommon(*spell)) return;
        const auto level = static_cast<std::size_t>(spell->Level);
        switch (verdicts.Of(*spell)) {
            case TSchoolVerdicts::TVerdict::Opposed:
                return;
            case TSchoolVerdicts::TVerdict::Own:
                candidates.Own[level].push_back(spell);
                return;
            case TSchoolVerdicts::TVerdict::Other:
                candidates.Other[level].push_back(spell);
                return;
        }
    });
    for (TLevelSpells* each : {&candidates.Own, &candidates.Other})
        for (std::vector<PSpell>& spells : *each) spells.shrink_to_fit();
    return candidates;
}

// One key for each kind of wizard that keeps its candidates: its specialty
// and whether it takes common spells only.
const std::array<std::array<char, 2>, kSpecialtyCount> kCandidateKinds{};

// The candidates kept for the kind, gathered first when there are none;
// a specialty outside the table gathers into Scratch, kept nowhere.
const TCandidates& CandidatesOf(TSpellList& masterList, int specialty, int spellChoice,
                                TCandidates& scratch) {
    if (specialty < 0 || specialty >= kSpecialtyCount) {
        scratch = GatherCandidates(masterList, specialty, spellChoice);
        return scratch;
    }
    const void* const kind =
        &kCandidateKinds[static_cast<std::size_t>(specialty)][spellChoice != 0 ? 1 : 0];
    if (const TListDerived* kept = masterList.Derived(kind))
        return static_cast<const TCandidates&>(*kept);
    return static_cast<const TCandidates&>(masterList.KeepDerived(
        kind, std::make_unique<TCandidates>(GatherCandidates(masterList, specialty, spellChoice))));
}

// The first phase gives a level castable now its minimum; the second fills a
// level castable at any lower caster level up to the maximum.
template <typename TSource>
void FillLevel(TSpellList& book, TSource& candidates, int level, int min, int max) {
    if (PerDay(book.CasterLevel, level) > 0 && !DrawUpTo(book, candidates, level, min)) return;
    for (int lower = kMinCasterLevel; lower < book.CasterLevel; ++lower) {
        if (PerDay(lower, level) > 0 && !DrawUpTo(book, candidates, level, max)) return;
    }
}

template <typename TSource>
void FillBookFrom(TSpellList& book, TSource& candidates) {
    if (!IsIntelligenceInRange(book.Intelligence) || !IsCasterLevelInRange(book.CasterLevel))
        return;
    const TIntelligenceLimit& limits = IntelligenceLimits[book.Intelligence];
    for (int level = kMinSpellLevel; level <= kMaxSpellLevel; ++level)
        FillLevel(book, candidates, level, limits.MinPerLevel, limits.MaxPerLevel);
}

}  // namespace

void FillBook(TSpellList& book, TSpellList& candidates) { FillBookFrom(book, candidates); }

std::unique_ptr<TSpellList> BuildBook(std::int16_t casterLevel, std::int16_t intelligence,
                                      std::int16_t specialty, std::int16_t spellChoice,
                                      TSpellList* masterList) {
    if (masterList == nullptr) return nullptr;
    auto book = std::make_unique<TSpellList>(casterLevel, intelligence, specialty);
    if (!IsSpecialist(specialty) && spellChoice == 0) {
        FillBook(*book, *masterList);
        return book;
    }
    TCandidates scratch;
    const TCandidates& candidates = CandidatesOf(*masterList, specialty, spellChoice, scratch);
    FillBookFrom(*book, candidates.Own);
    FillBookFrom(*book, candidates.Other);
    return book;
}

void FillScroll(TSpellList& scroll, TSpellList& book, const TScrollCounts& wanted) {
    for (int level = kMinSpellLevel; level <= kMaxSpellLevel; ++level)
        DrawUpTo(scroll, book, level, wanted.Counts[level - kMinSpellLevel]);
}
