#pragma once
// One bullet of a vehicle preview: flies straight up, sliding sideways to its lane in a fixed
// time, until it passes a quarter of the window's height; then it hides and waits for reuse.
#include "engine/base/Geometry.h"
#include "engine/scene/Sprite.h"
#include "game/data/CommonData.h"

class ButtleShow : public engine::Sprite
{
public:
    explicit ButtleShow(int vehicleId) : m_nCarID(vehicleId) {}

    /// Null when the bullet picture "ui/ball/bullet<id>.png" cannot be loaded.
    static ButtleShow* create(int vehicleId);

    /// Loads the bullet picture of the vehicle; false when it cannot be loaded.
    bool init() override;

    /// Places the bullet at `start`, aimed at the lane `targetX`.
    virtual void initBullet(engine::Vec2 start, float targetX);
    /// As `initBullet`, and shows the bullet again for another flight.
    virtual void reInitBullet(engine::Vec2 start, float targetX);
    /// One step of the flight; nothing once the bullet has left its flight area.
    virtual void updateButtleShow(float dt);
    virtual bool getIsCanRemove();

    float getTargetX() const { return m_fTargetX; }
    float getSpeedX() const { return m_fSpeedX; }

private:
    bool m_bIsCanRemove = false;
    float m_fTargetX = 0.0f;
    float m_fSpeedX = 0.0f;
    float m_fSpeedY = CommonData::m_fBulletSpeed;
    float m_fMoveXTime = CommonData::m_fBulletMoveXTime;
    int m_nCarID = 0;
};
