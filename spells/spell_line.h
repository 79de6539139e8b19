#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "spells/spell.h"

// A number field: leading blanks, an optional sign, then decimal digits or
// "$" and hexadecimal digits, and nothing else. Anything else, and a value
// outside the 16-bit signed range, reads as 0.
std::int16_t ReadNumber(std::string_view text);

// The six values of a spell as a line gives them, the texts viewed in the
// line or in the reader's own scratch space.
struct TSpellFieldViews {
    std::int16_t Level = 0;
    std::string_view Name;
    char BookCode = ' ';
    std::int16_t Page = 0;
    char Common = ' ';
    std::string_view School;
};

// Reads lines of a spell file with one pass over each, cutting the fields
// where they lie; only a field with doubled quotes is put together apart.
class TSpellLineReader {
public:
    // False when the line gives no name greater than a single blank or no
    // level from 1 to 9. The views last until the next call and come as a
    // spell keeps its texts (see TSpell).
    bool Read(std::string_view line, TSpellFieldViews& fields);

private:
    std::string scratch_;
    std::string nameScratch_;
    std::string schoolScratch_;
};

// The spell one line describes, or nil when it describes none.
std::unique_ptr<TSpell> SpellFromLine(std::string_view line);

// The line (with its CR LF) that describes Spell in a spell file. Quote
// characters inside the text fields are doubled, as the reader expects.
std::string SpellLine(const TSpell& spell);
