#pragma once
#include "game/physics/BodyInfo.h"

/// The boss's body: a dynamic disc of radius 250 × the linked picture's scale, without gravity,
/// that follows its picture (node → body). It is made inert (category 512, mask vehicle and
/// bullets); the boss's states switch the category.
class BossBoxActorBodyInfo : public BodyInfo
{
public:
    using BodyInfo::BodyInfo;

    /// Makes the body at `position` (design units) when the world is alive.
    void initB2Body(std::shared_ptr<b2World> world, engine::Vec2 position) override;
};
