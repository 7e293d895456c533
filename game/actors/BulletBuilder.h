#pragma once
#include <memory>
#include <vector>

#include "engine/base/Geometry.h"

class HeroActor;
class b2World;
namespace engine {
class Node;
}

/// Plans and times the vehicle's fire. The plan is fixed when the vehicle is made: S bullets a
/// second (the fire-speed level + 4) become at most 20 shots a second, and the bullets beyond 20
/// widen some shots into pairs or triples side by side 20 px apart. Consecutive shots cycle
/// through the slots of the plan. Made with new and deleted by its vehicle; game thread only.
class BulletBuilder
{
public:
    /// Bullets per second from the run's fire-speed level.
    explicit BulletBuilder(HeroActor* owner);
    BulletBuilder(HeroActor* owner, int bulletsPerSecond);

    /// Builds the slot counts, lanes and fire interval from the bullets per second.
    void setBullet();
    /// Firing on or off; a shot waits for the next `upBullet`.
    void setIsAttack(bool attack) { m_bIsAttack = attack; }
    bool getIsAttack() const { return m_bIsAttack; }
    /// The fire clock: one shot per fire interval while firing is on, at most one per call
    /// (a long frame drops its overshoot). Plays the fire sound unless it is still playing.
    void upBullet(float dt);
    /// One shot of the current slot from the vehicle's position, each bullet through the actor
    /// manager into `parent`.
    void createBullet(engine::Node* parent, std::shared_ptr<b2World> world);

    float getFireInterval() const { return m_fFireInterval; }
    int getSlotCount() const { return static_cast<int>(m_vecSlotCounts.size()); }
    const std::vector<int>& getSlotCounts() const { return m_vecSlotCounts; }
    /// The x offsets from the vehicle of the bullets of each slot.
    const std::vector<std::vector<float>>& getLanes() const { return m_vecLanes; }
    int getShotCount() const { return m_nShotCount; }
    bool getIsSoundReady() const { return m_bIsSoundReady; }

private:
    void playFireSound();

    int m_nBulletType = -1;
    float m_fFireCountdown = 0.0f;
    HeroActor* m_pOwner = nullptr;
    bool m_bIsAttack = false;
    int m_nBulletsPerSecond = 0;
    int m_nFireMax = 0;
    float m_fBulletDis = 0.0f;
    float m_fFireInterval = 0.0f;
    std::vector<std::vector<float>> m_vecLanes;
    std::vector<int> m_vecSlotCounts;
    int m_nShotCount = 0;
    bool m_bIsSoundReady = true;
    /// Lets the fire sound's completion callback, which may come after this builder is gone,
    /// find out whether it still exists.
    std::shared_ptr<BulletBuilder*> m_pSelfToken;
};
