/*
 * Does the cell arithmetic for placing and clipping views. The changing operations work in place
 * and return the object itself, so calls can be chained, and a caller that needs the old value
 * must copy it first. Nothing puts corners in order: a rectangle may end up inverted, and Empty is
 * the test for that.
 */
#pragma once
// Points and rectangles in character cells. A rectangle holds its top-left
// corner `a` and the corner just past its bottom-right `b`.

#include <algorithm>

struct TPoint {
    int x = 0;
    int y = 0;

    TPoint() = default;
    TPoint(int ax, int ay) : x(ax), y(ay) {}
    TPoint& operator+=(const TPoint& p) {
        x += p.x;
        y += p.y;
        return *this;
    }
    TPoint& operator-=(const TPoint& p) {
        x -= p.x;
        y -= p.y;
        return *this;
    }
    friend TPoint operator+(TPoint a, const TPoint& b) { return a += b; }
    friend TPoint operator-(TPoint a, const TPoint& b) { return a -= b; }
    friend bool operator==(const TPoint& a, const TPoint& b) { return a.x == b.x && a.y == b.y; }
    friend bool operator!=(const TPoint& a, const TPoint& b) { return !(a == b); }
};

struct TRect {
    TPoint a;
    TPoint b;

    TRect() = default;
    TRect(int ax, int ay, int bx, int by) : a(ax, ay), b(bx, by) {}
    TRect(TPoint p1, TPoint p2) : a(p1), b(p2) {}

    TRect& Move(int dx, int dy) {
        a.x += dx;
        a.y += dy;
        b.x += dx;
        b.y += dy;
        return *this;
    }
    // Moves every side outward, so the width changes by twice dx: (2, 2)-(5, 4) grown by (1, 1) is
    // (1, 1)-(6, 5). Negative amounts shrink and can invert the rectangle.
    TRect& Grow(int dx, int dy) {
        a.x -= dx;
        a.y -= dy;
        b.x += dx;
        b.y += dy;
        return *this;
    }
    // Shrinks this rectangle to the part it shares with r.
    TRect& Intersect(const TRect& r) {
        // Without a shared part the corners cross: columns 0 to 3 and 5 to 8 give a.x = 5 and b.x
        // = 3, so Empty is true and Width is -2.
        a.x = std::max(a.x, r.a.x);
        a.y = std::max(a.y, r.a.y);
        b.x = std::min(b.x, r.b.x);
        b.y = std::min(b.y, r.b.y);
        return *this;
    }
    // Grows this rectangle to cover r as well.
    TRect& Union(const TRect& r) {
        // An empty r is not skipped; a default one still pulls the result out to (0, 0).
        a.x = std::min(a.x, r.a.x);
        a.y = std::min(a.y, r.a.y);
        b.x = std::max(b.x, r.b.x);
        b.y = std::max(b.y, r.b.y);
        return *this;
    }
    bool Contains(const TPoint& p) const {
        return p.x >= a.x && p.x < b.x && p.y >= a.y && p.y < b.y;
    }
    bool Empty() const { return a.x >= b.x || a.y >= b.y; }
    int Width() const { return b.x - a.x; }
    int Height() const { return b.y - a.y; }
    friend bool operator==(const TRect& r, const TRect& s) { return r.a == s.a && r.b == s.b; }
    friend bool operator!=(const TRect& r, const TRect& s) { return !(r == s); }
};
