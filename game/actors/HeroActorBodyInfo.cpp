#include "game/actors/HeroActorBodyInfo.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include "framework/config/ConfigFile.h"
#include "framework/log/Log.h"
#include "framework/tools/Singleton.h"
#include "game/actors/HeroActor.h"
#include "game/data/GameData.h"

namespace {

constexpr int kMissingShapeLevel = -65534;
constexpr float kHalfHeight = 4.6875f; // 150 px
constexpr std::uint16_t kVehicleCategory = 1;
constexpr std::uint16_t kVehicleMask = 494; // balls, floor, walls, 32, 64, bosses, props

/// Half the box width in metres: 150 px at shape level 0, narrower by 7.5 px a level.
float halfWidthOf(int shapeLevel)
{
    return (0.5f + 0.05f * static_cast<float>(10 - shapeLevel)) * kHalfHeight;
}

int shapeLevelOf(int carID)
{
    const ruvo::ConfigFile* cars = ruvo::Singleton<GameData>::getIntance()->getCarInfoConfig();
    const int level = cars != nullptr ? cars->getInt(carID, "shape_level", kMissingShapeLevel) : kMissingShapeLevel;
    if (level == kMissingShapeLevel) {
        // Without the column the box would be far wider than the screen and every ball would hit it.
        RUVO_LOG("HeroActorBodyInfo::initB2Body", "CarList has no shape_level for vehicle %d; using level 0", carID);
        return 0;
    }
    return level;
}

} // namespace

void HeroActorBodyInfo::initB2Body(std::shared_ptr<b2World> world, engine::Vec2 position)
{
    m_pWorld = world;
    if (!world) {
        return;
    }
    auto* hero = dynamic_cast<HeroActor*>(m_pNode);
    const int carID = hero != nullptr ? hero->getActorData()->getCarID() : 0;
    const float halfWidth = halfWidthOf(shapeLevelOf(carID));

    b2BodyDef def;
    def.type = b2_kinematicBody;
    // Made where the vehicle stands, so no contact is ever tested at the world origin.
    def.position = toMeters(position);
    def.angle = 0.0f;
    def.fixedRotation = true;
    def.gravityScale = 0.0f;
    // The body is only ever moved by its node, so it has no velocity and would fall asleep even
    // while dragged; asleep, it would never meet a prop that has come to rest (two sleeping
    // bodies get no contact).
    def.allowSleep = false;
    def.awake = true;
    def.enabled = true;
    m_pBody = world->CreateBody(&def);

    b2PolygonShape box;
    box.SetAsBox(halfWidth, kHalfHeight);
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.density = 1.0f;
    fixture.friction = 0.0f;
    fixture.restitution = 0.0f;
    fixture.isSensor = false;
    fixture.filter.categoryBits = kVehicleCategory;
    fixture.filter.maskBits = kVehicleMask;
    fixture.filter.groupIndex = 0;
    m_pBody->CreateFixture(&fixture);
    attachToBody();

    if (hero != nullptr) {
        hero->setBoxSize(halfWidth, kHalfHeight);
    }
}
