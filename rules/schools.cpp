#include "rules/schools.h"

#include <cstdint>

namespace {

// Opposed at every level, whatever the spell says its level is.
constexpr std::int16_t AnyLevel = INT16_MIN;

}  // namespace

bool IsSpecialist(int Specialty) {
    return Specialty > static_cast<int>(TSpecialty::Generalist) && Specialty < SpecialtyCount;
}

const std::array<TSpecialtySchool, SpecialtyCount> SpecialtySchools = {{
    {{}, 0, {}},                                                              // Generalist
    {{{{"nec", AnyLevel}, {"i/e", AnyLevel}, {"abj", AnyLevel}}}, 3, "ill"},  // Illusionist
    {{{{"e/c", AnyLevel}, {"c/s", AnyLevel}}}, 2, "i/e"},                     // Invoker
    {{{{"c/s", AnyLevel}}}, 1, "div"},                                        // Diviner
    {{{{"div", 5}, {"i/e", AnyLevel}}}, 2, "c/s"},                            // Conjurer
    {{{{"ill", AnyLevel}, {"e/c", AnyLevel}}}, 2, "nec"},                     // Necromancer
    {{{{"alt", AnyLevel}, {"ill", AnyLevel}}}, 2, "abj"},                     // Abjurer
    {{{{"nec", AnyLevel}, {"i/e", AnyLevel}}}, 2, "e/c"},                     // Enchanter
    {{{{"nec", AnyLevel}, {"abj", AnyLevel}}}, 2, "alt"},                     // Transmuter
}};

bool SchoolContains(const TSpell& Spell, std::string_view Abbreviation) {
    // School texts and abbreviations are a few bytes long: a plain scan of
    // the zero-terminated text beats measuring it first. The zero byte
    // matches no byte of an abbreviation, so no match runs past the end.
    const char* const School = Spell.School.c_str();
    const std::size_t Length = Abbreviation.size();
    if (Length == 0) return true;
    for (const char* At = School; *At != '\0'; ++At) {
        std::size_t Matched = 0;
        while (Matched < Length && At[Matched] == Abbreviation[Matched]) ++Matched;
        if (Matched == Length) return true;
    }
    return false;
}

bool IsOpposedSchool(const TSpell& Spell, int Specialty) {
    if (!IsSpecialist(Specialty)) return false;
    const TSpecialtySchool& Schools = SpecialtySchools[static_cast<std::size_t>(Specialty)];
    for (int I = 0; I < Schools.OpposedCount; ++I) {
        const TOpposedSchool& Opposed = Schools.Opposed[static_cast<std::size_t>(I)];
        if (Spell.Level >= Opposed.FromLevel && SchoolContains(Spell, Opposed.Abbreviation))
            return true;
    }
    return false;
}

bool IsOwnSchool(const TSpell& Spell, int Specialty) {
    if (!IsSpecialist(Specialty)) return false;
    return SchoolContains(Spell, SpecialtySchools[static_cast<std::size_t>(Specialty)].Own);
}
