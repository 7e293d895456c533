#include "game/actors/BulletBodyInfo.h"

#include <algorithm>

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include "engine/scene/Node.h"

namespace {

constexpr std::uint16_t kBulletCategory = 16;
constexpr std::uint16_t kBulletMask = 130; // balls and bosses
/// A bullet without its picture still gets a box Box2D can work with (2 x 2 px).
constexpr float kMinHalfExtent = 1.0f / BodyInfo::m_fPtmRatio;

} // namespace

void BulletBodyInfo::initB2Body(std::shared_ptr<b2World> world, engine::Vec2 position)
{
    m_pWorld = world;
    if (!world) {
        return;
    }
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = toMeters(position);
    def.angle = 0.0f;
    def.fixedRotation = false;
    def.gravityScale = 0.0f;
    def.bullet = false;
    def.allowSleep = true;
    def.awake = true;
    def.enabled = true;
    m_pBody = world->CreateBody(&def);

    const engine::Size size = m_pNode != nullptr ? m_pNode->getContentSize() : engine::Size();
    b2PolygonShape box;
    box.SetAsBox(std::max(size.width * 0.5f / m_fPtmRatio, kMinHalfExtent),
                 std::max(size.height * 0.5f / m_fPtmRatio, kMinHalfExtent));
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.density = 1.0f;
    fixture.friction = 0.0f;
    fixture.restitution = 0.0f;
    fixture.isSensor = false;
    fixture.filter.categoryBits = kBulletCategory;
    fixture.filter.maskBits = kBulletMask;
    fixture.filter.groupIndex = 0;
    m_pBody->CreateFixture(&fixture);
    attachToBody();
}
