#pragma once
// Cutting UTF-8 text to a byte limit without splitting a character.

#include <string>

inline std::string CutWholeChars(std::string text, int maxBytes) {
    if (maxBytes < 0 || static_cast<int>(text.size()) <= maxBytes) return text;
    std::size_t cut = static_cast<std::size_t>(maxBytes);
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    text.resize(cut);
    return text;
}
