/*
 * Previews one vehicle with its picture and a repeating stream of bullets. One second of fire is
 * split into volley slots, and a schedule shared by all previews holds the lane offsets of each
 * slot's bullets; the first init that finds it empty builds it. Each update retires finished
 * bullets, moves the live ones and then, when the timer has run out during an attack, fires the
 * next slot. Retired bullets stay children of the node and are used again before new ones are
 * made.
 */
#include "screens/UIChariotShow.h"

#include "engine/base/Ref.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "framework/log/Log.h"
#include "framework/tools/StringTools.h"
#include "screens/ButtleShow.h"

// Both lists are indexed by slot and must be rebuilt together: one holds a slot's bullet count,
// the other that many lane offsets.
std::vector<int> UIChariotShow::m_vecEmits;
std::vector<std::vector<float>> UIChariotShow::m_vecBulletOffsetX;

namespace {

/// Bullets per slot: one to every slot, then passes over the even and the odd slots in turn, so
/// the extra bullets spread evenly over one second of volleys.
std::vector<int> distributeBullets(int bullets, int slots)
{
    std::vector<int> counts(static_cast<std::size_t>(slots), 0);
    if (slots <= 0) {
        return counts;
    }
    int left = bullets;
    for (int slot = 0; slot < slots && left > 0; ++slot, --left) {
        ++counts[static_cast<std::size_t>(slot)];
    }
    // Eight bullets over five slots give 1 each, then the three left go to slots 0, 2 and 4: 2, 1,
    // 2, 1, 2. With a single slot the odd pass adds nothing, but the next even pass does, so the
    // loop still ends.
    int first = 0;
    while (left > 0) {
        for (int slot = first; slot < slots && left > 0; slot += 2, --left) {
            ++counts[static_cast<std::size_t>(slot)];
        }
        first = 1 - first;
    }
    return counts;
}

/// Centred lanes `spacing` apart, the first on the right.
std::vector<float> laneOffsets(int count, float spacing)
{
    std::vector<float> offsets;
    offsets.reserve(static_cast<std::size_t>(count));
    // Three lanes 10 apart start at 10 and give 10, 0, -10; two give 5 and -5, so the volley stays
    // centred for odd and even counts.
    const float first = static_cast<float>(count - 1) * spacing * 0.5f;
    for (int k = 0; k < count; ++k) {
        offsets.push_back(first - static_cast<float>(k) * spacing);
    }
    return offsets;
}

} // namespace

UIChariotShow* UIChariotShow::create(int vehicleId)
{
    return engine::makeConstructed<UIChariotShow>(vehicleId);
}

bool UIChariotShow::init()
{
    if (!engine::Node::init()) {
        return false;
    }
    const std::string picture = ruvo::StringTools::format("ui/ball/plane%d.png", m_nCarID);
    // Without its picture the preview still holds its page; the texture cache logs the file.
    if (engine::TextureCache::instance().addImage(picture) != nullptr) {
        m_pCarSprite = engine::Sprite::create(picture);
        addChild(m_pCarSprite);
    }
    // The cast keeps this from being an integer division; 20 volleys a second would give 0.05 s.
    m_fVolleyInterval = 1.0f / static_cast<float>(CommonData::m_nFireMax);
    scheduleUpdate();
    if (m_vecEmits.empty()) {
        initBullet();
    }
    return true;
}

void UIChariotShow::initBullet()
{
    // There are never more slots than bullets, so the first pass of the distribution leaves no
    // slot empty: 8 bullets with room for 20 slots use 8.
    const int slots = m_fVolleySlotMax >= static_cast<float>(m_nBulletsPerSecond) ? m_nBulletsPerSecond
                                                                                  : static_cast<int>(m_fVolleySlotMax);
    m_vecEmits = distributeBullets(m_nBulletsPerSecond, slots);
    m_vecBulletOffsetX.clear();
    for (int count : m_vecEmits) {
        m_vecBulletOffsetX.push_back(laneOffsets(count, m_fBulletDis));
    }
}

void UIChariotShow::createBullet()
{
    // Without this check the modulo below would divide by zero.
    if (m_vecEmits.empty()) {
        return;
    }
    const std::size_t slot = static_cast<std::size_t>(m_nVolleyCount) % m_vecEmits.size();
    const engine::Vec2 muzzle(kMuzzleX, kMuzzleY);
    for (float offset : m_vecBulletOffsetX[slot]) {
        ButtleShow* bullet = nullptr;
        if (!m_setFreeBullets.empty()) {
            bullet = *m_setFreeBullets.begin();
            m_setFreeBullets.erase(m_setFreeBullets.begin());
            // A reused bullet is already a child of this node, so it is only set up again and not
            // added a second time.
            bullet->reInitBullet(muzzle, offset);
        } else if (!m_bBulletPictureMissing) {
            bullet = ButtleShow::create(m_nCarID);
            if (bullet == nullptr) {
                // One log line, not twenty a second: the volleys go on without bullets.
                RUVO_LOG("createBullet", "UIChariotShow: vehicle %d has no bullet picture", m_nCarID);
                m_bBulletPictureMissing = true;
                continue;
            }
            bullet->initBullet(muzzle, offset);
            addChild(bullet);
        }
        if (bullet != nullptr) {
            m_setLiveBullets.insert(bullet);
        }
    }
    ++m_nVolleyCount;
}

void UIChariotShow::update(float dt)
{
    // Retiring comes first, so a finished bullet is not moved again and is free for a volley fired
    // in this same update.
    for (auto it = m_setLiveBullets.begin(); it != m_setLiveBullets.end();) {
        if ((*it)->getIsCanRemove()) {
            m_setFreeBullets.insert(*it);
            it = m_setLiveBullets.erase(it);
        } else {
            ++it;
        }
    }
    for (ButtleShow* bullet : m_setLiveBullets) {
        bullet->updateButtleShow(dt);
    }
    m_fVolleyTimer -= dt;
    if (m_fVolleyTimer <= 0.0f) {
        if (m_bIsAttack) {
            // The timer restarts from the full interval, so a long frame fires one volley and does
            // not catch up on missed ones.
            m_fVolleyTimer = m_fVolleyInterval;
            createBullet();
        } else {
            // Held at 0 while not attacking, so the next attack fires on its first update instead
            // of waiting out an interval.
            m_fVolleyTimer = 0.0f;
        }
    }
}

void UIChariotShow::attackStart()
{
    m_bIsAttack = true;
}

void UIChariotShow::attackStop()
{
    // Only new volleys stop; bullets already in flight keep moving through update.
    m_bIsAttack = false;
}
