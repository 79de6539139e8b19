/*
 * Compares two frames row by row and lists the changed cells as half-open runs, top to bottom and
 * left to right.
 */
#include "tv/term/screen_diff.h"

namespace {

bool HasWideHalf(const TScreenCell* row, int width) {
    for (int x = 0; x < width; ++x)
        if (row[x].Ch == 0) return true;
    return false;
}

}  // namespace

std::vector<TDirtyRun> DirtyRuns(const std::vector<TScreenCell>& shown,
                                 const std::vector<TScreenCell>& next, TPoint size) {
    std::vector<TDirtyRun> runs;
    const bool known = shown.size() == next.size();
    for (int y = 0; y < size.y; ++y) {
        const TScreenCell* now = next.data() + static_cast<std::size_t>(y) * size.x;
        if (!known) {
            runs.push_back({y, 0, size.x});
            continue;
        }
        const TScreenCell* was = shown.data() + static_cast<std::size_t>(y) * size.x;
        int x = 0;
        while (x < size.x && was[x] == now[x]) ++x;
        if (x == size.x) continue;
        // The old row counts too, since a wide character may just have been overwritten.
        if (HasWideHalf(was, size.x) || HasWideHalf(now, size.x)) {
            runs.push_back({y, 0, size.x});
            continue;
        }
        // x enters on a changed cell, so no run is empty. Changes in cells 2, 3 and 6 give {y, 2,
        // 4} and {y, 6, 7}.
        while (x < size.x) {
            const int start = x;
            while (x < size.x && was[x] != now[x]) ++x;
            runs.push_back({y, start, x});
            while (x < size.x && was[x] == now[x]) ++x;
        }
    }
    return runs;
}
