/*
 * Makes a boss hard to hit for a while by shrinking both its picture and its collision circle. The
 * skill clock calls the first lambda when a use starts and the second when it ends, and the second
 * undoes what the first did.
 */
#include "game/actors/BossBoxActor3.h"

#include "engine/actions/IntervalActions.h"
#include "game/actors/BossBoxActorBodyInfo.h"
#include "game/actors/BossBuffManager.h"

#include <box2d/box2d.h>

namespace {

/// Scales the radius of every circle of the body in place.
void scaleCollisionRadius(BossBoxActorBodyInfo* bodyInfo, float factor)
{
    b2Body* body = bodyInfo != nullptr ? bodyInfo->getB2Body() : nullptr;
    if (body == nullptr) {
        return;
    }
    // The radius is changed inside the existing fixtures, so the body keeps its identity, position
    // and filter settings.
    for (b2Fixture* fixture = body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext()) {
        if (fixture->GetType() == b2Shape::e_circle) {
            fixture->GetShape()->m_radius *= factor;
        }
    }
}

} // namespace

ruvo::GameActorInfo* BossBoxActor3::g_pGameActorInfo =
    new ruvo::GameActorInfo("BossBoxActor3", &BossBoxActor3::newIntance);

namespace {

[[maybe_unused]] const bool g_bBossBoxActor3Registered =
    ruvo::GameActorBase::RegsiterGameActorInfo(BossBoxActor3::g_pGameActorInfo);

} // namespace

ruvo::GameActorBase* BossBoxActor3::newIntance()
{
    return engine::make<BossBoxActor3>();
}

void BossBoxActor3::upAISkill(float dt)
{
    const float seconds = getBossParam("param2", 0.0f);
    upSkillClock(
        dt, seconds, -1,
        [this, seconds] {
            if (BossBuffManager* buffs = getBuffManager()) {
                buffs->createBuff(BossBuffSmall, seconds + 0.1f);
            }
            // The two factors must cancel out: 0.05 times 20 is 1, so a radius of 4 goes to 0.2
            // and back to 4. A start without its matching end would leave the circle at the wrong
            // size.
            scaleCollisionRadius(getBodyInfo(), 0.05f);
            if (m_pSpriteNode != nullptr) {
                // The scale is saved before the action starts, since the end step returns to this
                // value.
                m_fSaveScale = m_pSpriteNode->getScale();
                m_pSpriteNode->runAction(engine::ScaleTo::create(0.05f, getBossParam("param1", 1.0f)));
            }
        },
        [this] {
            scaleCollisionRadius(getBodyInfo(), 20.0f);
            if (m_pSpriteNode != nullptr) {
                m_pSpriteNode->runAction(engine::ScaleTo::create(0.05f, m_fSaveScale));
            }
        });
}
