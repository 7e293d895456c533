#pragma once
// Clipping of a subtree to a rectangle while it draws: a scissor begun and ended by two custom
// draw commands around the subtree's own commands. Nested regions clip to their intersection.
#include "engine/base/Geometry.h"

namespace engine {
class Renderer;
}

namespace engine::ui {

/// Queues the start of clipping to `designRect` (design units, y up).
void beginClipRegion(Renderer& renderer, float globalZOrder, const Rect& designRect);
/// Queues the end of the innermost region begun before it.
void endClipRegion(Renderer& renderer, float globalZOrder);

} // namespace engine::ui
