/*
 * Plain float arithmetic for points, extents and axis-aligned rectangles. A rectangle is kept as
 * its lower-left corner and its size, and its other edges and its middle are computed from these
 * on each call. Equality throughout compares floats exactly, so results reached by different sums
 * may differ in the last bit and count as unequal.
 */
#pragma once
// Value types of positions and sizes, in design units unless a caller says otherwise.
// The y axis points up: (0, 0) is the lower-left corner of the design area.
#include <algorithm>
#include <cmath>
#include <type_traits>

namespace engine {

struct Vec2
{
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float px, float py) : x(px), y(py) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // The divisor is not checked, so the caller must keep it from being zero; the same holds for
    // Size.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr bool operator==(Vec2 o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(Vec2 o) const { return !(*this == o); }

    float length() const { return std::sqrt(x * x + y * y); }
    float distance(Vec2 o) const { return (*this - o).length(); }
    // Positive when the two directions lie less than 90 degrees apart, zero when perpendicular:
    // (1, 0) and (0, 5) give 0.
    constexpr float dot(Vec2 o) const { return x * o.x + y * o.y; }
};

struct Size
{
    float width = 0.0f;
    float height = 0.0f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}

    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr Size operator/(float s) const { return {width / s, height / s}; }
    constexpr bool operator==(Size o) const { return width == o.width && height == o.height; }
    constexpr bool operator!=(Size o) const { return !(*this == o); }
};

// The edge and overlap methods expect a width and height of zero or more; with a negative size the
// maximum would lie below the minimum and no point would be inside.
struct Rect
{
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}

    constexpr float getMinX() const { return origin.x; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMidX() const { return origin.x + size.width * 0.5f; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMaxY() const { return origin.y + size.height; }
    constexpr float getMidY() const { return origin.y + size.height * 0.5f; }

    /// Edges count as inside.
    constexpr bool containsPoint(Vec2 p) const
    {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    constexpr bool intersectsRect(const Rect& r) const
    {
        // Two rectangles miss each other only if one ends before the other begins on some axis.
        // The comparisons are strict, so touching counts: x ranges 0..10 and 10..15 meet, since 10
        // < 10 is false, while 0..10 and 11..15 do not.
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    constexpr bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
};

// Keeps the types free of padding and extra members, so they can be copied as raw floats.
static_assert(std::is_trivially_copyable_v<Vec2> && sizeof(Vec2) == 8, "Vec2 is two floats");
static_assert(std::is_trivially_copyable_v<Size> && sizeof(Size) == 8, "Size is two floats");
static_assert(std::is_trivially_copyable_v<Rect> && sizeof(Rect) == 16, "Rect is an origin and a size");

} // namespace engine
