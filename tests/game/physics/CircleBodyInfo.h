/*
 * Gives physics tests a concrete `BodyInfo` whose filter, radius and bounce are chosen in the
 * constructor. The constructor only stores these values; the body appears when `initB2Body` is
 * called with a world.
 */
#pragma once
// A round body link for physics tests: a dynamic circle without gravity, of the given filter.
#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include "game/physics/BodyInfo.h"

namespace velmora_test {

class CircleBodyInfo : public BodyInfo
{
public:
    CircleBodyInfo(engine::Node* node, std::uint16_t category, std::uint16_t mask, float radius = 32.0f,
                   float restitution = 1.0f)
        : BodyInfo(node), m_nCategory(category), m_nMask(mask), m_fRadius(radius), m_fRestitution(restitution)
    {
    }

    void initB2Body(std::shared_ptr<b2World> world, engine::Vec2 position) override
    {
        m_pWorld = world;
        // A null world leaves the link without a body, so callers must check `getB2Body` before
        // using it.
        if (!world) {
            return;
        }
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = toMeters(position);
        def.gravityScale = 0.0f;
        m_pBody = world->CreateBody(&def);
        b2CircleShape shape;
        // Box2D works in metres: the default radius of 32 units at 32 units per metre gives 1 m.
        shape.m_radius = m_fRadius / m_fPtmRatio;
        b2FixtureDef fixture;
        fixture.shape = &shape;
        fixture.density = 10.0f;
        fixture.friction = 0.0f;
        fixture.restitution = m_fRestitution;
        fixture.filter.categoryBits = m_nCategory;
        fixture.filter.maskBits = m_nMask;
        m_pBody->CreateFixture(&fixture);
        // Comes last, when the body exists, and ties it back to this link.
        attachToBody();
    }

private:
    std::uint16_t m_nCategory;
    std::uint16_t m_nMask;
    float m_fRadius;
    float m_fRestitution;
};

} // namespace velmora_test
