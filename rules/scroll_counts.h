// Data record of the Scroll Parameters dialog: the wanted number of spells
// for spell levels 1 to 9 (Counts[0] is level 1).
#pragma once

#include <cstdint>

struct TScrollCounts {
    std::int16_t Counts[9];
};
