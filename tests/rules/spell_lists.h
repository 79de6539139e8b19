// Small builders for the spell lists the rules and report tests work on.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "spells/spell_list.h"

// Tests fill this by position, so the order of the members matters; the defaults let a case give
// just level and name.
struct TSpellFields {
    int Level;
    std::string Name;
    std::string School = "";
    char Common = ' ';
    char BookCode = 'P';
    int Page = 1;
};

// Make takes book code and page before common and school, unlike the order in TSpellFields. Level
// and page are narrowed to 16 bits.
inline void AddSpell(TSpellList& list, const TSpellFields& fields) {
    auto spell = TSpell::Make(static_cast<std::int16_t>(fields.Level), fields.Name, fields.BookCode,
                              static_cast<std::int16_t>(fields.Page), fields.Common, fields.School);
    list.InsertSpell(std::move(spell));
}

inline void AddSpells(TSpellList& list, std::initializer_list<TSpellFields> fieldList) {
    for (const TSpellFields& fields : fieldList) AddSpell(list, fields);
}

// Count spells of Level named Prefix 1, Prefix 2, ...
inline void AddNumbered(TSpellList& list, int level, int count, const std::string& prefix,
                        const std::string& school = "", char common = ' ') {
    for (int i = 1; i <= count; ++i)
        AddSpell(list, {level, prefix + " " + std::to_string(i), school, common});
}

// The default caster level 0 suits lists that are only filled or drawn from; the validity rules
// let such a list cast nothing.
inline std::unique_ptr<TSpellList> MakeList(std::initializer_list<TSpellFields> fieldList,
                                            int casterLevel = 0, int intelligence = 0,
                                            int specialty = 0) {
    auto list = std::make_unique<TSpellList>(static_cast<std::int16_t>(casterLevel),
                                             static_cast<std::int16_t>(intelligence),
                                             static_cast<std::int16_t>(specialty));
    AddSpells(*list, fieldList);
    return list;
}

// Walks with the list's own cursor, hence the non-const reference: a caller's position is lost,
// and the cursor ends past the last spell.
inline std::vector<std::string> Names(TSpellList& list) {
    std::vector<std::string> result;
    for (list.First(); list.CurrentSpell() != nullptr; list.Next())
        result.push_back(list.CurrentName());
    return result;
}

// LevelCount is indexed by spell level, so entry 0 is skipped and result[0] holds level 1.
inline std::vector<int> LevelCounts(const TSpellList& list) {
    return std::vector<int>(list.LevelCount.begin() + 1, list.LevelCount.end());
}
