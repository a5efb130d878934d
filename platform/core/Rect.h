#pragma once
// Points and rectangles of the drawing code. A rectangle's right and bottom edges are
// exclusive: (0, 0, 10, 10) covers 10 x 10 pixels. Qt's own types differ (QRect::right() is
// inclusive); platform/gui/QtRect.h is the one place that converts.
#include <cstdint>

struct TPoint {
    int X = 0;
    int Y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    bool Contains(int x, int y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
    TPoint TopLeft() const { return {Left, Top}; }

    void Offset(int dx, int dy) {
        Left += dx;
        Right += dx;
        Top += dy;
        Bottom += dy;
    }
    // Positive values shrink the rectangle on every side.
    TRect Inset(int left, int top, int right, int bottom) const {
        return {Left + left, Top + top, Right - right, Bottom - bottom};
    }
    TRect Inset(int d) const { return Inset(d, d, d, d); }

    friend bool operator==(const TRect&, const TRect&) = default;
};

inline TRect RectOf(int left, int top, int width, int height) {
    return {left, top, left + width, top + height};
}
