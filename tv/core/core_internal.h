#pragma once
// Helpers shared by the framework core's own files; not for other parts.

#include "tv/base/geometry.h"

class TView;
class TGroup;

namespace tvcore {

// The rectangle of a view in screen coordinates.
TRect GlobalBounds(const TView* view);
// The rectangle a view covers together with its shadow, in its owner's
// coordinates.
TRect BoundsWithShadow(const TView* view);
// Redraws the part `area` (the group's own coordinates) of a group: what
// lies under a view that moved, disappeared or appeared.
void DrawArea(TGroup* group, const TRect& area);
// Whether part of a screen rectangle lies inside the current redraw.
bool InDrawLimit(const TRect& globalRect);
// Clamps v into [lo, hi]; lo wins when the range is empty.
inline int Clamp(int v, int lo, int hi) { return v > hi ? (hi < lo ? lo : hi) : (v < lo ? lo : v); }

}  // namespace tvcore
