#pragma once
// A line of cells that a view fills before writing it to the screen with
// WriteLine or WriteBuf.

#include <cstdint>
#include <string_view>
#include <vector>

#include "tv/term/terminal.h"

// Two attributes: the low byte for normal text, the high byte for text
// between '~' marks in MoveCStr.
using TAttrPair = std::uint16_t;

class TDrawBuffer {
public:
    static constexpr int kMaxWidth = 1024;

    TDrawBuffer();

    // Puts `count` copies of `ch` from `indent`; ch 0 keeps the characters and
    // only sets attributes, attr 0 keeps the attributes.
    void MoveChar(int indent, char32_t ch, std::uint8_t attr, int count);
    // Puts the bytes of `text` as display characters (see text.h): valid
    // UTF-8 as its characters, any other byte as its code-page-437 glyph.
    // Returns the number of cells used.
    int MoveStr(int indent, std::string_view text, std::uint8_t attr);
    // As MoveStr, but at most `maxCells` cells (a wide character that would
    // be cut in half becomes a space).
    int MoveStr(int indent, std::string_view text, std::uint8_t attr, int maxCells);
    // As MoveStr, but '~' toggles between the low and the high attribute.
    int MoveCStr(int indent, std::string_view text, TAttrPair attrs);
    void MoveBuf(int indent, const TScreenCell* cells, int count);
    void PutAttribute(int indent, std::uint8_t attr);
    void PutChar(int indent, char32_t ch);

    TScreenCell* Data() { return cells_.data(); }
    const TScreenCell* Data() const { return cells_.data(); }
    const TScreenCell& operator[](int i) const { return cells_[static_cast<std::size_t>(i)]; }

private:
    std::vector<TScreenCell> cells_;
};
