#include "rules/generation.h"

#include <array>
#include <cstdint>
#include <vector>

#include "rules/draw.h"
#include "rules/schools.h"
#include "rules/specialty.h"
#include "rules/tables.h"

namespace {

bool IsCommon(const TSpell& Spell) { return Spell.Common == 'C' || Spell.Common == 'c'; }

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

    explicit TSchoolVerdicts(int Specialty) : Specialty_(Specialty) {}

    TVerdict Of(const TSpell& Spell) {
        const char* const School = Spell.School.c_str();
        const auto Hash = (reinterpret_cast<std::uintptr_t>(School) >> 2 ^
                           static_cast<std::uintptr_t>(Spell.Level) * 97) %
                          Slots_.size();
        TSlot& Slot = Slots_[Hash];
        if (Slot.School != School || Slot.Level != Spell.Level)
            Slot = {School, Spell.Level, Judge(Spell)};
        return Slot.Verdict;
    }

private:
    TVerdict Judge(const TSpell& Spell) const {
        if (IsOpposedSchool(Spell, Specialty_)) return TVerdict::Opposed;
        if (IsGeneralist(Specialty_) || IsOwnSchool(Spell, Specialty_)) return TVerdict::Own;
        return TVerdict::Other;
    }

    struct TSlot {
        const char* School = nullptr;
        std::int16_t Level = 0;
        TVerdict Verdict = TVerdict::Other;
    };
    int Specialty_;
    std::array<TSlot, 256> Slots_{};
};

// Refers the master list's spells that the wizard may receive to the two
// candidate lists, without copying them: gathered in one walk, in list
// order, and each list made at once.
void SortCandidates(TSpellList& MasterList, int Specialty, int SpellChoice, TSpellList& Own,
                    TSpellList& Other) {
    std::vector<PSpell> OwnSpells;
    std::vector<PSpell> OtherSpells;
    // Most spells go to one of the two: a generalist's all to its own.
    (IsGeneralist(Specialty) ? OwnSpells : OtherSpells)
        .reserve(static_cast<std::size_t>(MasterList.Count));
    TSchoolVerdicts Verdicts(Specialty);
    MasterList.ForEachSpell([&](PSpell Spell) {
        if (SpellChoice != 0 && !IsCommon(*Spell)) return;
        switch (Verdicts.Of(*Spell)) {
            case TSchoolVerdicts::TVerdict::Opposed:
                return;
            case TSchoolVerdicts::TVerdict::Own:
                OwnSpells.push_back(Spell);
                return;
            case TSchoolVerdicts::TVerdict::Other:
                OtherSpells.push_back(Spell);
                return;
        }
    });
    Own.ReferInOrder(OwnSpells);
    Other.ReferInOrder(OtherSpells);
}

// The first phase gives a level castable now its minimum; the second fills a
// level castable at any lower caster level up to the maximum.
void FillLevel(TSpellList& Book, TSpellList& Candidates, int Level, int Min, int Max) {
    if (PerDay(Book.CasterLevel, Level) > 0 && !DrawUpTo(Book, Candidates, Level, Min)) return;
    for (int Lower = MinCasterLevel; Lower < Book.CasterLevel; ++Lower) {
        if (PerDay(Lower, Level) > 0 && !DrawUpTo(Book, Candidates, Level, Max)) return;
    }
}

}  // namespace

void FillBook(TSpellList& Book, TSpellList& Candidates) {
    if (!IsIntelligenceInRange(Book.Intelligence) || !IsCasterLevelInRange(Book.CasterLevel))
        return;
    const TIntelligenceLimit& Limits = IntelligenceLimits[Book.Intelligence];
    for (int Level = MinSpellLevel; Level <= MaxSpellLevel; ++Level)
        FillLevel(Book, Candidates, Level, Limits.MinPerLevel, Limits.MaxPerLevel);
}

std::unique_ptr<TSpellList> BuildBook(std::int16_t CasterLevel, std::int16_t Intelligence,
                                      std::int16_t Specialty, std::int16_t SpellChoice,
                                      TSpellList* MasterList) {
    if (MasterList == nullptr) return nullptr;
    auto Book = std::make_unique<TSpellList>(CasterLevel, Intelligence, Specialty);
    if (!IsSpecialist(Specialty) && SpellChoice == 0) {
        FillBook(*Book, *MasterList);
        return Book;
    }
    // Shared: they refer to the master list's spells and never dispose of them.
    TSpellList Own;
    Own.MarkShared();
    TSpellList Other;
    Other.MarkShared();
    SortCandidates(*MasterList, Specialty, SpellChoice, Own, Other);
    FillBook(*Book, Own);
    FillBook(*Book, Other);
    return Book;
}

void FillScroll(TSpellList& Scroll, TSpellList& Book, const TScrollCounts& Wanted) {
    for (int Level = MinSpellLevel; Level <= MaxSpellLevel; ++Level)
        DrawUpTo(Scroll, Book, Level, Wanted.Counts[Level - MinSpellLevel]);
}
