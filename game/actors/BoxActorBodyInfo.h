#pragma once
#include "game/physics/BodyInfo.h"

/// The numbered ball's body: a dynamic disc of radius 150 x its picture's scale (105, 150, 195
/// design units for size classes 0, 1, 2), bouncing without loss (restitution 1) and made inert
/// (category 512, mask vehicle) with gravity scale 0; the ball's states set its filter and gravity.
class BoxActorBodyInfo : public BodyInfo
{
public:
    using BodyInfo::BodyInfo;

    /// Makes the body at `position` (design units) when the world is alive.
    void initB2Body(std::shared_ptr<b2World> world, engine::Vec2 position) override;

    /// The disc's radius in design units for a picture of that scale.
    static float radiusForScale(float pictureScale) { return pictureScale * 150.0f; }
    /// The picture's scale of a ball of that size class: 0.7, 1.0, 1.3 for classes 0, 1, 2.
    static float pictureScaleFor(int rangle) { return 0.7f + 0.3f * static_cast<float>(rangle); }
    /// The disc's radius in design units for a ball of that size class.
    static float radiusForRangle(int rangle) { return radiusForScale(pictureScaleFor(rangle)); }
};
