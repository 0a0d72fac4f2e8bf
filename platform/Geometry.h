// Points, sizes and rectangles in pixels; a rectangle excludes its right and bottom edges.
#pragma once

#include <algorithm>

struct TPoint {
    int x = 0, y = 0;
    constexpr TPoint() = default;
    constexpr TPoint(int x, int y) : x(x), y(y) {}
    constexpr TPoint operator+(TPoint o) const { return {x + o.x, y + o.y}; }
    constexpr TPoint operator-(TPoint o) const { return {x - o.x, y - o.y}; }
    constexpr bool operator==(const TPoint&) const = default;
};

struct TSize {
    int cx = 0, cy = 0;
    constexpr TSize() = default;
    constexpr TSize(int cx, int cy) : cx(cx), cy(cy) {}
    constexpr bool operator==(const TSize&) const = default;
};

// Edges are half open: left 10 and right 30 give a width of 20 and contain x from 10 to 29, so
// neighbours sharing an edge do not overlap. Nothing puts the edges in order, so Width and Height
// can be negative; IsEmpty covers that case too.
struct TRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    constexpr TRect() = default;
    constexpr TRect(int l, int t, int r, int b) : left(l), top(t), right(r), bottom(b) {}
    constexpr TRect(TPoint p, TSize s) : left(p.x), top(p.y), right(p.x + s.cx), bottom(p.y + s.cy) {}
    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr TSize Size() const { return {Width(), Height()}; }
    constexpr TPoint TopLeft() const { return {left, top}; }
    constexpr bool IsEmpty() const { return right <= left || bottom <= top; }
    constexpr bool Contains(TPoint p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    constexpr TRect Offset(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    constexpr TRect Intersect(const TRect& o) const {
        TRect r{std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom)};
        // Rectangles that are apart would yield crossed edges, such as left 20 and right 10. They
        // become the zero rectangle instead, so empty results compare equal.
        return r.IsEmpty() ? TRect{} : r;
    }
    constexpr TRect Union(const TRect& o) const {
        // An empty side is skipped so that its position does not stretch the result: a default
        // rectangle joined with {50, 50, 60, 60} gives the latter, not {0, 0, 60, 60}.
        if (IsEmpty()) return o;
        if (o.IsEmpty()) return *this;
        return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right), std::max(bottom, o.bottom)};
    }
    constexpr bool operator==(const TRect&) const = default;
};
