// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// Points, sizes and rectangles in 16-bit client pixels. A rectangle covers
// left <= x < right and top <= y < bottom.

struct TSize {
    std::int16_t cx = 0;
    std::int16_t cy = 0;

    constexpr TSize() = default;
    // The int arguments are narrowed without a range check, so a value outside -32768 to 32767
    // wraps: a width of 40000 is stored as -25536.
    constexpr TSize(int width, int height) : cx(static_cast<std::int16_t>(width)), cy(static_cast<std::int16_t>(height)) {}
    friend constexpr bool operator==(TSize, TSize) = default;
};

struct TPoint {
    std::int16_t x = 0;
    std::int16_t y = 0;

    constexpr TPoint() = default;
    constexpr TPoint(int px, int py) : x(static_cast<std::int16_t>(px)), y(static_cast<std::int16_t>(py)) {}
    // The sum is formed in int and only narrowed by the constructor, so it wraps just when the
    // result itself does not fit 16 bits.
    constexpr TPoint operator+(TSize size) const { return {x + size.cx, y + size.cy}; }
    constexpr TPoint OffsetBy(int dx, int dy) const { return {x + dx, y + dy}; }
    friend constexpr bool operator==(TPoint, TPoint) = default;
};

struct TRect {
    std::int16_t left = 0;
    std::int16_t top = 0;
    std::int16_t right = 0;
    std::int16_t bottom = 0;

    constexpr TRect() = default;
    constexpr TRect(int l, int t, int r, int b)
        : left(static_cast<std::int16_t>(l)), top(static_cast<std::int16_t>(t)), right(static_cast<std::int16_t>(r)),
          bottom(static_cast<std::int16_t>(b))
    {
    }
    // The right and bottom edges lie one past the last pixel: origin x 10 with cx 5 gives left 10
    // and right 15, and x 14 is the last one inside.
    constexpr TRect(TPoint origin, TSize size) : TRect(origin.x, origin.y, origin.x + size.cx, origin.y + size.cy) {}

    // Worked out in int, so even edges at -32768 and 32767 give 65535 without wrapping. It is
    // negative when right is less than left.
    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr TPoint TopLeft() const { return {left, top}; }
    // A rectangle with equal or reversed edges contains no point.
    constexpr bool Contains(TPoint point) const
    {
        return point.x >= left && point.x < right && point.y >= top && point.y < bottom;
    }
    constexpr TRect OffsetBy(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    friend constexpr bool operator==(const TRect&, const TRect&) = default;
};
