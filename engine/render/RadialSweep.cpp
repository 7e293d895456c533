#include "engine/render/RadialSweep.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kTurn = 6.28318530718f;

/// The direction of the hand after `angle` radians from straight up.
Vec2 handDirection(float angle, bool clockwise)
{
    return Vec2(clockwise ? std::sin(angle) : -std::sin(angle), std::cos(angle));
}

/// Where a ray from a point inside the rectangle leaves it.
Vec2 rimPoint(const Rect& rect, Vec2 from, Vec2 direction)
{
    float reach = 1e30f;
    if (direction.x > 1e-6f) {
        reach = std::min(reach, (rect.getMaxX() - from.x) / direction.x);
    } else if (direction.x < -1e-6f) {
        reach = std::min(reach, (rect.getMinX() - from.x) / direction.x);
    }
    if (direction.y > 1e-6f) {
        reach = std::min(reach, (rect.getMaxY() - from.y) / direction.y);
    } else if (direction.y < -1e-6f) {
        reach = std::min(reach, (rect.getMinY() - from.y) / direction.y);
    }
    return from + direction * reach;
}

/// The sweep angle (0..2 pi) at which the hand points at `point`.
float sweepAngleOf(Vec2 centre, Vec2 point, bool clockwise)
{
    const Vec2 d = point - centre;
    float angle = std::atan2(clockwise ? d.x : -d.x, d.y);
    if (angle < 0.0f) {
        angle += kTurn;
    }
    return angle;
}

} // namespace

std::vector<Vec2> radialSweep(const Rect& rect, Vec2 centre, float fraction, bool clockwise)
{
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    if (fraction <= 0.0f || rect.size.width <= 0.0f || rect.size.height <= 0.0f) {
        return {};
    }
    const float sweep = fraction * kTurn;
    std::vector<std::pair<float, Vec2>> corners;
    for (Vec2 corner : {Vec2(rect.getMinX(), rect.getMinY()), Vec2(rect.getMaxX(), rect.getMinY()),
                        Vec2(rect.getMinX(), rect.getMaxY()), Vec2(rect.getMaxX(), rect.getMaxY())}) {
        const float angle = sweepAngleOf(centre, corner, clockwise);
        if (angle > 0.0f && angle < sweep) {
            corners.emplace_back(angle, corner);
        }
    }
    std::sort(corners.begin(), corners.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Vec2> fan{centre, rimPoint(rect, centre, handDirection(0.0f, clockwise))};
    for (const auto& corner : corners) {
        fan.push_back(corner.second);
    }
    fan.push_back(rimPoint(rect, centre, handDirection(sweep, clockwise)));
    return fan;
}

} // namespace engine
