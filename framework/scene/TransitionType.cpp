/*
 * Turns a numbered transition type into an engine transition around the scene to be shown. The
 * number picks a look from a table, the look decides how the orientation number is read, and both
 * go with the duration to the engine's factory. Where no transition results, the scene comes back
 * as it was given, so the caller shows whatever it receives in the same way.
 */
#include "framework/scene/TransitionType.h"

#include <array>

#include "engine/scene/TransitionScene.h"

namespace ruvo {

namespace {

using engine::TransitionKind;
using engine::TransitionOrientation;

/// The look of each type from 1 on, in type order.
constexpr std::array<TransitionKind, 33> kKinds = {
    TransitionKind::JumpZoom,            TransitionKind::RadialCCW,
    TransitionKind::RadialCW,            TransitionKind::WipeHorizontal,
    TransitionKind::WipeVertical,        TransitionKind::WipeCentreOut,
    TransitionKind::WipeEdgesIn,         TransitionKind::CrossFade,
    TransitionKind::PageTurn,            TransitionKind::TilesFadeTopRight,
    TransitionKind::TilesFadeBottomLeft, TransitionKind::StripsFadeUp,
    TransitionKind::StripsFadeDown,      TransitionKind::TilesTurnOff,
    TransitionKind::SplitRows,           TransitionKind::SplitColumns,
    TransitionKind::FadeThroughColour,   TransitionKind::FlipX,
    TransitionKind::FlipY,               TransitionKind::FlipAngular,
    TransitionKind::FlipX,               TransitionKind::FlipY,
    TransitionKind::FlipAngular,         TransitionKind::ShrinkGrow,
    TransitionKind::RotoZoom,            TransitionKind::MoveInLeft,
    TransitionKind::MoveInRight,         TransitionKind::MoveInBottom,
    TransitionKind::MoveInTop,           TransitionKind::SlideInLeft,
    TransitionKind::SlideInRight,        TransitionKind::SlideInTop,
    TransitionKind::SlideInBottom,
};

TransitionOrientation orientationOf(TransitionKind kind, int orientation)
{
    if (orientation == 0) {
        return TransitionOrientation::Default;
    }
    // Orientation 2 gives RightOver for FlipX but DownOver for FlipY; 1, 3 and other non-zero
    // numbers give LeftOver or UpOver.
    const bool second = orientation == 2 || orientation == 4;
    if (kind == TransitionKind::FlipY) {
        return second ? TransitionOrientation::DownOver : TransitionOrientation::UpOver;
    }
    return second ? TransitionOrientation::RightOver : TransitionOrientation::LeftOver;
}

} // namespace

engine::Scene* makeTransition(TransitionType type, const TransitionParam& param, engine::Scene* scene)
{
    // The table starts at type 1, so type 33 reads index 32, the last entry, and type 0 becomes
    // -1, which the range check below turns away together with unknown types.
    const int index = static_cast<int>(type) - 1;
    if (scene == nullptr || index < 0 || index >= static_cast<int>(kKinds.size())) {
        return scene;
    }
    const TransitionKind kind = kKinds[static_cast<std::size_t>(index)];
    engine::TransitionOptions options;
    options.backwards = param.backwards;
    options.orientation = orientationOf(kind, param.orientation);
    engine::Scene* transition = engine::TransitionScene::create(kind, param.duration, scene, options);
    // When creation fails the screen still changes, only without the effect.
    return transition != nullptr ? transition : scene;
}

} // namespace ruvo
