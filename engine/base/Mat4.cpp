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

Mat4 Mat4::operator*(const Mat4& other) const
{
    Mat4 result;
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

Vec2 Mat4::transformPoint(Vec2 point) const
{
    return {at(0, 0) * point.x + at(0, 1) * point.y + at(0, 3),
            at(1, 0) * point.x + at(1, 1) * point.y + at(1, 3)};
}

Mat4 Mat4::inverseAffine() const
{
    const float a = at(0, 0);
    const float b = at(0, 1);
    const float c = at(1, 0);
    const float d = at(1, 1);
    const float determinant = a * d - b * c;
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
    result.at(0, 3) = -(result.at(0, 0) * tx + result.at(0, 1) * ty);
    result.at(1, 3) = -(result.at(1, 0) * tx + result.at(1, 1) * ty);
    return result;
}

} // namespace engine
