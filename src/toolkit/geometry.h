/*
 * Integer points, rectangles and colours, passed by value between drawing and layout code.
 * Rectangles are half-open, and a default one is inverted so that it can seed a bounding box:
 * Union and ExtendTo take plain minima and maxima, and the first real edge replaces each default.
 * Intersect may hand back an inverted rectangle, so its result is tested with IsValid before its
 * size is used. The rectangle methods return new values, except ExtendTo; the free functions
 * change their first argument and return it. A colour packs into 32 bits, and its fourth byte
 * separates "inherit" from white.
 */
#pragma once
#include <algorithm>
#include <cstdint>

// Points double as sizes {width, height}.
struct CGfxPoint {
    int x = 0;
    int y = 0;

    bool Equals(const CGfxPoint& o) const { return x == o.x && y == o.y; }
    bool operator==(const CGfxPoint& o) const = default;
    CGfxPoint& operator-=(const CGfxPoint& o) { x -= o.x; y -= o.y; return *this; }
    CGfxPoint& operator+=(const CGfxPoint& o) { x += o.x; y += o.y; return *this; }
};

// Out-parameter forms some callers use.
inline CGfxPoint& SubtractPoints(CGfxPoint& out, const CGfxPoint& other) { return out -= other; }
// Integer division rounds toward zero, so -7 / 2 gives -3; n must not be 0.
inline CGfxPoint& DividePoint(CGfxPoint& out, int n) {
    out.x /= n;
    out.y /= n;
    return out;
}

inline void SwapInts(int& a, int& b) { std::swap(a, b); }

// Right and bottom are exclusive. Intersections are not normalised, so an
// empty result shows as an invalid rectangle.
struct CGfxRect {
    // As an int 0x90000000 is -0x70000000, so these edges lie beyond ordinary coordinates on the
    // wrong sides. Width() and Height() need real edges: on the untouched default the subtraction
    // overflows.
    int left = 0x70000000;
    int top = 0x70000000;
    int right = static_cast<int>(0x90000000u);
    int bottom = static_cast<int>(0x90000000u);

    constexpr CGfxRect() = default;
    constexpr CGfxRect(int l, int t, int r, int b) : left(l), top(t), right(r), bottom(b) {}

    // The neutral element of Union and ExtendTo.
    static constexpr CGfxRect Empty() { return CGfxRect(); }
    static CGfxRect FromCorners(CGfxPoint a, CGfxPoint b) {
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    }
    // Corner and signed size, normalised.
    static CGfxRect FromSize(int x, int y, int w, int h) {
        // A negative size reaches back from the corner: (10, 10) with size (-4, 6) gives {6, 10,
        // 10, 16}.
        return FromCorners({x, y}, {x + w, y + h});
    }
    static CGfxRect FromPointSize(CGfxPoint corner, CGfxPoint size) {
        return FromSize(corner.x, corner.y, size.x, size.y);
    }

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CGfxPoint TopLeft() const { return {left, top}; }
    CGfxPoint BottomRight() const { return {right, bottom}; }
    CGfxPoint BottomLeft() const { return {left, bottom}; }
    CGfxPoint TopRight() const { return {right, top}; }
    bool IsValid() const { return left < right && top < bottom; }
    bool IsEmptyRect() const { return !IsValid(); }

    // In {0, 0, 10, 10} x = 9 is inside and x = 10 is not, so neighbours sharing an edge do not
    // both claim a pixel.
    bool Contains(int x, int y) const { return left <= x && x < right && top <= y && y < bottom; }
    bool Contains(CGfxPoint p) const { return Contains(p.x, p.y); }
    // Compares edges only, so the default inverted rectangle counts as contained in any ordinary
    // one.
    bool ContainsRect(const CGfxRect& r) const {
        return r.left >= left && r.top >= top && r.right <= right && r.bottom <= bottom;
    }
    bool Intersects(const CGfxRect& o) const {
        return std::max(left, o.left) < std::min(right, o.right) &&
               std::max(top, o.top) < std::min(bottom, o.bottom);
    }
    // {0, 0, 10, 10} with {20, 0, 30, 10} gives {20, 0, 10, 10}, whose width is -10.
    CGfxRect Intersect(const CGfxRect& o) const {
        return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
                std::min(bottom, o.bottom)};
    }
    // Plain min/max union: the empty rectangle drops out of it.
    CGfxRect Union(const CGfxRect& o) const {
        return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right),
                std::max(bottom, o.bottom)};
    }
    // The point lands on the exclusive edge: extending the empty rectangle by (5, 7) gives {5, 7,
    // 5, 7}, still not valid. To cover the pixel itself, extend by (6, 8) too.
    void ExtendTo(CGfxPoint p) {
        left = std::min(left, p.x);
        top = std::min(top, p.y);
        right = std::max(right, p.x);
        bottom = std::max(bottom, p.y);
    }
    CGfxRect Add(CGfxPoint p) const { return {left + p.x, top + p.y, right + p.x, bottom + p.y}; }
    CGfxRect Offset(int dx, int dy) const { return Add({dx, dy}); }
    // A negative n grows the rectangle; an n over half a side inverts it, as {0, 0, 10, 10} by 6
    // gives {6, 6, 4, 4}.
    CGfxRect Deflate(int n) const { return {left + n, top + n, right - n, bottom - n}; }
    CGfxRect Subtract(CGfxPoint p) const { return {left - p.x, top - p.y, right - p.x, bottom - p.y}; }
    bool operator==(const CGfxRect& o) const = default;
};

inline CGfxRect& IntersectRect(CGfxRect& out, const CGfxRect& other) { return out = out.Intersect(other); }
inline CGfxRect& InflateRect(CGfxRect& out, int n) { return out = out.Deflate(-n); }
inline CGfxRect& OffsetRectInPlace(CGfxRect& rect, CGfxPoint p) { return rect = rect.Add(p); }

// 0x00BBGGRR in memory order red, green, blue, 0.
struct CGfxColour {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    uint8_t zero = 0;

    constexpr CGfxColour() = default;
    constexpr CGfxColour(uint8_t r, uint8_t g, uint8_t b) : red(r), green(g), blue(b) {}
    static constexpr CGfxColour FromValue(uint32_t v) {
        CGfxColour c(uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16));
        // The three-byte constructor leaves this byte 0; it is copied here so that 0xFFFFFFFF
        // survives the round trip through Value().
        c.zero = uint8_t(v >> 24);
        return c;
    }
    constexpr uint32_t Value() const {
        return uint32_t(red) | uint32_t(green) << 8 | uint32_t(blue) << 16 | uint32_t(zero) << 24;
    }
    constexpr uint32_t Rgb() const { return Value() & 0xFFFFFF; }
    // -1 given for a control colour means "inherit".
    constexpr bool IsInherit() const { return Value() == 0xFFFFFFFFu; }
    static constexpr CGfxColour Inherit() { return FromValue(0xFFFFFFFFu); }
    static constexpr CGfxColour FromRGB(uint8_t r, uint8_t g, uint8_t b) { return CGfxColour(r, g, b); }
    // Compares all four bytes, so white (0x00FFFFFF) and Inherit() differ.
    bool operator==(const CGfxColour& o) const { return Value() == o.Value(); }
};

inline CGfxColour& CopyColour(CGfxColour& out, const CGfxColour& source) { return out = source; }
