#pragma once
// The scene transitions that UIManager::openScene can play.
#include "engine/base/Color.h"
#include "engine/scene/Scene.h"

namespace ruvo {

enum TransitionType : int
{
    /// The new scene replaces the running one at once.
    TRANSITION_NONE = 0,
    TRANSITION_JUMP_ZOOM = 1,
    TRANSITION_RADIAL_CCW = 2,
    TRANSITION_RADIAL_CW = 3,
    TRANSITION_WIPE_HORIZONTAL = 4,
    TRANSITION_WIPE_VERTICAL = 5,
    TRANSITION_WIPE_CENTRE_OUT = 6,
    TRANSITION_WIPE_EDGES_IN = 7,
    TRANSITION_CROSS_FADE = 8,
    /// Forward, or backward with the parameter's backwards flag.
    TRANSITION_PAGE_TURN = 9,
    TRANSITION_TILES_FADE_TOP_RIGHT = 10,
    TRANSITION_TILES_FADE_BOTTOM_LEFT = 11,
    TRANSITION_STRIPS_FADE_UP = 12,
    TRANSITION_STRIPS_FADE_DOWN = 13,
    TRANSITION_TILES_TURN_OFF = 14,
    TRANSITION_SPLIT_ROWS = 15,
    TRANSITION_SPLIT_COLUMNS = 16,
    /// Out to black, then in.
    TRANSITION_FADE = 17,
    /// The flips take their orientation from the parameter.
    TRANSITION_FLIP_X = 18,
    TRANSITION_FLIP_Y = 19,
    TRANSITION_FLIP_ANGULAR = 20,
    /// 21 to 23 play what 18 to 20 play.
    TRANSITION_ZOOM_FLIP_X = 21,
    TRANSITION_ZOOM_FLIP_Y = 22,
    TRANSITION_ZOOM_FLIP_ANGULAR = 23,
    TRANSITION_SHRINK_GROW = 24,
    TRANSITION_ROTATE_ZOOM = 25,
    TRANSITION_MOVE_IN_LEFT = 26,
    TRANSITION_MOVE_IN_RIGHT = 27,
    TRANSITION_MOVE_IN_BOTTOM = 28,
    TRANSITION_MOVE_IN_TOP = 29,
    TRANSITION_SLIDE_IN_LEFT = 30,
    TRANSITION_SLIDE_IN_RIGHT = 31,
    TRANSITION_SLIDE_IN_TOP = 32,
    TRANSITION_SLIDE_IN_BOTTOM = 33,
};

/// How a transition plays; the game passes it zeroed (with type 0 nothing of it is read).
struct TransitionParam
{
    /// Seconds.
    float duration = 0.0f;
    /// Page turn only.
    bool backwards = false;
    /// Kept for callers; no transition reads it.
    engine::Color3B color = engine::Color3B::black();
    /// The flips only: 0 the flip's own default, 2 and 4 right over (or down over), any other
    /// value left over (or up over).
    int orientation = 0;
};

/// The transition to `scene` for the type, or `scene` itself for type 0, an unknown type or a
/// transition that cannot be made.
engine::Scene* makeTransition(TransitionType type, const TransitionParam& param, engine::Scene* scene);

} // namespace ruvo
