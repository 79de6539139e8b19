// A line of cells. Every character put here is made safe to show: text goes
// through DisplayChars, single characters through SafeDisplayChar.

#include "tv/core/drawbuf.h"

#include <algorithm>

#include "tv/base/text.h"

// The line has its full length from the start and is not resized, so the methods only have to
// check positions against kMaxWidth.
TDrawBuffer::TDrawBuffer() : cells_(kMaxWidth) {}

void TDrawBuffer::MoveChar(int indent, char32_t ch, std::uint8_t attr, int count) {
    // Cells left of the buffer are cut off, not shifted: indent -2 with count 5 fills cells 0 to
    // 2.
    int from = std::max(indent, 0);
    int to = std::min(indent + std::max(count, 0), kMaxWidth);
    // 0 must bypass SafeDisplayChar, as it means "keep the character" here.
    char32_t safe = ch == 0 ? 0 : SafeDisplayChar(ch);
    for (int i = from; i < to; ++i) {
        TScreenCell& c = cells_[static_cast<std::size_t>(i)];
        if (safe != 0) c.Ch = safe;
        if (attr != 0) c.Attr = attr;
    }
}

int TDrawBuffer::MoveStr(int indent, std::string_view text, std::uint8_t attr) {
    return MoveStr(indent, text, attr, kMaxWidth);
}

int TDrawBuffer::MoveStr(int indent, std::string_view text, std::uint8_t attr, int maxCells) {
    std::vector<char32_t> chars = DisplayChars(text);
    int limit = std::min(kMaxWidth, indent + std::max(maxCells, 0));
    int pos = indent;
    for (std::size_t i = 0; i < chars.size() && pos < limit; ++i, ++pos) {
        char32_t ch = chars[i];
        // DisplayChars follows a wide character with a 0 for its second cell.
        bool wide = ch != 0 && i + 1 < chars.size() && chars[i + 1] == 0;
        // With maxCells 3, two wide characters become the first one, its 0 and a space.
        if (wide && pos + 1 >= limit) ch = U' ';  // half a wide character does not fit
        // Characters left of the buffer still advance pos and count in the result.
        if (pos < 0) continue;
        TScreenCell& c = cells_[static_cast<std::size_t>(pos)];
        c.Ch = ch;
        if (attr != 0) c.Attr = attr;
    }
    return std::max(pos - indent, 0);
}

int TDrawBuffer::MoveCStr(int indent, std::string_view text, TAttrPair attrs) {
    auto low = static_cast<std::uint8_t>(attrs & 0xFF);
    auto high = static_cast<std::uint8_t>(attrs >> 8);
    bool highlighted = false;
    int pos = indent;
    std::size_t start = 0;
    // The <= allows for empty text and a closing '~', which leave an empty last piece. "~F~ile" is
    // put as an empty low piece, "F" in high and "ile" in low, and returns 4, as the marks take no
    // cells.
    while (start <= text.size()) {
        std::size_t tilde = text.find('~', start);
        std::size_t end = tilde == std::string_view::npos ? text.size() : tilde;
        pos += MoveStr(pos, text.substr(start, end - start), highlighted ? high : low);
        if (tilde == std::string_view::npos) break;
        highlighted = !highlighted;
        start = tilde + 1;
    }
    return pos - indent;
}

void TDrawBuffer::MoveBuf(int indent, const TScreenCell* cells, int count) {
    for (int i = 0; i < count; ++i) {
        int pos = indent + i;
        if (pos < 0 || pos >= kMaxWidth) continue;
        TScreenCell c = cells[i];
        // 0 is kept because it marks the second half of a wide character. Unlike MoveChar, the
        // attribute is copied even when it is 0.
        if (c.Ch != 0) c.Ch = SafeDisplayChar(c.Ch);
        cells_[static_cast<std::size_t>(pos)] = c;
    }
}

void TDrawBuffer::PutAttribute(int indent, std::uint8_t attr) {
    if (indent >= 0 && indent < kMaxWidth) cells_[static_cast<std::size_t>(indent)].Attr = attr;
}

void TDrawBuffer::PutChar(int indent, char32_t ch) {
    // Changes the character only; the cell keeps its attribute.
    if (indent >= 0 && indent < kMaxWidth)
        cells_[static_cast<std::size_t>(indent)].Ch = SafeDisplayChar(ch);
}
