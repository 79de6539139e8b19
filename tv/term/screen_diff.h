#pragma once
// Which cells of a new frame must be sent: those that differ from what the
// terminal shows. A row that holds a wide character (old or new) is sent
// whole, so a wide character and its right half never get out of step.

#include <vector>

#include "tv/base/geometry.h"
#include "tv/term/terminal.h"

struct TDirtyRun {
    int y = 0;
    int X0 = 0;  // first cell
    int X1 = 0;  // just past the last cell

    friend bool operator==(const TDirtyRun&, const TDirtyRun&) = default;
};

// `shown` empty (or of another size) means nothing is known: every row is sent.
std::vector<TDirtyRun> DirtyRuns(const std::vector<TScreenCell>& shown,
                                 const std::vector<TScreenCell>& next, TPoint size);
