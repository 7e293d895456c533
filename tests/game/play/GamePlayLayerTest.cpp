/*
 * Plays whole runs through the real play layer and checks how its state machine, input, props and
 * map change act on the hero, the rules and the scene stack. A test opens a run with startRun, and
 * most then step until the first state is taken, since the layer's first update has not run before
 * that. Input goes through the director's queue and takes a frame to arrive, while props and state
 * requests are called on the layer directly. Rules, saved progress and the actor manager are
 * singletons, so they are checked apart from the layer.
 */
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include "engine/events/KeyCode.h"
#include "engine/scene/Scene.h"
#include "framework/scene/UIManager.h"
#include "framework/scene/UIScene.h"
#include "framework/state/StateManager.h"
#include "game/actors/BoxActor.h"
#include "game/actors/BoxActorBodyInfo.h"
#include "game/actors/BulletBuilder.h"
#include "game/actors/HeroActor.h"
#include "game/actors/HeroActorData.h"
#include "game/level/GameActorManager.h"
#include "game/level/GameLevelBuilder.h"
#include "game/physics/GamePhysical.h"
#include "game/play/GameBgLayer.h"
#include "game/play/UIGameBuff.h"
#include "game/play/UIGameBuffNode.h"
#include "game/play/UIGamePlay.h"
#include "tests/game/play/PlayRunTest.h"

