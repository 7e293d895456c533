// The revive offer and the level-complete dialog over a real run: the play layer's machine, its
// vehicle and its map.
#include <gtest/gtest.h>

#include "framework/state/State.h"
#include "framework/state/StateManager.h"
#include "framework/tools/MathTools.h"
#include "game/actors/HeroActor.h"
#include "game/actors/HeroActorData.h"
#include "game/level/GameActorManager.h"
#include "game/play/GamePlayLayer.h"
#include "screens/UIGameOver.h"
#include "screens/UINextLevel.h"
#include "screens/UIRelive.h"
#include "tests/screens/RewardDialogTestSupport.h"

using velmora_test::RewardDialogTest;
using velmora_test::stepFrames;
using velmora_test::stepUntil;

namespace {

// Plays a real run up to a dialog and checks that the answer given there reaches the play layer,
// the run rules and the saved record. Tests call startRun() first, because stateName() and
// loseTheVehicle() read the layer it creates. The offer appears as a scene of its own over the
// run, so tests wait for the current scene to be m_pRun again before they look at the run's state.
class RunDialogsTest : public RewardDialogTest
{
protected:
    // The fixed window size and random seed give each run the same starting conditions, so its map
    // and actors do not vary between executions.
    void SetUp() override
    {
        RewardDialogTest::SetUp();
        director().setWinSize(engine::Size(1536.0f, 2048.0f));
        ruvo::MathTools::setTimeSeed(12345);
    }
    void TearDown() override
    {
        m_pLayer = nullptr;
        RewardDialogTest::TearDown();
    }

    // Stage and map are saved before the rules are initialised and the layer is created, so both
    // start from these values. The base set-up already initialised the rules, but with the earlier
    // stage. It returns once the machine is in "GamePlay", when the vehicle can be attacked.
    void startRun(int generalStage)
    {
        saved().setCurrentGeneralStage(generalStage);
        saved().setCurrentSelectSceneID(0);
        rules().init(GamePlayData::General);
        m_pLayer = GamePlayLayer::create();
        ASSERT_NE(m_pLayer, nullptr);
        m_pRun = openLayer(m_pLayer);
        ASSERT_TRUE(stepUntil([this] { return stateName() == "GamePlay"; }));
    }
    // Gives an empty string while no state is active, so a wait on a name simply goes on instead
    // of reading through null.
    std::string stateName() const
    {
        ruvo::State* now = m_pLayer->getStateManager()->getNowState();
        return now != nullptr ? now->getStateName() : "";
    }
    /// Ends the vehicle's lives and waits for the revive offer.
    UIRelive* loseTheVehicle()
    {
        HeroActor* hero = m_pLayer->getHeroActor();
        // The damage equals the remaining life, so one hit is enough whatever the vehicle's values
        // are.
        hero->attacked(hero->getActorData()->getLife());
        UIRelive* offer = nullptr;
        // Looks through the current scene's layers after each step and keeps the first match. If
        // the wait runs out the result is null, which the tests assert on.
        stepUntil([&offer] {
            ruvo::UIScene* now = ruvo::UIManager::getIntance()->getNowScene();
            for (ruvo::UILayer* layer : now->getLayerStack()) {
                offer = offer != nullptr ? offer : dynamic_cast<UIRelive*>(layer);
            }
            return offer != nullptr;
        });
        return offer;
    }

    GamePlayLayer* m_pLayer = nullptr;
};

} // namespace

TEST_F(RunDialogsTest, ABoughtReviveRestartsTheRunWithTheVehiclesLivesBack)
{
    startRun(1);
    setDiamonds(150);
    UIRelive* offer = loseTheVehicle();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(stateName(), "GameOver");

    tap(widgetIn(offer, "Button_Buy"));
    ASSERT_TRUE(stepUntil([this] { return manager().getNowScene() == m_pRun; }, 60));
    // The run's scene is back, and two more frames let its state machine leave "GameOver" before
    // the state is read. The balance of 150 falls to 50, so the revive costs 100.
    stepFrames(2);
    EXPECT_EQ(stateName(), "GamePlay");
    EXPECT_GT(m_pLayer->getHeroActor()->getActorData()->getLife(), 0);
    EXPECT_EQ(saved().getCurrentDiamond(), 50);
}

TEST_F(RunDialogsTest, ARefusalLeavesTheRunInGameOverUnderTheGameOverDialog)
{
    startRun(1);
    UIRelive* offer = loseTheVehicle();
    ASSERT_NE(offer, nullptr);
    tap(widgetIn(offer, "Button_No_Thanks"));
    ASSERT_TRUE(stepUntil([this] { return manager().getNowScene() == m_pRun; }, 60));
    stepFrames(30);
    EXPECT_EQ(stateName(), "GameOver");
    // The size has to be asserted before back(), which is undefined on an empty stack.
    ASSERT_EQ(m_pRun->getDialogStack().size(), 1u);
    EXPECT_NE(dynamic_cast<UIGameOver*>(m_pRun->getDialogStack().back()), nullptr);
}

TEST_F(RunDialogsTest, ClosingTheLevelCompleteDialogMovesTheRunToTheUnlockedMap)
{
    startRun(5);
    UINextLevel* dialog = UINextLevel::create();
    ASSERT_NE(dialog, nullptr);
    manager().showDialog(dialog, false, engine::Color4B(0, 0, 0, 200));
    // At 60 frames a second this runs 162 frames before the button is tapped.
    stepSeconds(2.7f);
    tap(widgetIn(dialog, "Button_Get"));
    ASSERT_TRUE(stepUntil([this] { return m_pRun->getDialogStack().empty(); }, 180));
    // The saved choice and the running rules keep the map separately, so both must move from 0 to
    // 1.
    EXPECT_EQ(saved().getCurrentSelectSceneID(), 1);
    EXPECT_EQ(rules().getCurrentStageSceneID(), 1);
    EXPECT_EQ(stateName(), "GamePlay");
}

TEST_F(RunDialogsTest, PlayingAgainFromTheGameOverDialogStartsANewRunOfTheSameMode)
{
    startRun(4);
    // The run holds 6 coins and the record 10, so collecting them must give 16 below.
    rules().addCurrentCoin(6);
    setCoins(10);
    UIRelive* offer = loseTheVehicle();
    ASSERT_NE(offer, nullptr);
    tap(widgetIn(offer, "Button_No_Thanks"));
    ASSERT_TRUE(stepUntil([this] { return !m_pRun->getDialogStack().empty(); }, 60));
    ruvo::UIDialog* over = m_pRun->getDialogStack().back();
    stepSeconds(0.5f);
    tap(widgetIn(over, "Button_Get"));
    stepSeconds(2.0f);
    EXPECT_EQ(saved().getCurrentCoin(), 16);
    EXPECT_EQ(saved().getCurrentGeneralStage(), 4);

    tap(widgetIn(over, "Button_Continue"));
    GamePlayLayer* next = nullptr;
    // The new run is recognised by finding a play layer under the root scene. It keeps mode and
    // stage 4, while the 6 coins of the old run must not carry over.
    ASSERT_TRUE(stepUntil([&next] {
        for (engine::Node* child : ruvo::UIManager::getIntance()->getRootScene()->getChildren()) {
            next = next != nullptr ? next : dynamic_cast<GamePlayLayer*>(child);
        }
        return next != nullptr;
    }, 60));
    EXPECT_EQ(rules().getCurrentMode(), GamePlayData::General);
    EXPECT_EQ(rules().getCurrentStage(), 4);
    EXPECT_EQ(rules().getCurrentCoins(), 0);
}
