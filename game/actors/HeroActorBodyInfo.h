#pragma once
#include <memory>

#include "game/physics/BodyInfo.h"

/// The vehicle's body: a kinematic box with fixed rotation, bound to the `HeroActor` node, whose
/// width follows the vehicle's CarList "shape_level" (150 - 7.5 x level pixels each side) and
/// whose half-height is always 150 pixels. The box half-sizes are handed to the vehicle
/// (`HeroActor::setBoxSize`, metres) so that enlargement can rescale them.
class HeroActorBodyInfo : public BodyInfo
{
public:
    using BodyInfo::BodyInfo;

    /// Keeps `world` as a weak reference; makes no body when it is empty.
    void initB2Body(std::shared_ptr<b2World> world, engine::Vec2 position) override;
};
