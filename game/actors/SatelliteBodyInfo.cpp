#include "game/actors/SatelliteBodyInfo.h"

#include "game/physics/PhysicsCategory.h"

#include <box2d/b2_circle_shape.h>

namespace {

constexpr float kSatelliteRadius = 75.0f; ///< design units

} // namespace

void SatelliteBodyInfo::initB2Body(std::shared_ptr<b2World> world, engine::Vec2 /*position*/)
{
    b2BodyDef body = actorBodyAt(engine::Vec2());
    body.fixedRotation = true;
    // The body is only ever moved by its node; asleep it would miss a vehicle standing still.
    body.allowSleep = false;
    b2CircleShape circle;
    circle.m_radius = kSatelliteRadius / m_fPtmRatio;
    makeBody(world, body, actorFixtureOf(circle, PhysicsCategory::Boss, PhysicsCategory::SatelliteMask));
}
