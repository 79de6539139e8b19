#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "spells/spell.h"

// A number field: leading blanks, an optional sign, then decimal digits or
// "$" and hexadecimal digits, and nothing else. Anything else, and a value
// outside the 16-bit signed range, reads as 0.
std::int16_t ReadNumber(std::string_view Text);

// The six values of a spell as a line gives them.
struct TSpellFields {
    std::int16_t Level = 0;
    std::string Name;
    char BookCode = ' ';
    std::int16_t Page = 0;
    char Common = ' ';
    std::string School;
};

// Reads one line of a spell file into Fields (whose strings are reused).
// False when the line gives no name greater than a single blank or no level
// from 1 to 9. The texts come as a spell keeps them (see TSpell).
bool ReadSpellLine(std::string_view Line, TSpellFields& Fields);

// The spell one line describes, or nil when it describes none.
std::unique_ptr<TSpell> SpellFromLine(std::string_view Line);

// The line (with its CR LF) that describes Spell in a spell file. Quote
// characters inside the text fields are doubled, as the reader expects.
std::string SpellLine(const TSpell& Spell);
