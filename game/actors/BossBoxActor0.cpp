/*
 * Gives the boss a shield that comes and goes on the base class's skill clock. While the
 * protection buff is held, the base class ignores hits; the barrier picture is switched together
 * with it.
 */
#include "game/actors/BossBoxActor0.h"

#include "game/actors/BossBuffManager.h"

ruvo::GameActorInfo* BossBoxActor0::g_pGameActorInfo =
    new ruvo::GameActorInfo("BossBoxActor0", &BossBoxActor0::newIntance);

namespace {

// Variables in one source file are initialised from top to bottom, so the info pointer above is
// set before it is registered here.
[[maybe_unused]] const bool g_bBossBoxActor0Registered =
    ruvo::GameActorBase::RegsiterGameActorInfo(BossBoxActor0::g_pGameActorInfo);

} // namespace

ruvo::GameActorBase* BossBoxActor0::newIntance()
{
    return engine::make<BossBoxActor0>();
}

void BossBoxActor0::upAISkill(float dt)
{
    const float seconds = getBossParam("param1", 0.0f);
    upSkillClock(
        dt, seconds, BossBuffProtect,
        [this, seconds] {
            if (BossBuffManager* buffs = getBuffManager()) {
                buffs->createBuff(BossBuffProtect, seconds);
            }
            showProtected(true);
        },
        [this] {
            if (BossBuffManager* buffs = getBuffManager()) {
                buffs->removeBuff(BossBuffProtect);
            }
            showProtected(false);
        });
}

void BossBoxActor0::showProtected(bool on)
{
    // The barrier is made on first use and afterwards only shown or hidden.
    if (m_pProtectedSprite == nullptr) {
        if (m_pSpriteNode == nullptr) {
            return;
        }
        m_pProtectedSprite = engine::Sprite::create("ui/ball/Barrier_boss.png");
        m_pProtectedSprite->setName("ProtectedSprite");
        // Slightly larger than the boss: a scale of 1.5 gives 1.6.
        m_pProtectedSprite->setScale(m_pSpriteNode->getScale() + 0.1f);
        m_pProtectedSprite->setPosition(m_pSpriteNode->getPosition());
        addChild(m_pProtectedSprite);
    }
    m_pProtectedSprite->setVisible(on);
}
