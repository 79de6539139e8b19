#pragma once

#include <cstdint>
#include <string>

#include "spells/object.h"

// One spell of a spell list. The texts are kept as the record has always kept
// them: zero-terminated and at most 255 characters, so the constructor stops
// each text at its first zero byte and after 255 bytes.
class TSpell : public TObject {
public:
    TSpell(std::int16_t Level, std::string Name, char BookCode, std::int16_t Page, char Common,
           std::string School);

    std::int16_t Level;
    std::string Name;
    char BookCode;
    std::int16_t Page;
    char Common;  // 'C' or 'c' marks a common spell
    std::string School;
};

using PSpell = TSpell*;

// The longest text a spell field or a file line holds.
inline constexpr std::size_t MaxTextLength = 255;
