#pragma once
// Case folding of bytes for names that sort and match without regard to
// case: ASCII letters only, so that the order is the same in every locale
// and bytes from 0x80 up (UTF-8 or not) stay as they are.

#include <cstddef>
#include <string_view>

// a-z as A-Z, every other byte as it is.
constexpr unsigned char FoldAsciiUpper(unsigned char byte) {
    return byte >= 'a' && byte <= 'z' ? static_cast<unsigned char>(byte - ('a' - 'A')) : byte;
}

// Whether `part` stands anywhere in `text`, letters compared without regard
// to case as FoldAsciiUpper folds them. An empty part stands everywhere.
constexpr bool ContainsFolded(std::string_view text, std::string_view part) {
    if (part.size() > text.size()) return false;
    for (std::size_t at = 0; at + part.size() <= text.size(); ++at) {
        std::size_t i = 0;
        while (i < part.size() && FoldAsciiUpper(static_cast<unsigned char>(text[at + i])) ==
                                      FoldAsciiUpper(static_cast<unsigned char>(part[i])))
            ++i;
        if (i == part.size()) return true;
    }
    return false;
}
