#include "game/actors/BossBoxActorBodyInfo.h"

#include "engine/scene/Node.h"
#include "game/physics/PhysicsCategory.h"

#include <box2d/b2_circle_shape.h>

namespace {

constexpr float kRadiusPerScale = 250.0f; ///< the disc fills a boss picture of 500 × 500

} // namespace

void BossBoxActorBodyInfo::initB2Body(std::shared_ptr<b2World> world, engine::Vec2 position)
{
    b2BodyDef body = actorBodyAt(position);
    // The body is only ever moved by its node; asleep it would miss a vehicle standing still.
    body.allowSleep = false;
    const float scale = m_pNode != nullptr ? m_pNode->getScale() : 1.0f;
    b2CircleShape circle;
    circle.m_radius = kRadiusPerScale * scale / m_fPtmRatio;
    b2FixtureDef fixture = actorFixtureOf(circle, PhysicsCategory::Inert, PhysicsCategory::BossMask);
    fixture.density = 10.0f;
    fixture.restitution = 1.0f;
    makeBody(world, body, fixture);
}
