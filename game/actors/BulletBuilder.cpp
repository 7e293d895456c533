/*
 * Turns a number of bullets per second into a repeating pattern of shots and fires it on a clock.
 * `setBullet` must run before the first shot: it fills the slot counts, the lanes derived from
 * them and the interval. `upBullet` then counts down and, when a shot is due, has `createBullet`
 * send the next slot's bullets through the actor manager. The sound runs on its own ready flag, so
 * it does not follow the shot rate.
 */
#include "game/actors/BulletBuilder.h"

#include <algorithm>

#include "framework/audio/MusicManager.h"
#include "framework/tools/Singleton.h"
#include "game/actors/HeroActor.h"
#include "game/actors/HeroActorBodyInfo.h"
#include "game/data/CommonData.h"
#include "game/data/GamePlayData.h"
#include "game/level/GameActorManager.h"

namespace {

constexpr int kFireSoundId = 15;
/// Bullets leave from the vehicle's guns, above its centre.
constexpr float kMuzzleHeight = 160.0f;

} // namespace

BulletBuilder::BulletBuilder(HeroActor* owner)
    : BulletBuilder(owner, ruvo::Singleton<GamePlayData>::getIntance()->getCurrentFireSpeed())
{
}

BulletBuilder::BulletBuilder(HeroActor* owner, int bulletsPerSecond)
    : m_pOwner(owner),
      m_nBulletsPerSecond(bulletsPerSecond),
      m_nFireMax(CommonData::m_nFireMax),
      m_fBulletDis(CommonData::m_fBulletDis),
      m_pSelfToken(std::make_shared<BulletBuilder*>(this))
{
}

void BulletBuilder::setBullet()
{
    // A broken fire-speed table must not leave the vehicle without a plan (no slots to cycle).
    const int bullets = std::max(m_nBulletsPerSecond, 1);
    const int fireMax = std::max(m_nFireMax, 1);
    const int slots = std::min(bullets, fireMax);
    m_fFireInterval = 1.0f / static_cast<float>(slots);

    // The first fireMax bullets give every slot one; the rest widen the even slots, then the odd.
    m_vecSlotCounts.assign(static_cast<std::size_t>(slots), 0);
    int extraSlot = 0;
    for (int bullet = 0; bullet < bullets; ++bullet) {
        if (bullet < fireMax) {
            ++m_vecSlotCounts[static_cast<std::size_t>(bullet)];
            continue;
        }
        // With a limit of 20, 23 bullets make 20 slots and the three extra ones go to slots 0, 2
        // and 4. After slot 18 the walk moves to 1, and after 19 back to 0, so 45 bullets give
        // slots 0, 2, 4, 6 and 8 three each and the others two.
        ++m_vecSlotCounts[static_cast<std::size_t>(extraSlot)];
        if (extraSlot + 2 < fireMax) {
            extraSlot += 2;
        } else {
            extraSlot = (extraSlot + 2) % 2 == 0 ? 1 : 0;
        }
        // With a single slot the step from 0 leads to 1, which is past the end of the counts.
        if (extraSlot >= slots) {
            extraSlot = 0;
        }
    }

    m_vecLanes.clear();
    for (const int count : m_vecSlotCounts) {
        std::vector<float> lanes;
        for (int k = 0; k < count; ++k) {
            // Lanes are centred on the vehicle, from right to left: at 20 px spacing two bullets
            // get 10 and -10, three get 20, 0 and -20.
            lanes.push_back(static_cast<float>(count - 1) * m_fBulletDis * 0.5f - static_cast<float>(k) * m_fBulletDis);
        }
        m_vecLanes.push_back(lanes);
    }
}

void BulletBuilder::upBullet(float dt)
{
    m_fFireCountdown -= dt;
    if (m_fFireCountdown > 0.0f) {
        return;
    }
    if (!m_bIsAttack) {
        // Holding the clock at zero makes the first call after firing is turned on shoot at once.
        m_fFireCountdown = 0.0f;
        return;
    }
    m_fFireCountdown = m_fFireInterval;
    const HeroActorBodyInfo* bodyInfo = m_pOwner->getBodyInfo();
    createBullet(m_pOwner->getParent(), bodyInfo != nullptr ? bodyInfo->getB2World() : nullptr);
    playFireSound();
}

void BulletBuilder::createBullet(engine::Node* parent, std::shared_ptr<b2World> world)
{
    if (parent == nullptr || m_vecLanes.empty()) {
        return;
    }
    // The type is read at the first shot and then kept for this builder's life.
    if (m_nBulletType < 0) {
        m_nBulletType = m_pOwner->getActorData()->getCarID();
    }
    const std::vector<float>& lanes = m_vecLanes[static_cast<std::size_t>(m_nShotCount) % m_vecLanes.size()];
    const engine::Vec2& position = m_pOwner->getPosition();
    GameActorManager* actors = GameActorManager::getIntance();
    for (const float offset : lanes) {
        // All bullets of a shot start at the same muzzle point; only the lane's x spreads them.
        actors->craeteBullet(parent, world, engine::Vec2(position.x, position.y + kMuzzleHeight),
                             engine::Vec2(position.x + offset, 0.0f), m_nBulletType);
    }
    ++m_nShotCount;
}

void BulletBuilder::playFireSound()
{
    if (!m_bIsSoundReady) {
        return;
    }
    // Cleared before the call, so that an end reported during `playEffect` is not overwritten.
    m_bIsSoundReady = false;
    std::weak_ptr<BulletBuilder*> token = m_pSelfToken;
    const int audioId = ruvo::Singleton<ruvo::MusicManager>::getIntance()->playEffect(
        kFireSoundId, false, [token](int, const std::string&) {
            if (const std::shared_ptr<BulletBuilder*> self = token.lock()) {
                (*self)->m_bIsSoundReady = true;
            }
        });
    // A sound that could not start never reports its end, so the next shot tries again.
    if (audioId < 0) {
        m_bIsSoundReady = true;
    }
}
