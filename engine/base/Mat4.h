#pragma once
// A 4 x 4 float matrix in column-major order, as GL uniforms take it. Node transforms are 2D
// affine (rotation, scale and translation in the x-y plane), which is what `inverseAffine` covers.
#include <array>
#include <type_traits>

#include "engine/base/Geometry.h"

namespace engine {

struct Mat4
{
    /// m[column * 4 + row]
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 identity() { return Mat4{}; }
    static Mat4 translation(float x, float y, float z = 0.0f);
    static Mat4 scaling(float sx, float sy, float sz = 1.0f);
    /// Counter-clockwise rotation about the z axis, in radians.
    static Mat4 rotationZ(float radians);
    /// Orthographic projection mapping [left, right] x [bottom, top] x [near, far] to the clip cube.
    static Mat4 orthographic(float left, float right, float bottom, float top, float nearZ, float farZ);

    Mat4 operator*(const Mat4& other) const;
    /// Whether the matrix maps the x-y plane onto itself and leaves z alone (only the 2 x 2 part
    /// and the x-y translation differ from the identity), as node transforms do.
    bool isPlanar() const;
    bool operator==(const Mat4& other) const { return m == other.m; }

    Vec2 transformPoint(Vec2 point) const
    {
        return {at(0, 0) * point.x + at(0, 1) * point.y + at(0, 3),
                at(1, 0) * point.x + at(1, 1) * point.y + at(1, 3)};
    }
    /// The inverse of a 2D affine matrix; the identity when the matrix cannot be inverted.
    Mat4 inverseAffine() const;

    float at(int row, int column) const { return m[static_cast<std::size_t>(column * 4 + row)]; }
    float& at(int row, int column) { return m[static_cast<std::size_t>(column * 4 + row)]; }
};

static_assert(std::is_trivially_copyable_v<Mat4> && sizeof(Mat4) == 64, "Mat4 is sixteen floats");

} // namespace engine
