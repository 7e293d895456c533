#pragma once
#include <memory>

#include "game/physics/BodyInfo.h"

/// A bullet's body: a dynamic box of the bullet picture's size without gravity, bound to the
/// picture (which the body drives), meeting only balls and bosses.
class BulletBodyInfo : public BodyInfo
{
public:
    using BodyInfo::BodyInfo;

    /// Keeps `world` as a weak reference; makes no body when it is empty.
    void initB2Body(std::shared_ptr<b2World> world, engine::Vec2 position) override;
};
