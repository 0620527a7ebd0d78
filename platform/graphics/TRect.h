#pragma once
// A half-open rectangle: it covers the pixels Left <= x < Right and
// Top <= y < Bottom, so Right - Left is its width. Painting, hit-testing and
// layout all use this form; QRect (whose right() is inclusive) appears only
// at the boundary with Qt, through ToQRect and FromQRect.
#include "platform/graphics/TPoint.h"

#include <QRect>
#include <algorithm>

struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    constexpr TRect() = default;
    constexpr TRect(int left, int top, int right, int bottom)
        : Left(left), Top(top), Right(right), Bottom(bottom) {}
    constexpr TRect(TPoint topLeft, TPoint bottomRight)
        : Left(topLeft.X), Top(topLeft.Y), Right(bottomRight.X), Bottom(bottomRight.Y) {}

    constexpr int Width() const { return Right - Left; }
    constexpr int Height() const { return Bottom - Top; }
    // True when the rectangle covers no pixel (also for negative sizes).
    constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    constexpr TPoint TopLeft() const { return TPoint(Left, Top); }
    constexpr TPoint BottomRight() const { return TPoint(Right, Bottom); }

    constexpr bool Contains(TPoint p) const
    {
        return p.X >= Left && p.X < Right && p.Y >= Top && p.Y < Bottom;
    }
    constexpr void Offset(int dx, int dy)
    {
        Left += dx;
        Right += dx;
        Top += dy;
        Bottom += dy;
    }
    // Grows by dx on the left and right and dy on the top and bottom;
    // negative values shrink.
    constexpr void Inflate(int dx, int dy)
    {
        Left -= dx;
        Right += dx;
        Top -= dy;
        Bottom += dy;
    }
    constexpr TRect Inflated(int dx, int dy) const
    {
        TRect r = *this;
        r.Inflate(dx, dy);
        return r;
    }
    // The common part; an empty TRect() when the two do not meet.
    constexpr TRect Intersected(const TRect& o) const
    {
        const TRect r(std::max(Left, o.Left), std::max(Top, o.Top), std::min(Right, o.Right),
                      std::min(Bottom, o.Bottom));
        return r.IsEmpty() ? TRect() : r;
    }
    constexpr bool Intersects(const TRect& o) const { return !Intersected(o).IsEmpty(); }

    constexpr bool operator==(const TRect&) const = default;

    // An empty TRect gives an empty QRect of the same origin.
    QRect ToQRect() const { return QRect(Left, Top, std::max(0, Width()), std::max(0, Height())); }
    static TRect FromQRect(const QRect& r) { return TRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height()); }
};

constexpr TRect Rect(int Left, int Top, int Right, int Bottom) { return TRect(Left, Top, Right, Bottom); }
constexpr TRect Bounds(int Left, int Top, int Width, int Height)
{
    return TRect(Left, Top, Left + Width, Top + Height);
}

// The classic free-function forms, for code that reads better with them.
constexpr void InflateRect(TRect& R, int dx, int dy) { R.Inflate(dx, dy); }
constexpr void OffsetRect(TRect& R, int dx, int dy) { R.Offset(dx, dy); }
constexpr bool PtInRect(const TRect& R, TPoint P) { return R.Contains(P); }
// Dst := the common part of A and B; returns whether they meet.
constexpr bool IntersectRect(TRect& Dst, const TRect& A, const TRect& B)
{
    Dst = A.Intersected(B);
    return !Dst.IsEmpty();
}
