#include "rules/schools.h"

#include <cstdint>

namespace {

// Opposed at every level, whatever the spell says its level is.
constexpr std::int16_t kAnyLevel = INT16_MIN;

}  // namespace

bool IsSpecialist(int specialty) {
    return specialty > static_cast<int>(TSpecialty::Generalist) && specialty < kSpecialtyCount;
}

const std::array<TSpecialtySchool, kSpecialtyCount> SpecialtySchools = {{
    {{}, 0, {}},                                                                 // Generalist
    {{{{"nec", kAnyLevel}, {"i/e", kAnyLevel}, {"abj", kAnyLevel}}}, 3, "ill"},  // Illusionist
    {{{{"e/c", kAnyLevel}, {"c/s", kAnyLevel}}}, 2, "i/e"},                      // Invoker
    {{{{"c/s", kAnyLevel}}}, 1, "div"},                                          // Diviner
    {{{{"div", 5}, {"i/e", kAnyLevel}}}, 2, "c/s"},                              // Conjurer
    {{{{"ill", kAnyLevel}, {"e/c", kAnyLevel}}}, 2, "nec"},                      // Necromancer
    {{{{"alt", kAnyLevel}, {"ill", kAnyLevel}}}, 2, "abj"},                      // Abjurer
    {{{{"nec", kAnyLevel}, {"i/e", kAnyLevel}}}, 2, "e/c"},                      // Enchanter
    {{{{"nec", kAnyLevel}, {"abj", kAnyLevel}}}, 2, "alt"},                      // Transmuter
}};

bool SchoolContains(const TSpell& spell, std::string_view abbreviation) {
    // School texts and abbreviations are a few bytes long: a plain scan of
    // the zero-terminated text beats measuring it first. The zero byte
    // matches no byte of an abbreviation, so no match runs past the end.
    const char* const school = spell.School.c_str();
    const std::size_t length = abbreviation.size();
    if (length == 0) return true;
    for (const char* at = school; *at != '\0'; ++at) {
        std::size_t matched = 0;
        while (matched < length && at[matched] == abbreviation[matched]) ++matched;
        if (matched == length) return true;
    }
    return false;
}

bool IsOpposedSchool(const TSpell& spell, int specialty) {
    if (!IsSpecialist(specialty)) return false;
    const TSpecialtySchool& schools = SpecialtySchools[static_cast<std::size_t>(specialty)];
    for (int i = 0; i < schools.OpposedCount; ++i) {
        const TOpposedSchool& opposed = schools.Opposed[static_cast<std::size_t>(i)];
        if (spell.Level >= opposed.FromLevel && SchoolContains(spell, opposed.Abbreviation))
            return true;
    }
    return false;
}

bool IsOwnSchool(const TSpell& spell, int specialty) {
    if (!IsSpecialist(specialty)) return false;
    return SchoolContains(spell, SpecialtySchools[static_cast<std::size_t>(specialty)].Own);
}
