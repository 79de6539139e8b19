#include "tv/base/text_cells.h"

#include "text/utf8.h"
#include "tv/base/text.h"

namespace {

// Cells of the character of `len` bytes at `pos`. A single byte is always
// one glyph of one cell, so only a longer sequence needs decoding.
int CellsOf(std::string_view text, std::size_t pos, std::size_t len) {
    return len == 1 ? 1 : DisplayWidth(text.substr(pos, len));
}

}  // namespace

int CharLength(std::string_view text, std::size_t pos) {
    if (pos >= text.size()) return 1;
    // DisplayChars shows unsafe code points byte by byte; then each byte is
    // a character of its own.
    const TUtf8Char ch = DecodeUtf8(text, pos);
    return ch.Valid && IsSafeDisplayChar(ch.Cp) ? ch.Length : 1;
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
