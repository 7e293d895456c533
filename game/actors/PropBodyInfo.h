#pragma once
#include "game/physics/BodyInfo.h"

/// A prop's body: a small dynamic disc (radius 20 design units) with fixed rotation that does not
/// bounce (restitution 0), made floating (gravity scale 0) and meeting only the floor and walls
/// (category 256, mask 12); the prop's "Move" lets it fall and be caught by the vehicle.
class PropBodyInfo : public BodyInfo
{
public:
    using BodyInfo::BodyInfo;

    /// Makes the body at `position` (design units) when the world is alive.
    void initB2Body(std::shared_ptr<b2World> world, engine::Vec2 position) override;
};
