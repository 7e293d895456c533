/*
 * Enlarges the player's vehicle for a while through the shared buff manager. The skill clock
 * decides when a use starts and ends; the start lambda creates the buff, which enlarges the
 * vehicle, and the end lambda removes it, which restores the size.
 */
#include "game/actors/BossBoxActor4.h"

#include "game/actors/BossBuffManager.h"

ruvo::GameActorInfo* BossBoxActor4::g_pGameActorInfo =
    new ruvo::GameActorInfo("BossBoxActor4", &BossBoxActor4::newIntance);

namespace {

[[maybe_unused]] const bool g_bBossBoxActor4Registered =
    ruvo::GameActorBase::RegsiterGameActorInfo(BossBoxActor4::g_pGameActorInfo);

} // namespace

ruvo::GameActorBase* BossBoxActor4::newIntance()
{
    return engine::make<BossBoxActor4>();
}

void BossBoxActor4::upAISkill(float dt)
{
    upSkillClock(
        dt, getBossParam("param2", 0.0f), BossBuffBig,
        [this] {
            if (BossBuffManager* buffs = getBuffManager()) {
                buffs->createBuff(BossBuffBig, getBossParam("cd", 0.0f));
            }
        },
        [this] {
            if (BossBuffManager* buffs = getBuffManager()) {
                buffs->removeBuff(BossBuffBig);
            }
        });
}
