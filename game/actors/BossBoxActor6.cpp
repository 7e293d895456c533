/*
 * Slows the player's vehicle for a while. The skill clock calls the start lambda, which sets the
 * hero's speed scale from "param1" and shows the buff, and later the end lambda, which puts the
 * scale back to 1.
 */
#include "game/actors/BossBoxActor6.h"

#include "game/actors/BossBuffManager.h"
#include "game/actors/HeroActor.h"

namespace {

// There may be no hero when the skill starts or ends, in which case the call does nothing.
void setHeroSpeedScale(HeroActor* hero, float scale)
{
    if (hero != nullptr) {
        hero->setSpeedScale(scale);
    }
}

} // namespace

ruvo::GameActorInfo* BossBoxActor6::g_pGameActorInfo =
    new ruvo::GameActorInfo("BossBoxActor6", &BossBoxActor6::newIntance);

namespace {

[[maybe_unused]] const bool g_bBossBoxActor6Registered =
    ruvo::GameActorBase::RegsiterGameActorInfo(BossBoxActor6::g_pGameActorInfo);

} // namespace

ruvo::GameActorBase* BossBoxActor6::newIntance()
{
    return engine::make<BossBoxActor6>();
}

void BossBoxActor6::upAISkill(float dt)
{
    upSkillClock(
        dt, getBossParam("param2", 0.0f), BossBuffSlow,
        [this] {
            setHeroSpeedScale(getHeroActor(), getBossParam("param1", 1.0f));
            if (BossBuffManager* buffs = getBuffManager()) {
                buffs->createBuff(BossBuffSlow, getBossParam("cd", 0.0f));
            }
        },
        [] { setHeroSpeedScale(getHeroActor(), 1.0f); });
}
