/*
 * Moves a boss across the screen and back on a timer, at the height it already has. Idle time adds
 * up in upAISkill until it exceeds "cd"; one action sequence then does the whole sweep, and its
 * last step clears the flag that had stopped the clock. The class is registered with the actor
 * base by name and factory during static initialisation.
 */
#include "game/actors/BossBoxActor1.h"

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Director.h"
#include "framework/tools/MathTools.h"
#include "game/actors/BossBuffManager.h"

ruvo::GameActorInfo* BossBoxActor1::g_pGameActorInfo =
    new ruvo::GameActorInfo("BossBoxActor1", &BossBoxActor1::newIntance);

namespace {

// Statics in one source file are initialised in the order of their definitions, so the info object
// above exists before this line reads it.
[[maybe_unused]] const bool g_bBossBoxActor1Registered =
    ruvo::GameActorBase::RegsiterGameActorInfo(BossBoxActor1::g_pGameActorInfo);

} // namespace

ruvo::GameActorBase* BossBoxActor1::newIntance()
{
    return engine::make<BossBoxActor1>();
}

void BossBoxActor1::upAISkill(float dt)
{
    // The cooldown counts only between sweeps.
    if (m_bIsSkill) {
        return;
    }
    m_fSkillTime += dt;
    if (m_fSkillTime <= getBossParam("cd", 0.0f) || m_pSpriteNode == nullptr) {
        return;
    }
    m_bIsSkill = true;
    m_fSkillTime = 0.0f;
    const float leg = getBossParam("param1", 1.0f);
    // The sequence has five legs, four moves and one wait. With a leg of 1 second the buff is
    // given 5.2 seconds, which createBuff cuts to 5 whole seconds for the indicator.
    if (BossBuffManager* buffs = getBuffManager()) {
        buffs->createBuff(BossBuffMove, leg * 5.0f + 0.2f);
    }

    const engine::Director& director = engine::Director::instance();
    const float originX = director.getVisibleOrigin().x;
    const float visibleWidth = director.getVisibleSize().width;
    const float y = m_pSpriteNode->getPositionY();
    const engine::Vec2 centre(originX + 0.5f * visibleWidth, y);
    // A draw of 0 means the left edge and 1 the right. The two draws are separate, so both sweeps
    // can go to the same side.
    const float edgeA = static_cast<float>(ruvo::MathTools::randIntNum(0, 1));
    const float edgeB = static_cast<float>(ruvo::MathTools::randIntNum(0, 1));
    m_pSpriteNode->runAction(engine::Sequence::create(
        {engine::MoveTo::create(leg, engine::Vec2(originX + edgeA * visibleWidth, y)),
         engine::MoveTo::create(leg, centre), engine::Delay::create(leg),
         engine::MoveTo::create(leg, engine::Vec2(originX + edgeB * visibleWidth, y)),
         engine::MoveTo::create(leg, centre), engine::Call::create([this] { m_bIsSkill = false; })}));
}
