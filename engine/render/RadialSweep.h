#pragma once
// The part of a rectangle swept by a hand turning from twelve o'clock about a centre: the shape
// of radial progress timers and radial wipes.
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

/// A triangle fan: the centre, then the rim from the start (straight up) through the rectangle's
/// corners to where the hand stops after `fraction` (0..1) of a turn, clockwise or not.
/// Empty for a fraction of 0; `centre` must lie inside `rect`.
std::vector<Vec2> radialSweep(const Rect& rect, Vec2 centre, float fraction, bool clockwise);
/// The same into `fan`, whose room is kept (a fan has at most seven points).
void radialSweep(const Rect& rect, Vec2 centre, float fraction, bool clockwise, std::vector<Vec2>& fan);

} // namespace engine
