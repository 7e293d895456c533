/*
 * Flies one preview bullet and lets the same sprite be used again. `initBullet` fixes the start,
 * the lane and the sideways speed, so it has to run before the first `updateButtleShow`. The end
 * of a flight is only flagged, for `getIsCanRemove` to report, and `reInitBullet` clears the flag
 * for the next one.
 */
#include "screens/ButtleShow.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Ref.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "framework/tools/StringTools.h"

namespace {

// A preview bullet's flight ends a quarter of the window's height above the preview.
constexpr float kFlightShareOfWindow = 0.25f;

} // namespace

ButtleShow* ButtleShow::create(int vehicleId)
{
    return engine::makeConstructed<ButtleShow>(vehicleId);
}

bool ButtleShow::init()
{
    if (!engine::Sprite::init()) {
        return false;
    }
    // The texture cache logs a picture that cannot be loaded.
    engine::Texture2D* picture =
        engine::TextureCache::instance().addImage(ruvo::StringTools::format("ui/ball/bullet%d.png", m_nCarID));
    if (picture == nullptr) {
        return false;
    }
    setTexture(picture);
    return true;
}

void ButtleShow::initBullet(engine::Vec2 start, float targetX)
{
    m_fTargetX = targetX;
    // Distance over a fixed time, so near and far lanes take equally long: with a time of 0.5, a
    // lane 60 away gives 120 per second. The value has no sign; the update picks the direction.
    m_fSpeedX = std::fabs(targetX - start.x) / m_fMoveXTime;
    setPosition(start);
}

void ButtleShow::reInitBullet(engine::Vec2 start, float targetX)
{
    initBullet(start, targetX);
    setVisible(true);
    m_bIsCanRemove = false;
}

void ButtleShow::updateButtleShow(float dt)
{
    if (m_bIsCanRemove) {
        return;
    }
    engine::Vec2 position = getPosition();
    // Tested before moving, so the bullet can pass the limit by one step and is hidden on the next
    // update.
    if (position.y > engine::Director::instance().getWinSize().height * kFlightShareOfWindow) {
        m_bIsCanRemove = true;
        setVisible(false);
        return;
    }
    position.y += m_fSpeedY * dt;
    const float step = m_fSpeedX * dt;
    if (position.x < m_fTargetX) {
        // The clamp stops the bullet on its lane: from 95 with a step of 8 and a target of 100 it
        // lands on 100, not 103.
        position.x = std::min(m_fTargetX, position.x + step);
    } else if (position.x > m_fTargetX) {
        position.x = std::max(m_fTargetX, position.x - step);
    }
    setPosition(position);
}

bool ButtleShow::getIsCanRemove()
{
    return m_bIsCanRemove;
}
