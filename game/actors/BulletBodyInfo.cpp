#include "game/actors/BulletBodyInfo.h"

#include <algorithm>

#include <box2d/b2_polygon_shape.h>

#include "engine/scene/Node.h"

namespace {

constexpr std::uint16_t kBulletCategory = 16;
constexpr std::uint16_t kBulletMask = 130; // balls and bosses
/// A bullet without its picture still gets a box Box2D can work with (2 x 2 px).
constexpr float kMinHalfExtent = 1.0f / BodyInfo::m_fPtmRatio;

} // namespace

void BulletBodyInfo::initB2Body(std::shared_ptr<b2World> world, engine::Vec2 position)
{
    const engine::Size size = m_pNode != nullptr ? m_pNode->getContentSize() : engine::Size();
    b2PolygonShape box;
    box.SetAsBox(std::max(size.width * 0.5f / m_fPtmRatio, kMinHalfExtent),
                 std::max(size.height * 0.5f / m_fPtmRatio, kMinHalfExtent));
    makeBody(world, actorBodyAt(position), actorFixtureOf(box, kBulletCategory, kBulletMask));
}
