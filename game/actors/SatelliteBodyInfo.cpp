#include "game/actors/SatelliteBodyInfo.h"

#include "game/physics/PhysicsCategory.h"

#include <box2d/box2d.h>

namespace {

constexpr float kSatelliteRadius = 75.0f; ///< design units

} // namespace

void SatelliteBodyInfo::initB2Body(std::shared_ptr<b2World> world, engine::Vec2 /*position*/)
{
    m_pWorld = world;
    if (!world) {
        return;
    }
    b2BodyDef bodyDef;
    bodyDef.type = b2_dynamicBody;
    bodyDef.position.SetZero();
    bodyDef.fixedRotation = true;
    bodyDef.gravityScale = 0.0f;
    // The body is only ever moved by its node; asleep it would miss a vehicle standing still.
    bodyDef.allowSleep = false;
    bodyDef.awake = true;
    bodyDef.enabled = true;
    m_pBody = world->CreateBody(&bodyDef);

    b2CircleShape circle;
    circle.m_radius = kSatelliteRadius / m_fPtmRatio;
    b2FixtureDef fixtureDef;
    fixtureDef.shape = &circle;
    fixtureDef.density = 1.0f;
    fixtureDef.friction = 0.0f;
    fixtureDef.restitution = 0.0f;
    fixtureDef.isSensor = false;
    fixtureDef.filter.categoryBits = PhysicsCategory::Boss;
    fixtureDef.filter.maskBits = PhysicsCategory::SatelliteMask;
    fixtureDef.filter.groupIndex = 0;
    m_pBody->CreateFixture(&fixtureDef);
    attachToBody();
}
