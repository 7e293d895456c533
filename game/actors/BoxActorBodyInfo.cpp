#include "game/actors/BoxActorBodyInfo.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include "engine/scene/Node.h"
#include "game/physics/PhysicsCategory.h"

void BoxActorBodyInfo::initB2Body(std::shared_ptr<b2World> world, engine::Vec2 position)
{
    m_pWorld = world;
    if (!world) {
        return;
    }
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = toMeters(position);
    def.allowSleep = true;
    def.awake = true;
    def.fixedRotation = false;
    def.bullet = false;
    def.enabled = true;
    def.gravityScale = 0.0f;
    m_pBody = world->CreateBody(&def);

    const float scale = m_pNode != nullptr ? m_pNode->getScale() : 1.0f;
    b2CircleShape circle;
    circle.m_radius = radiusForScale(scale) / m_fPtmRatio;
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.density = 10.0f;
    fixture.friction = 0.0f;
    fixture.restitution = 1.0f;
    fixture.isSensor = false;
    fixture.filter.categoryBits = PhysicsCategory::Inert;
    fixture.filter.maskBits = PhysicsCategory::BallInitMask;
    m_pBody->CreateFixture(&fixture);
    attachToBody();
}
