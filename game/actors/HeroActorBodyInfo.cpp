#include "game/actors/HeroActorBodyInfo.h"

#include <box2d/b2_polygon_shape.h>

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
    auto* hero = dynamic_cast<HeroActor*>(m_pNode);
    const int carID = hero != nullptr ? hero->getActorData()->getCarID() : 0;
    const float halfWidth = halfWidthOf(shapeLevelOf(carID));

    // Made where the vehicle stands, so no contact is ever tested at the world origin.
    b2BodyDef body = actorBodyAt(position);
    body.type = b2_kinematicBody;
    body.fixedRotation = true;
    // The body is only ever moved by its node, so it has no velocity and would fall asleep even
    // while dragged; asleep, it would never meet a prop that has come to rest (two sleeping
    // bodies get no contact).
    body.allowSleep = false;
    b2PolygonShape box;
    box.SetAsBox(halfWidth, kHalfHeight);
    if (makeBody(world, body, actorFixtureOf(box, kVehicleCategory, kVehicleMask)) && hero != nullptr) {
        hero->setBoxSize(halfWidth, kHalfHeight);
    }
}
