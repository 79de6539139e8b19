#pragma once
// How a colour attribute of the framework (foreground in the low nibble,
// background in the high nibble) is shown by a terminal with 16, 8 or no
// colours. Pure: the ncurses terminal turns the result into curses calls.

#include <cstdint>

enum class TColorMode {
    Mono,     // no colours: normal, reverse, bold and underline only
    Eight,    // 8 colours; bright foregrounds shown bold
    Sixteen,  // 16 foreground colours
};

TColorMode ChooseColorMode(bool hasColors, int colors, int colorPairs);
// Colours() of the terminal: 0, 8 or 16.
int ColorCount(TColorMode mode);

struct TCellStyle {
    short Pair = 0;  // colour pair; 0 is the terminal's own colours
    bool Bold = false;
    bool Reverse = false;
    bool Underline = false;
};

TCellStyle StyleFor(std::uint8_t attr, TColorMode mode);

// The curses colour number of a framework colour 0..15 (the framework counts
// blue as 1 and red as 4, curses the other way round).
short CursesColor(int color);

// Every colour pair a mode uses, with its foreground and background framework
// colours; `visit(pair, fg, bg)` is called once per pair.
template <typename Visit>
void ForEachColorPair(TColorMode mode, Visit visit) {
    if (mode == TColorMode::Mono) return;
    const int fgCount = mode == TColorMode::Sixteen ? 16 : 8;
    for (int bg = 0; bg < 8; ++bg)
        for (int fg = 0; fg < fgCount; ++fg) {
            const short pair = StyleFor(static_cast<std::uint8_t>(bg << 4 | fg), mode).Pair;
            if (pair != 0) visit(pair, fg, bg);
        }
}
