// The wizard rules the program carries as constant data.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "rules/wizard_kind.h"
#include "spells/spell_list.h"  // MinSpellLevel, MaxSpellLevel

// Indexed by TSpecialty (the index order is written there); read it through
// SpecialtyName.
extern const std::array<std::string, kSpecialtyCount> SpecialtyNames;

inline constexpr int kMinIntelligence = 9;
inline constexpr int kMaxIntelligence = 21;
inline constexpr int kMinCasterLevel = 1;
inline constexpr int kMaxCasterLevel = 29;

struct TIntelligenceLimit {
    std::uint8_t MinPerLevel;
    std::uint8_t MaxPerLevel;
};

// Indexed directly by intelligence 9 to 21; callers keep the index in range.
struct TIntelligenceTable {
    std::array<TIntelligenceLimit, kMaxIntelligence - kMinIntelligence + 1> Rows;

    const TIntelligenceLimit& operator[](int intelligence) const {
        return Rows[static_cast<std::size_t>(intelligence - kMinIntelligence)];
    }
};
extern const TIntelligenceTable IntelligenceLimits;

// Indexed directly as SpellsPerDay[CasterLevel][Level], caster level 1 to 29
// and spell level 1 to 9; callers keep both indices in range.
struct TSpellsPerDayTable {
    using TRow = std::array<std::uint8_t, kMaxSpellLevel>;

    class TRowView {
    public:
        explicit TRowView(const TRow& row) : row_(row) {}
        std::uint8_t operator[](int level) const {
            return row_[static_cast<std::size_t>(level - kMinSpellLevel)];
        }

    private:
        const TRow& row_;
    };

    std::array<TRow, kMaxCasterLevel - kMinCasterLevel + 1> Rows;

    TRowView operator[](int casterLevel) const {
        return TRowView(Rows[static_cast<std::size_t>(casterLevel - kMinCasterLevel)]);
    }
};
extern const TSpellsPerDayTable SpellsPerDay;

bool IsCasterLevelInRange(int casterLevel);
bool IsIntelligenceInRange(int intelligence);
bool IsSpellLevelInRange(int level);

// The table entry, or 0 (not castable) outside the table, so that a list that
// belongs to no wizard (caster level 0) never reads past it.
int PerDay(int casterLevel, int level);