namespace {

using velmora_test::PlayRunTest;

class GamePlayLayerTest : public PlayRunTest
{
protected:
    // Reads through m_pLayer, so startRun must have succeeded first.
    HeroActor* hero() const { return m_pLayer->getHeroActor(); }
    // A hero without a bullet builder counts as not firing, so a false result does not prove that
    // a builder exists.
    bool firing() const { return hero()->getBulletBuilder() != nullptr && hero()->getBulletBuilder()->getIsAttack(); }
    // The run alone gives a depth of 1; the revive offer or the pause on top of it gives 2.
    std::size_t sceneDepth() const { return ruvo::UIManager::getIntance()->getSceneStack().size(); }
};

// No update is awaited here: the children have to exist as soon as the run's scene is shown. Their
// z orders put the background (-1) behind the hero (50), then the play UI (100), the buffs (101)
// and the physics node (2000).
TEST_F(GamePlayLayerTest, BuildsTheRunWithItsChildrenInDrawingOrder)
{
    ASSERT_NE(startRun(GamePlayData::General), nullptr);
    ASSERT_NE(m_pLayer->getGameBgLayer(), nullptr);
    ASSERT_NE(m_pLayer->getGamePhysical(), nullptr);
    ASSERT_NE(m_pLayer->getUIGamePlay(), nullptr);
    ASSERT_NE(m_pLayer->getUIGameBuff(), nullptr);
    ASSERT_NE(hero(), nullptr);
    ASSERT_NE(m_pLayer->getGameLevelBuilder(), nullptr);

    EXPECT_EQ(m_pLayer->getGameBgLayer()->getLocalZOrder(), -1);
    EXPECT_EQ(m_pLayer->getUIGamePlay()->getLocalZOrder(), 100);
    EXPECT_EQ(m_pLayer->getUIGameBuff()->getLocalZOrder(), 101);
    EXPECT_EQ(m_pLayer->getGamePhysical()->getLocalZOrder(), 2000);
    EXPECT_EQ(hero()->getLocalZOrder(), 50);
    EXPECT_EQ(hero()->getParent(), m_pLayer);
    // 768 is half of the 1536 wide window, so the hero starts in the middle.
    EXPECT_EQ(hero()->getPosition(), engine::Vec2(768.0f, 355.0f));
    EXPECT_TRUE(m_pLayer->getGamePhysical()->getPhysicalWorld() != nullptr);
    EXPECT_EQ(GameActorManager::getIntance()->getGamePlayLayer(), m_pLayer);
    EXPECT_EQ(m_pLayer->getGameBgLayer()->getGamePlayLayer(), m_pLayer);
}

TEST_F(GamePlayLayerTest, TheFirstUpdateStartsPlayingAndTheDeadVehicleBringsTheReviveOffer)
{
    ASSERT_NE(startRun(GamePlayData::General), nullptr);
    stepUntilPlaying();
    EXPECT_EQ(m_pLayer->getStateManager()->getNowState()->getStateName(), "GamePlay");
    EXPECT_EQ(sceneDepth(), 1u);

    // Damage equal to the whole remaining life kills the hero in one hit, whatever life the
    // shipped tables give.
    hero()->attacked(hero()->getActorData()->getLife());
    ASSERT_TRUE(velmora_test::stepUntil([this] { return sceneDepth() == 2u; }, 120)) << "no revive offer";
    EXPECT_EQ(m_pLayer->getStateManager()->getNowState()->getStateName(), "GameOver");
    EXPECT_EQ(m_pLayer->getNewStateName(), "GameOver");

    // "GameOver" is final: nothing queued from inside the run leaves it.
    m_pLayer->changleState("GamePlay");
    // Checked without stepping a frame, so it is the request itself that must be refused, not a
    // later switch of state.
    EXPECT_EQ(m_pLayer->getNewStateName(), "GameOver");
}

TEST_F(GamePlayLayerTest, AfterARefusedReviveOnlyTheActorsAndThePhysicsGoOn)
{
    ASSERT_NE(startRun(GamePlayData::General), nullptr);
    stepUntilPlaying();
    // Waiting for the first enemy makes sure there is a ball whose movement can be followed after
    // the game is over.
    ASSERT_TRUE(velmora_test::stepUntil([this] { return m_pLayer->getGameLevelBuilder()->getEnemyCreatedCount() > 0; }));
    hero()->attacked(hero()->getActorData()->getLife());
    ASSERT_TRUE(velmora_test::stepUntil([this] { return sceneDepth() == 2u; }, 120));

    // Back on the run's scene, as after a refusal: the game-over dialog stands over it.
    ruvo::UIManager::getIntance()->resumeScene();
    velmora_test::stepFrames(1);
    GameLevelBuilder* builder = m_pLayer->getGameLevelBuilder();
    // The count and the interval are noted after the return to the run, so whatever happened
    // before the revive offer does not matter.
    const int made = builder->getEnemyCreatedCount();
    const float interval = builder->getIntervalTime();
    b2Body* ball = nullptr;
    for (engine::Node* child : m_pLayer->getChildren()) {
        // Boxes without a body are skipped; with several balls the last one in child order is
        // used.
        if (auto* box = dynamic_cast<BoxActor*>(child); box != nullptr && box->getBodyInfo() != nullptr) {
            ball = box->getBodyInfo()->getB2Body();
        }
    }
    ASSERT_NE(ball, nullptr);
    // A copy of the position, not a reference into the body, or the comparison after five seconds
    // would compare the body with itself.
    const b2Vec2 where = ball->GetPosition();
    seconds(5.0f);
    EXPECT_EQ(builder->getEnemyCreatedCount(), made);
    // Exact float equality is intended: a single tick of the spawn timer would change the value.
    EXPECT_EQ(builder->getIntervalTime(), interval) << "the spawn timers ran in game over";
    EXPECT_EQ(m_pLayer->getNewStateName(), "GameOver");
    EXPECT_NE(ball->GetPosition(), where) << "the ball stood still in game over";
}

// Each touch is queued and followed by one frame, so its effect can be checked on the next line.
// Only the x of a touch is compared with the hero's target.
TEST_F(GamePlayLayerTest, TouchesSteerTheVehicleAndFireUntilTheTouchEnds)
{
    ASSERT_NE(startRun(GamePlayData::General), nullptr);
    stepUntilPlaying();

    touch(engine::TouchPhase::Began, engine::Vec2(300.0f, 900.0f));
    EXPECT_EQ(hero()->getTargetX(), 300.0f);
    EXPECT_TRUE(firing());
    touch(engine::TouchPhase::Moved, engine::Vec2(1200.0f, 400.0f));
    EXPECT_EQ(hero()->getTargetX(), 1200.0f);
    EXPECT_TRUE(firing());
    touch(engine::TouchPhase::Ended, engine::Vec2(1000.0f, 400.0f));
    // The end of a touch still steers to its own x, 1000 rather than the earlier 1200, and stops
    // the fire as well.
    EXPECT_EQ(hero()->getTargetX(), 1000.0f);
    EXPECT_FALSE(firing());

    // A cancelled touch is not handled: the vehicle goes on firing.
    touch(engine::TouchPhase::Began, engine::Vec2(500.0f, 900.0f));
    touch(engine::TouchPhase::Cancelled, engine::Vec2(700.0f, 900.0f));
    EXPECT_TRUE(firing());
    EXPECT_EQ(hero()->getTargetX(), 500.0f);
}

TEST_F(GamePlayLayerTest, PropEffectsByType)
{
    ASSERT_NE(startRun(GamePlayData::Endless), nullptr);
    stepUntilPlaying();
    UIGameBuff* buffs = m_pLayer->getUIGameBuff();

    // Types outside 1 to 5 must do nothing, including a negative one. The frame stepped afterwards
    // gives a delayed effect the chance to show.
    for (int type : {0, 6, 42, -1}) {
        m_pLayer->propHandle(type);
    }
    velmora_test::stepFrames(1);
    EXPECT_FALSE(rules()->getIsIce());
    EXPECT_FALSE(rules()->getIsMad());
    EXPECT_FALSE(rules()->getIsCoinDouble());
    EXPECT_FALSE(buffs->getIceBuff()->isVisible());
    // With no action running on the scene at this point, the shake found later must come from the
    // bomb.
    EXPECT_EQ(ruvo::UIManager::getIntance()->getNowScene()->getNumberOfRunningActions(), 0u);

    m_pLayer->propHandle(1);
    EXPECT_TRUE(rules()->getIsIce());
    EXPECT_TRUE(buffs->getIceBuff()->isVisible());
    m_pLayer->propHandle(3);
    EXPECT_TRUE(rules()->getIsMad());
    m_pLayer->propHandle(5);
    EXPECT_TRUE(rules()->getIsCoinDouble());

    // The bomb shakes the scene even with no ball on screen.
    m_pLayer->propHandle(2);
    EXPECT_NE(ruvo::UIManager::getIntance()->getNowScene()->getActionByTag(ruvo::UIManager::kShakeActionTag), nullptr);

    const int lives = hero()->getActorData()->getLife();
    m_pLayer->propHandle(4);
    // The extra life is capped at the maximum: 2 of 3 lives would become 3, while 3 of 3 would
    // stay at 3.
    EXPECT_EQ(hero()->getActorData()->getLife(), std::min(lives + 1, hero()->getActorData()->getMaxLife()));
}

TEST_F(GamePlayLayerTest, ADeadVehicleTakesNoPropEffect)
{
    ASSERT_NE(startRun(GamePlayData::General), nullptr);
    stepUntilPlaying();
    // Only the flag is set and no frame follows, so the layer has not reached "GameOver" and the
    // dead hero alone must block the props. Type 1 would change a rule, type 2 would shake the
    // scene.
    hero()->setIsDead(true);
    m_pLayer->propHandle(1);
    m_pLayer->propHandle(2);
    EXPECT_FALSE(rules()->getIsIce());
    EXPECT_EQ(ruvo::UIManager::getIntance()->getNowScene()->getActionByTag(ruvo::UIManager::kShakeActionTag), nullptr);
}

TEST_F(GamePlayLayerTest, KeysPauseFreezeAndToggleTheDeveloperSwitches)
{
    ASSERT_NE(startRun(GamePlayData::General), nullptr);
    stepUntilPlaying();

    // The key helper queues a press and a release and steps one frame. A second F4 has to switch
    // the physics debug flag off again.
    key(engine::KeyCode::F4);
    EXPECT_TRUE(m_pLayer->getGamePhysical()->getIsDebug());
    key(engine::KeyCode::F4);
    EXPECT_FALSE(m_pLayer->getGamePhysical()->getIsDebug());
    key(engine::KeyCode::F5);
    EXPECT_TRUE(hero()->getIsDebug());

    key(engine::KeyCode::Enter);
    EXPECT_TRUE(rules()->getIsIce());

    // The back key comes last, because the pause puts another scene over the run and later keys
    // would no longer reach it.
    key(engine::KeyCode::Back);
    velmora_test::stepFrames(1);
    EXPECT_EQ(sceneDepth(), 2u) << "the back key did not pause the run";
}

TEST_F(GamePlayLayerTest, AMapChangeKeepsTheRunAndSwapsTheBackground)
{
    ASSERT_NE(startRun(GamePlayData::General), nullptr);
    stepUntilPlaying();
    // A score of 40 is set up first, so that a map change that restarted the run would show as a
    // lost score.
    m_pLayer->getGameLevelBuilder()->upScoreUI(40.0f);
    GameBgLayer* before = m_pLayer->getGameBgLayer();
    // The state object is compared by address later, so re-entering "GamePlay" with a new state
    // would fail as well.
    ruvo::State* state = m_pLayer->getStateManager()->getNowState();

    m_pLayer->changleScene(2);
    velmora_test::stepFrames(1);

    ASSERT_NE(m_pLayer->getGameBgLayer(), nullptr);
    EXPECT_NE(m_pLayer->getGameBgLayer(), before);
    EXPECT_EQ(m_pLayer->getGameBgLayer()->getSceneID(), 2);
    EXPECT_EQ(m_pLayer->getGameBgLayer()->getParent(), m_pLayer);
    EXPECT_EQ(m_pLayer->getGameBgLayer()->getLocalZOrder(), -1);
    // The chosen map has to reach both the saved progress and the rules of the current run.
    EXPECT_EQ(ruvo::Singleton<UserData>::getIntance()->getCurrentSelectSceneID(), 2);
    EXPECT_EQ(rules()->getCurrentStageSceneID(), 2);
    EXPECT_EQ(rules()->getCurrentScore(), 40);
    EXPECT_EQ(m_pLayer->getStateManager()->getNowState(), state);
    EXPECT_EQ(GameActorManager::getIntance()->getBalls().size(), 8u);
}

TEST_F(GamePlayLayerTest, ALayerThatGoesForgetsItsBindingInTheActorManager)
{
    ASSERT_NE(startRun(GamePlayData::General), nullptr);
    stepUntilPlaying();
    ruvo::UIManager::getIntance()->openScene(ruvo::UILayer::create(), ruvo::TRANSITION_NONE, ruvo::TransitionParam());
    // The layer goes away with its scene, so the fixture's pointer is cleared before the frames
    // that let this happen. The actor manager outlives the layer and would otherwise keep dangling
    // pointers to it and to the hero.
    m_pLayer = nullptr;
    velmora_test::stepFrames(2);
    EXPECT_EQ(GameActorManager::getIntance()->getGamePlayLayer(), nullptr);
    EXPECT_EQ(GameActorManager::getIntance()->getHeroActor(), nullptr);
}

} // namespace
