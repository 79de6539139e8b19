// The clipped write: a view's cells reach the screen buffer only where the
// view can be seen. Each owner clips it, every visible view in front of it
// (or in front of one of its owners) hides it, and the shadows of those
// views darken what they fall on.

#include <algorithm>
#include <climits>
#include <vector>

#include "tv/core/core_internal.h"
#include "tv/core/group.h"
#include "tv/core/screen_root.h"

namespace {

// While a group redraws part of itself, writes outside that part are
// dropped (screen coordinates).
TRect gDrawLimit(INT_MIN / 4, INT_MIN / 4, INT_MAX / 4, INT_MAX / 4);

struct WriteTarget {
    TPoint Origin;               // the view's top-left cell on the screen
    TRect Clip;                  // screen cells the owners leave open
    std::vector<TRect> Covers;   // views in front
    std::vector<TRect> Shadows;  // their shadows
};

void AddShadow(std::vector<TRect>& shadows, const TRect& r) {
    TPoint s = TView::ShadowSize;
    if (s.x <= 0 && s.y <= 0) return;
    shadows.emplace_back(r.b.x, r.a.y + s.y, r.b.x + s.x, r.b.y + s.y);
    shadows.emplace_back(r.a.x + s.x, r.b.y, r.b.x, r.b.y + s.y);
}

// Collects what limits the view's writes; false when nothing can show.
bool FindTarget(const TView* view, WriteTarget& t) {
    if (ScreenRoot == nullptr) return false;
    t.Origin = view->MakeGlobal(TPoint(0, 0));
    t.Clip = TRect(t.Origin, t.Origin + view->Size);
    for (const TView* v = view; v->Owner != nullptr; v = v->Owner) {
        if ((v->State & sfVisible) == 0) return false;
        const TGroup* owner = v->Owner;
        TPoint og = owner->MakeGlobal(TPoint(0, 0));
        t.Clip.Intersect(TRect(og, og + owner->Size));
        for (int i = owner->IndexOf(v) + 1; i < owner->SubviewCount(); ++i) {
            const TView* front = owner->SubviewAt(i);
            if ((front->State & sfVisible) == 0) continue;
            TRect r = front->GetBounds();
            r.Move(og.x, og.y);
            t.Covers.push_back(r);
            if ((front->State & sfShadow) != 0) AddShadow(t.Shadows, r);
        }
        if (v->Owner->Owner == nullptr && v->Owner != ScreenRoot) return false;
    }
    if (view->Owner == nullptr && view != ScreenRoot) return false;
    if ((ScreenRoot->State & sfVisible) == 0) return false;
    TPoint screen = ScreenRoot->ScreenSize();
    t.Clip.Intersect(TRect(0, 0, screen.x, screen.y));
    t.Clip.Intersect(gDrawLimit);
    return !t.Clip.Empty();
}

bool AnyContains(const std::vector<TRect>& rects, TPoint p) {
    for (const TRect& r : rects)
        if (r.Contains(p)) return true;
    return false;
}

// Writes `w` cells to row `y` (view coordinates) from column `x`.
void WriteRow(const WriteTarget& t, int x, int y, int w, const TScreenCell* cells) {
    TScreenCell* screen = ScreenRoot->ScreenBuffer();
    int width = ScreenRoot->ScreenSize().x;
    TPoint g(t.Origin.x + x, t.Origin.y + y);
    if (g.y < t.Clip.a.y || g.y >= t.Clip.b.y) return;
    for (int i = 0; i < w; ++i, ++g.x) {
        if (g.x < t.Clip.a.x || g.x >= t.Clip.b.x || AnyContains(t.Covers, g)) continue;
        TScreenCell c = cells[i];
        if (AnyContains(t.Shadows, g)) c.Attr = TView::ShadowAttr;
        screen[g.y * width + g.x] = c;
    }
}

}  // namespace

namespace tvcore {

TRect GlobalBounds(const TView* view) {
    TPoint g = view->MakeGlobal(TPoint(0, 0));
    return TRect(g, g + view->Size);
}

TRect BoundsWithShadow(const TView* view) {
    TRect r = view->GetBounds();
    if ((view->State & sfShadow) != 0) {
        r.b.x += TView::ShadowSize.x;
        r.b.y += TView::ShadowSize.y;
    }
    return r;
}

void DrawArea(TGroup* group, const TRect& area) {
    if (group == nullptr || ScreenRoot == nullptr) return;
    TRect limit = area;
    TPoint g = group->MakeGlobal(TPoint(0, 0));
    limit.Move(g.x, g.y);
    TRect saved = gDrawLimit;
    gDrawLimit.Intersect(limit);
    if (!gDrawLimit.Empty()) group->DrawView();
    gDrawLimit = saved;
}

bool InDrawLimit(const TRect& globalRect) {
    TRect r = globalRect;
    r.Intersect(gDrawLimit);
    return !r.Empty();
}

}  // namespace tvcore

bool TView::CellVisible(TPoint global) const {
    WriteTarget t;
    return FindTarget(this, t) && t.Clip.Contains(global) && !AnyContains(t.Covers, global);
}

void TView::WriteBuf(int x, int y, int w, int h, const TDrawBuffer& buf) {
    if (w <= 0 || h <= 0) return;
    WriteTarget t;
    if (!FindTarget(this, t)) return;
    for (int row = 0; row < h; ++row) {
        int start = row * w;
        if (start + w > TDrawBuffer::kMaxWidth) break;
        WriteRow(t, x, y + row, w, buf.Data() + start);
    }
}

void TView::WriteLine(int x, int y, int w, int h, const TDrawBuffer& buf) {
    if (w <= 0 || h <= 0) return;
    WriteTarget t;
    if (!FindTarget(this, t)) return;
    w = std::min(w, TDrawBuffer::kMaxWidth);
    for (int row = 0; row < h; ++row) WriteRow(t, x, y + row, w, buf.Data());
}

void TView::WriteChar(int x, int y, char32_t ch, std::uint8_t color, int count) {
    if (count <= 0) return;
    TDrawBuffer b;
    b.MoveChar(0, ch, MapColor(color), count);
    WriteLine(x, y, count, 1, b);
}

void TView::WriteStr(int x, int y, std::string_view text, std::uint8_t color) {
    TDrawBuffer b;
    int n = b.MoveStr(0, text, MapColor(color));
    WriteLine(x, y, n, 1, b);
}
