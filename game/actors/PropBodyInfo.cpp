#include "game/actors/PropBodyInfo.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include "game/physics/PhysicsCategory.h"

namespace {
constexpr float kPropRadius = 20.0f;
}

void PropBodyInfo::initB2Body(std::shared_ptr<b2World> world, engine::Vec2 position)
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
    def.fixedRotation = true;
    def.bullet = false;
    def.enabled = true;
    def.gravityScale = 0.0f;
    m_pBody = world->CreateBody(&def);

    b2CircleShape circle;
    circle.m_radius = kPropRadius / m_fPtmRatio;
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.density = 1.0f;
    fixture.friction = 0.0f;
    fixture.restitution = 0.0f;
    fixture.isSensor = false;
    fixture.filter.categoryBits = PhysicsCategory::Prop;
    fixture.filter.maskBits = PhysicsCategory::PropInitMask;
    m_pBody->CreateFixture(&fixture);
    attachToBody();
}
