#include "tv/term/cell_style.h"

namespace {

// Light grey on black, the plain text colour, is left to the terminal's own
// colours so that it reads on light and dark themes alike.
constexpr std::uint8_t kPlainAttr = 0x07;

}  // namespace

TColorMode ChooseColorMode(bool hasColors, int colors, int colorPairs) {
    if (!hasColors || colors < 8) return TColorMode::Mono;
    if (colors >= 16 && colorPairs > 16 * 8) return TColorMode::Sixteen;
    if (colorPairs >= 8 * 8) return TColorMode::Eight;
    return TColorMode::Mono;
}

int ColorCount(TColorMode mode) {
    switch (mode) {
        case TColorMode::Sixteen:
            return 16;
        case TColorMode::Eight:
            return 8;
        case TColorMode::Mono:
            return 0;
    }
    return 0;
}

TCellStyle StyleFor(std::uint8_t attr, TColorMode mode) {
    const int fg = attr & 0x0F;
    const int bg = (attr >> 4) & 0x07;  // the blink bit is ignored
    TCellStyle style;
    switch (mode) {
        case TColorMode::Sixteen:
            style.Pair = (attr & 0x7F) == kPlainAttr ? 0 : static_cast<short>(1 + bg * 16 + fg);
            break;
        case TColorMode::Eight: {
            // 64 combinations in pairs 1..63 plus pair 0 for the plain colour,
            // so terminals with only 64 pairs get them all.
            const int index = bg * 8 + (fg & 7);
            style.Pair = index == kPlainAttr
                             ? 0
                             : static_cast<short>(index < kPlainAttr ? index + 1 : index);
            style.Bold = fg >= 8;
            break;
        }
        case TColorMode::Mono:
            // Whatever stands out by colour must stand out without it: a
            // coloured background (selection, menus, buttons) is reversed.
            style.Reverse = bg != 0;
            style.Bold = fg >= 8;
            style.Underline = bg == 0 && (fg & 7) == 1;
            break;
    }
    return style;
}

short CursesColor(int color) {
    const int base = (color & 1) << 2 | (color & 2) | (color & 4) >> 2;
    return static_cast<short>(base + (color & 8));
}
