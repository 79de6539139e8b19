#pragma once
// Cutting UTF-8 text to a byte limit without splitting a character.

#include <string>

#include "text/utf8.h"

inline std::string CutWholeChars(std::string text, int maxBytes) {
    if (maxBytes < 0 || static_cast<int>(text.size()) <= maxBytes) return text;
    std::size_t cut = static_cast<std::size_t>(maxBytes);
    while (cut > 0 && IsUtf8Continuation(static_cast<unsigned char>(text[cut]))) --cut;
    text.resize(cut);
    return text;
}
