/*
 * Gives a prop its round body from the shared actor definition and fixture, with rotation fixed.
 */
#include "game/actors/PropBodyInfo.h"

#include <box2d/b2_circle_shape.h>

#include "game/physics/PhysicsCategory.h"

namespace {
constexpr float kPropRadius = 20.0f;
}

void PropBodyInfo::initB2Body(std::shared_ptr<b2World> world, engine::Vec2 position)
{
    b2BodyDef body = actorBodyAt(position);
    body.fixedRotation = true;
    b2CircleShape circle;
    // In metres: at 32 design units per metre, 20 becomes 0.625.
    circle.m_radius = kPropRadius / m_fPtmRatio;
    makeBody(world, body, actorFixtureOf(circle, PhysicsCategory::Prop, PhysicsCategory::PropInitMask));
}
