#pragma once
// The vehicle preview on each page of the main menu's pager: the vehicle's picture, and the same
// bullet streams as the vehicle fires in a run, drawn as plain sprites without physics.
//
// Firing is off until `attackStart`. The volley tables (bullets per slot and their lanes) are
// worked out by the first preview built and shared by every later one. Bullets are pooled per
// preview: they are children of the preview, hidden when they leave their flight area and reused
// by later volleys, so a firing preview stops allocating once its pool covers one flight.
#include "engine/scene/Node.h"
#include "game/data/CommonData.h"

#include <set>
#include <vector>

namespace engine {
class Sprite;
}
class ButtleShow;

class UIChariotShow : public engine::Node
{
public:
    explicit UIChariotShow(int vehicleId) : m_nCarID(vehicleId) {}

    /// Bullets a preview fires per second.
    static constexpr int kBulletsPerSecond = 75;
    /// Where a volley starts, relative to the preview's origin.
    static constexpr float kMuzzleX = 0.0f;
    static constexpr float kMuzzleY = 140.0f;

    /// Null when `init` fails. A vehicle without a picture gets an empty preview (logged), so the
    /// pager keeps one preview per page.
    static UIChariotShow* create(int vehicleId);

    bool init() override;
    /// Moves finished bullets to the pool, flies the others, and fires a volley when the volley
    /// timer runs out while firing is on.
    void update(float dt) override;

    /// Works out the shared volley tables (called by the first preview's `init`).
    virtual void initBullet();
    /// Fires the next volley slot: reused bullets first, new ones when the pool is empty. Without
    /// a bullet picture only pooled bullets fly.
    virtual void createBullet();
    virtual void attackStart();
    virtual void attackStop();

    bool getIsAttack() const { return m_bIsAttack; }
    int getCarID() const { return m_nCarID; }
    int getVolleyCount() const { return m_nVolleyCount; }
    const std::set<ButtleShow*>& getLiveBullets() const { return m_setLiveBullets; }
    const std::set<ButtleShow*>& getFreeBullets() const { return m_setFreeBullets; }

    /// Bullets fired in each volley slot; filled once per process.
    static std::vector<int> m_vecEmits;
    /// For each slot, the x offset of each of its bullets (the first on the right).
    static std::vector<std::vector<float>> m_vecBulletOffsetX;

private:
    engine::Sprite* m_pCarSprite = nullptr;
    bool m_bIsAttack = false;
    int m_nCarID = 0;
    float m_fVolleyTimer = 0.0f;
    float m_fVolleyInterval = 0.0f;
    int m_nVolleyCount = 0;
    float m_fVolleySlotMax = static_cast<float>(CommonData::m_nFireMax);
    float m_fBulletDis = CommonData::m_fBulletDis;
    int m_nBulletsPerSecond = kBulletsPerSecond;
    std::set<ButtleShow*> m_setLiveBullets;
    std::set<ButtleShow*> m_setFreeBullets;
    /// Set once a bullet could not be made: no volley tries again.
    bool m_bBulletPictureMissing = false;
};
