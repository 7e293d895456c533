#pragma once
#include "game/physics/BodyInfo.h"

/// A satellite's body: a dynamic disc of radius 75 with fixed rotation and no gravity, made at
/// the world origin, that touches only the vehicle (category 128, mask 1) and follows its node.
class SatelliteBodyInfo : public BodyInfo
{
public:
    using BodyInfo::BodyInfo;

    /// Makes the body when the world is alive; the body starts at the world origin whatever
    /// `position` is, and the first physics step moves it to its node.
    void initB2Body(std::shared_ptr<b2World> world, engine::Vec2 position) override;
};
