// Names that try to take over a terminal, and what the screen must show for
// each instead: every byte that is no printable UTF-8 as its CP437 glyph.
// The pty test (pty_safety_test.py) carries the same table.
#pragma once

#include <string>
#include <vector>

struct THostileName {
    const char* Label;
    std::string Payload;  // the bytes in the name
    std::string Shown;    // UTF-8 of what the screen shows for them
};

inline const std::vector<THostileName>& HostileNames() {
    static const std::vector<THostileName> kNames = {
        {"OSC 0 title", "\x1b]0;Owned\x07", "\u2190]0;Owned\u2022"},
        {"erase screen", "\x1b[2J", "\u2190[2J"},
        {"OSC 52 clipboard", "\x1b]52;c;ZWNob3c\x07", "\u2190]52;c;ZWNob3c\u2022"},
        {"cursor report", "\x1b[6n", "\u2190[6n"},
        {"lone C1 CSI",
         "\x9b"
         "6n",
         "\u00a2"
         "6n"},
        {"DEL", "x\x7fy", "x\u2302y"},
        {"invalid UTF-8", "\xff\xc3(", "\u00a0\u251c("},
        {"C1 as UTF-8",
         "\xc2\x9b"
         "5i",
         "\u252c\u00a2"
         "5i"},
    };
    return kNames;
}
