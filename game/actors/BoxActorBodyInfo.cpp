/*
 * Builds the ball's circular Box2D body from its node's current scale, or scale 1 without a node,
 * so the picture must have its final scale before the body is made.
 */
#include "game/actors/BoxActorBodyInfo.h"

#include <box2d/b2_circle_shape.h>

#include "engine/scene/Node.h"
#include "game/physics/PhysicsCategory.h"

void BoxActorBodyInfo::initB2Body(std::shared_ptr<b2World> world, engine::Vec2 position)
{
    const float scale = m_pNode != nullptr ? m_pNode->getScale() : 1.0f;
    b2CircleShape circle;
    circle.m_radius = radiusForScale(scale) / m_fPtmRatio;
    b2FixtureDef fixture = actorFixtureOf(circle, PhysicsCategory::Inert, PhysicsCategory::BallInitMask);
    fixture.density = 10.0f;
    fixture.restitution = 1.0f;
    makeBody(world, actorBodyAt(position), fixture);
}
