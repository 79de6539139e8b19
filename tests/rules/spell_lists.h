// Small builders for the spell lists the rules and report tests work on.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "spells/spell_list.h"

// Brace lists fill these in order, and only Level and Name are required. The order differs from
// the TSpell constructor's, which takes book code and page before common and school.
struct TSpellFields {
    int Level;
    std::string Name;
    std::string School = "";
    char Common = ' ';
    char BookCode = 'P';
    int Page = 1;
};

inline void AddSpell(TSpellList& List, const TSpellFields& Fields) {
    auto Spell = std::make_unique<TSpell>(static_cast<std::int16_t>(Fields.Level), Fields.Name,
                                          Fields.BookCode, static_cast<std::int16_t>(Fields.Page),
                                          Fields.Common, Fields.School);
    // Ownership passes to the list. Nothing here checks that the spell was accepted, so a test
    // that depends on it must look at Count.
    List.InsertSpell(std::move(Spell));
}

inline void AddSpells(TSpellList& List, std::initializer_list<TSpellFields> FieldList) {
    for (const TSpellFields& Fields : FieldList) AddSpell(List, Fields);
}

// Count spells of Level named Prefix 1, Prefix 2, ...
inline void AddNumbered(TSpellList& List, int Level, int Count, const std::string& Prefix,
                        const std::string& School = "", char Common = ' ') {
    for (int I = 1; I <= Count; ++I)
        AddSpell(List, {Level, Prefix + " " + std::to_string(I), School, Common});
}

inline std::unique_ptr<TSpellList> MakeList(std::initializer_list<TSpellFields> FieldList,
                                            int CasterLevel = 0, int Intelligence = 0,
                                            int Specialty = 0) {
    auto List = std::make_unique<TSpellList>(static_cast<std::int16_t>(CasterLevel),
                                             static_cast<std::int16_t>(Intelligence),
                                             static_cast<std::int16_t>(Specialty));
    AddSpells(*List, FieldList);
    return List;
}

// Walks the list with the list's own cursor, so List cannot be const and a position set earlier is
// lost; call First again before reading a current spell.
inline std::vector<std::string> Names(TSpellList& List) {
    std::vector<std::string> Result;
    for (List.First(); List.CurrentSpell() != nullptr; List.Next())
        Result.push_back(List.CurrentName());
    return Result;
}

// Slot 0 is skipped, so index 0 of the result is spell level 1.
inline std::vector<int> LevelCounts(const TSpellList& List) {
    return std::vector<int>(List.LevelCount.begin() + 1, List.LevelCount.end());
}
