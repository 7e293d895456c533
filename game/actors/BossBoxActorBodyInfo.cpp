#include "game/actors/BossBoxActorBodyInfo.h"

#include "engine/scene/Node.h"
#include "game/physics/PhysicsCategory.h"

#include <box2d/box2d.h>

namespace {

constexpr float kRadiusPerScale = 250.0f; ///< the disc fills a boss picture of 500 × 500

} // namespace

void BossBoxActorBodyInfo::initB2Body(std::shared_ptr<b2World> world, engine::Vec2 position)
{
    m_pWorld = world;
    if (!world) {
        return;
    }
    b2BodyDef bodyDef;
    bodyDef.type = b2_dynamicBody;
    bodyDef.position = toMeters(position);
    bodyDef.angle = 0.0f;
    bodyDef.gravityScale = 0.0f;
    // The body is only ever moved by its node; asleep it would miss a vehicle standing still.
    bodyDef.allowSleep = false;
    bodyDef.awake = true;
    bodyDef.enabled = true;
    m_pBody = world->CreateBody(&bodyDef);

    const float scale = m_pNode != nullptr ? m_pNode->getScale() : 1.0f;
    b2CircleShape circle;
    circle.m_radius = kRadiusPerScale * scale / m_fPtmRatio;
    b2FixtureDef fixtureDef;
    fixtureDef.shape = &circle;
    fixtureDef.density = 10.0f;
    fixtureDef.restitution = 1.0f;
    fixtureDef.friction = 0.0f;
    fixtureDef.isSensor = false;
    fixtureDef.filter.categoryBits = PhysicsCategory::Inert;
    fixtureDef.filter.maskBits = PhysicsCategory::BossMask;
    fixtureDef.filter.groupIndex = 0;
    m_pBody->CreateFixture(&fixtureDef);
    attachToBody();
}
