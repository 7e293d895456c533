/*
 * Builds the fan from the centre, the rim point straight up, the corners the hand has passed and
 * the rim point where it stops. Angles are in radians from straight up, growing in the turning
 * direction, so both directions share the same corner test and sort. The vector overload only
 * wraps the one that fills a caller's buffer.
 */
#include "engine/render/RadialSweep.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kTurn = 6.28318530718f;

/// The direction of the hand after `angle` radians from straight up.
Vec2 handDirection(float angle, bool clockwise)
{
    // Sine gives x because the angle starts at the y axis: a quarter turn clockwise points to (1,
    // 0).
    return Vec2(clockwise ? std::sin(angle) : -std::sin(angle), std::cos(angle));
}

/// Where a ray from a point inside the rectangle leaves it.
Vec2 rimPoint(const Rect& rect, Vec2 from, Vec2 direction)
{
    // Finds the distance to the side ahead on each axis; the nearer one is where the ray leaves. A
    // component within 1e-6 of zero is skipped, which avoids dividing by almost nothing.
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
    // Swapping the usual atan2 arguments measures from straight up. The result is negative for the
    // second half of the turn: -pi/2 becomes 3 pi/2.
    float angle = std::atan2(clockwise ? d.x : -d.x, d.y);
    if (angle < 0.0f) {
        angle += kTurn;
    }
    return angle;
}

} // namespace

std::vector<Vec2> radialSweep(const Rect& rect, Vec2 centre, float fraction, bool clockwise)
{
    std::vector<Vec2> fan;
    radialSweep(rect, centre, fraction, clockwise, fan);
    return fan;
}

void radialSweep(const Rect& rect, Vec2 centre, float fraction, bool clockwise, std::vector<Vec2>& fan)
{
    fan.clear();
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    if (fraction <= 0.0f || rect.size.width <= 0.0f || rect.size.height <= 0.0f) {
        return;
    }
    const float sweep = fraction * kTurn;
    std::pair<float, Vec2> corners[4];
    std::size_t cornerCount = 0;
    for (Vec2 corner : {Vec2(rect.getMinX(), rect.getMinY()), Vec2(rect.getMaxX(), rect.getMinY()),
                        Vec2(rect.getMinX(), rect.getMaxY()), Vec2(rect.getMaxX(), rect.getMaxY())}) {
        const float angle = sweepAngleOf(centre, corner, clockwise);
        // Both bounds are strict, since a corner at either end would repeat a rim point. Half a
        // clockwise turn about a square's middle keeps the corners at 45 and 135 degrees and drops
        // those at 225 and 315.
        if (angle > 0.0f && angle < sweep) {
            corners[cornerCount++] = {angle, corner};
        }
    }
    // At most four: sorted in place by the angle at which the hand passes them.
    for (std::size_t i = 1; i < cornerCount; ++i) {
        for (std::size_t j = i; j > 0 && corners[j - 1].first > corners[j].first; --j) {
            std::swap(corners[j - 1], corners[j]);
        }
    }
    fan.reserve(cornerCount + 3);
    fan.push_back(centre);
    fan.push_back(rimPoint(rect, centre, handDirection(0.0f, clockwise)));
    for (std::size_t i = 0; i < cornerCount; ++i) {
        fan.push_back(corners[i].second);
    }
    fan.push_back(rimPoint(rect, centre, handDirection(sweep, clockwise)));
}

} // namespace engine
