// The wizard rules the program carries as constant data.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "rules/specialty.h"
#include "spells/spell_list.h"  // MinSpellLevel, MaxSpellLevel

// Indexed by TSpecialty (the index order is written there); read it through
// SpecialtyName.
extern const std::array<std::string, SpecialtyCount> SpecialtyNames;

inline constexpr int MinIntelligence = 9;
inline constexpr int MaxIntelligence = 21;
inline constexpr int MinCasterLevel = 1;
inline constexpr int MaxCasterLevel = 29;

struct TIntelligenceLimit {
    std::uint8_t MinPerLevel;
    std::uint8_t MaxPerLevel;
};

// Indexed directly by intelligence 9 to 21; callers keep the index in range.
struct TIntelligenceTable {
    std::array<TIntelligenceLimit, MaxIntelligence - MinIntelligence + 1> Rows;

    const TIntelligenceLimit& operator[](int Intelligence) const {
        return Rows[static_cast<std::size_t>(Intelligence - MinIntelligence)];
    }
};
extern const TIntelligenceTable IntelligenceLimits;

// Indexed directly as SpellsPerDay[CasterLevel][Level], caster level 1 to 29
// and spell level 1 to 9; callers keep both indices in range.
struct TSpellsPerDayTable {
    using TRow = std::array<std::uint8_t, MaxSpellLevel>;

    class TRowView {
    public:
        explicit TRowView(const TRow& row) : Row(row) {}
        std::uint8_t operator[](int Level) const {
            return Row[static_cast<std::size_t>(Level - MinSpellLevel)];
        }

    private:
        const TRow& Row;
    };

    std::array<TRow, MaxCasterLevel - MinCasterLevel + 1> Rows;

    TRowView operator[](int CasterLevel) const {
        return TRowView(Rows[static_cast<std::size_t>(CasterLevel - MinCasterLevel)]);
    }
};
extern const TSpellsPerDayTable SpellsPerDay;

bool IsCasterLevelInRange(int CasterLevel);
bool IsIntelligenceInRange(int Intelligence);
bool IsSpellLevelInRange(int Level);

// The table entry, or 0 (not castable) outside the table, so that a list that
// belongs to no wizard (caster level 0) never reads past it.
int PerDay(int CasterLevel, int Level);
