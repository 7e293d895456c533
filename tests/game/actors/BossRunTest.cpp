/*
 * Plays a boss stage through the real play layer, where the builder brings in the boss, its skill
 * reaches the buff layer and its death advances the stage. The tests start at stage 5, wait for
 * the boss, then wait on visible results such as the ball count or the shield, with frame limits
 * so that a missing event fails.
 */
#include "framework/state/StateManager.h"
#include "game/actors/BossBoxActor0.h"
#include "game/actors/BossBuffManager.h"
#include "game/level/GameActorManager.h"
#include "game/level/GameLevelBuilder.h"
#include "game/play/UIGameBuff.h"
#include "game/play/UIGameBuffNode.h"
#include "tests/game/play/PlayRunTest.h"

namespace {

/// The boss of general stage 5 (a shield boss) in a real run.
class BossRunTest : public velmora_test::PlayRunTest
{
protected:
    // A failed wait is recorded but does not stop the helper, which returns a value; it then
    // returns null.
    BossBoxActor* startBossStage()
    {
        startRun(GamePlayData::General, 5);
        stepUntilPlaying();
        EXPECT_TRUE(velmora_test::stepUntil([this] { return builder()->getCurrentBoss() != nullptr; }, 600));
        return builder()->getCurrentBoss();
    }
    GameLevelBuilder* builder() const { return m_pLayer->getGameLevelBuilder(); }
    static GameActorManager* actors() { return ruvo::Singleton<GameActorManager>::getIntance(); }
    static bool isLiveBoss(BossBoxActor* boss) { return actors()->getIsHaveBoss(boss); }
    bool shieldUp() const { return builder()->getBuffManager()->getIsBuff(BossBuffProtect); }
};

TEST_F(BossRunTest, TheBossThrowsBallsAndShowsItsShieldOnTheBuffLayer)
{
    BossBoxActor* boss = startBossStage();
    ASSERT_NE(dynamic_cast<BossBoxActor0*>(boss), nullptr);
    ASSERT_TRUE(velmora_test::stepUntil([] { return actors()->getBoxCount() > 0; }, 10))
        << "no wave on the first free update";

    ASSERT_TRUE(velmora_test::stepUntil([this] { return shieldUp(); }, 600));
    UIGameBuffNode* indicator = m_pLayer->getUIGameBuff()->getBossBuff();
    ASSERT_NE(indicator, nullptr);
    // The shield's 2.5 s reach the indicator as whole seconds.
    EXPECT_FLOAT_EQ(indicator->getDuration(), 2.0f);
    EXPECT_EQ(indicator->getPicture(), "ui/Skills/buff_protect.png");
    const float life = boss->getBoxActorData().getLife();
    boss->attacted(boss->getSpriteNode()->getPosition());
    EXPECT_FLOAT_EQ(boss->getBoxActorData().getLife(), life);
}

TEST_F(BossRunTest, WhileTheRunIsHeldTheBossNeitherThrowsNorUsesItsSkill)
{
    BossBoxActor* boss = startBossStage();
    ASSERT_TRUE(velmora_test::stepUntil([] { return actors()->getBoxCount() > 0; }, 10));
    const int balls = actors()->getBoxCount();
    const bool shield = shieldUp();

    // The revive offer's state is queued: the actors still move, the boss's clocks stand still.
    m_pLayer->getStateManager()->changeState("GameOver");
    // Updating just the manager for 12 s leaves the play layer out, so the queued state stays
    // queued.
    for (int frame = 0; frame < 60 * 12; ++frame) {
        actors()->updataActorManager(1.0f / 60.0f);
    }
    EXPECT_EQ(actors()->getBoxCount(), balls);
    EXPECT_EQ(shieldUp(), shield);

    m_pLayer->getStateManager()->startState("GamePlay");
    // The count has to rise above its held value, which shows that throwing goes on after the
    // hold.
    EXPECT_TRUE(velmora_test::stepUntil([&] { return actors()->getBoxCount() > balls; }, 60 * 6));
    EXPECT_TRUE(isLiveBoss(boss));
}

TEST_F(BossRunTest, KillingTheBossClearsTheFieldEndsTheStageAndHidesItsSkill)
{
    BossBoxActor* boss = startBossStage();
    ASSERT_TRUE(velmora_test::stepUntil([this] { return shieldUp(); }, 600));
    // The shield must be down before the hits start: a shielded boss loses no life, and the loop
    // runs no frames, so it would not end.
    ASSERT_TRUE(velmora_test::stepUntil([this] { return !shieldUp(); }, 600));
    while (!boss->getIsDead()) {
        boss->attacted(boss->getSpriteNode()->getPosition());
    }
    ASSERT_TRUE(velmora_test::stepUntil([this] { return !builder()->getIsBossStage(); }, 600))
        << "the boss stage never ended";
    EXPECT_EQ(actors()->getBoxCount(), 0);
    EXPECT_EQ(rules()->getCurrentStage(), 6);
    // One more frame lets the manager drop the boss after the stage has ended.
    velmora_test::stepFrames(1);
    EXPECT_FALSE(actors()->getIsHaveBoss(boss));
    EXPECT_FALSE(m_pLayer->getUIGameBuff()->getBossBuff()->getIsRunning());
}

} // namespace
