// A seeded random stream of what a user can do: keys weighted toward the
// program's own (F3 to F6, Ins, Del, Enter, Esc, Tab, arrows, Alt+letters,
// letters and digits), clicks, double clicks, drags and wheel turns anywhere
// on the screen, presses whose release is lost, stops and resumes, and
// resizes from 1x1 to 300x100. One seed gives the same stream on every
// machine.
#pragma once

#include <cstdint>
#include <random>
#include <string>

#include "tv/term/memory_terminal.h"

class TMonkeyEvents {
public:
    explicit TMonkeyEvents(std::uint32_t seed) : rng_(seed) {}

    // Appends the steps of one user action to the script; `screen` is the
    // terminal's size now. Returns a short description for the failure log.
    std::string Next(TMemoryTerminal& term, TPoint screen);
    // The size of the next resize, used for the first screen too.
    TPoint ScreenSize();

private:
    int Below(int n) { return static_cast<int>(rng_() % static_cast<std::uint32_t>(n)); }
    bool Chance(int percent) { return Below(100) < percent; }
    std::string Key(TMemoryTerminal& term);
    std::string Mouse(TMemoryTerminal& term, TPoint screen);
    TPoint Anywhere(TPoint screen);

    std::mt19937 rng_;  // raw draws only: distributions differ between libraries
};
