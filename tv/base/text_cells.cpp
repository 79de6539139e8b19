#include "tv/base/text_cells.h"

#include "tv/base/text.h"

namespace {

int SequenceLength(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 1;
}

// Cells of the character of `len` bytes at `pos`. A single byte is always
// one glyph of one cell, so only a longer sequence needs decoding.
int CellsOf(std::string_view text, std::size_t pos, std::size_t len) {
    return len == 1 ? 1 : DisplayWidth(text.substr(pos, len));
}

}  // namespace

int CharLength(std::string_view text, std::size_t pos) {
    if (pos >= text.size()) return 1;
    const int len = SequenceLength(static_cast<unsigned char>(text[pos]));
    if (len == 1 || pos + static_cast<std::size_t>(len) > text.size()) return 1;
    for (int k = 1; k < len; ++k)
        if ((static_cast<unsigned char>(text[pos + static_cast<std::size_t>(k)]) & 0xC0) != 0x80)
            return 1;
    // DisplayChars shows unsafe code points byte by byte; then each byte is
    // a character of its own.
    int shown = 0;
    for (char32_t ch : DisplayChars(text.substr(pos, static_cast<std::size_t>(len))))
        if (ch != 0) ++shown;
    return shown == 1 ? len : 1;
}

std::string_view FitCells(std::string_view text, int cells) {
    std::size_t pos = 0;
    int used = 0;
    while (pos < text.size()) {
        const auto len = static_cast<std::size_t>(CharLength(text, pos));
        const int width = CellsOf(text, pos, len);
        if (used + width > cells) break;
        used += width;
        pos += len;
    }
    return text.substr(0, pos);
}

std::string_view SkipCells(std::string_view text, int cells) {
    std::size_t pos = 0;
    int skipped = 0;
    while (pos < text.size() && skipped < cells) {
        const auto len = static_cast<std::size_t>(CharLength(text, pos));
        skipped += CellsOf(text, pos, len);
        pos += len;
    }
    return text.substr(pos);
}
