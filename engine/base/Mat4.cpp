/*
 * Builds and combines 4x4 transforms for column vectors, with the translation in the last column.
 * The builders write only the entries that differ from the identity, so they rely on a
 * default-built Mat4 being the identity. Products take a shorter path when both sides are flat 2D
 * transforms, and the inverse handles the 2D part only.
 */
#include "engine/base/Mat4.h"

#include <cmath>

namespace engine {

Mat4 Mat4::translation(float x, float y, float z)
{
    Mat4 result;
    result.at(0, 3) = x;
    result.at(1, 3) = y;
    result.at(2, 3) = z;
    return result;
}

Mat4 Mat4::scaling(float sx, float sy, float sz)
{
    Mat4 result;
    result.at(0, 0) = sx;
    result.at(1, 1) = sy;
    result.at(2, 2) = sz;
    return result;
}

// A positive angle turns counterclockwise with y pointing up: a quarter turn takes (1, 0) to (0,
// 1).
Mat4 Mat4::rotationZ(float radians)
{
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    Mat4 result;
    result.at(0, 0) = c;
    result.at(0, 1) = -s;
    result.at(1, 0) = s;
    result.at(1, 1) = c;
    return result;
}

// Maps the box onto -1..1 on each axis, so opposite bounds must differ. With left 0 and right 800,
// x is scaled by 0.0025 and shifted by -1: 0 gives -1 and 800 gives 1. The minus in the z scale
// makes z = -nearZ land on -1.
Mat4 Mat4::orthographic(float left, float right, float bottom, float top, float nearZ, float farZ)
{
    Mat4 result;
    result.at(0, 0) = 2.0f / (right - left);
    result.at(1, 1) = 2.0f / (top - bottom);
    result.at(2, 2) = -2.0f / (farZ - nearZ);
    result.at(0, 3) = -(right + left) / (right - left);
    result.at(1, 3) = -(top + bottom) / (top - bottom);
    result.at(2, 3) = -(farZ + nearZ) / (farZ - nearZ);
    return result;
}

// True when only the upper-left 2x2 block and the x and y translation may differ from the
// identity. The comparisons are exact, so even a small z offset sends a product down the general
// path.
bool Mat4::isPlanar() const
{
    return at(0, 2) == 0.0f && at(1, 2) == 0.0f && at(2, 0) == 0.0f && at(2, 1) == 0.0f && at(2, 2) == 1.0f &&
           at(2, 3) == 0.0f && at(3, 0) == 0.0f && at(3, 1) == 0.0f && at(3, 2) == 0.0f && at(3, 3) == 1.0f;
}

// The right-hand transform acts on a point first, so a parent's matrix belongs on the left of its
// child's.
Mat4 Mat4::operator*(const Mat4& other) const
{
    Mat4 result;
    if (isPlanar() && other.isPlanar()) {
        // The terms the general product adds for the z and w rows are zeros: leaving them out
        // keeps every sum, as it is rounded, the same (the sums start from zero there too).
        for (int row = 0; row < 2; ++row) {
            for (int column = 0; column < 2; ++column) {
                result.at(row, column) =
                    (0.0f + at(row, 0) * other.at(0, column)) + at(row, 1) * other.at(1, column);
            }
            result.at(row, 3) =
                ((0.0f + at(row, 0) * other.at(0, 3)) + at(row, 1) * other.at(1, 3)) + at(row, 3);
        }
        return result;
    }
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) {
                sum += at(row, k) * other.at(k, column);
            }
            result.at(row, column) = sum;
        }
    }
    return result;
}

Mat4 Mat4::inverseAffine() const
{
    const float a = at(0, 0);
    const float b = at(0, 1);
    const float c = at(1, 0);
    const float d = at(1, 1);
    const float determinant = a * d - b * c;
    // A transform that flattens the plane, such as a scale of 0, has no inverse; the identity is
    // returned instead, and the caller gets no other sign of it.
    if (std::fabs(determinant) < 1e-12f) {
        return Mat4{};
    }
    const float inverse = 1.0f / determinant;
    Mat4 result;
    result.at(0, 0) = d * inverse;
    result.at(0, 1) = -b * inverse;
    result.at(1, 0) = -c * inverse;
    result.at(1, 1) = a * inverse;
    const float tx = at(0, 3);
    const float ty = at(1, 3);
    // The offset is undone after the 2x2 part, so it must pass through the inverted block. For a
    // scale of 2 and an x offset of 10 this gives 0.5 and -5: 3 maps to 16, and 16 back to 3.
    result.at(0, 3) = -(result.at(0, 0) * tx + result.at(0, 1) * ty);
    result.at(1, 3) = -(result.at(1, 0) * tx + result.at(1, 1) * ty);
    return result;
}

} // namespace engine
