/*
 * Checks how a level builder makes balls, bosses, coins and props, keeps count of them and moves a
 * run from one stage to the next. Tests on a live run start it, step frames and then compare the
 * builder's counters with the stage, score and coins held by the rules. Killed count, ball amount
 * and stage total together decide when a general stage ends, so several tests set these directly
 * instead of playing the stage through. The two tests at the end build a `GameLevelBuilder` with
 * no layer, to cover its plain counting and its behaviour when it has nowhere to put actors.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/scene/Node.h"
#include "framework/config/ConfigFile.h"
#include "game/actors/BossBoxActor.h"
#include "game/actors/BoxActor.h"
#include "game/actors/BoxActorBodyInfo.h"
#include "game/actors/BoxActorData.h"
#include "game/actors/CoinActor.h"
#include "game/actors/HeroActor.h"
#include "game/actors/PropActor.h"
#include "game/level/GameActorManager.h"
#include "game/level/GameLevelBuilder.h"
#include "game/play/UIGamePlay.h"
#include "tests/game/play/PlayRunTest.h"

namespace {

using velmora_test::PlayRunTest;

class GameLevelBuilderTest : public PlayRunTest
{
protected:
    // Fetched from the layer on each call, so it follows `m_pLayer` when a test replaces the
    // layer. It is valid only once a layer has been made.
    GameLevelBuilder* builder() const { return m_pLayer->getGameLevelBuilder(); }

    /// The run's first update has handled the stage start.
    void startStage(int mode, int generalStage = 1)
    {
        // A failed assert in a helper leaves only the helper: the test that called `startStage`
        // still runs on.
        ASSERT_NE(startRun(mode, generalStage), nullptr);
        stepUntilPlaying();
    }

    // Picks the layer's direct children by `dynamic_cast`, so objects of a class derived from
    // `Actor` are found too. The pointers are borrowed and hold only while the layer keeps those
    // children.
    template <class Actor>
    std::vector<Actor*> childrenOf() const
    {
        std::vector<Actor*> found;
        for (engine::Node* child : m_pLayer->getChildren()) {
            if (auto* actor = dynamic_cast<Actor*>(child)) {
                found.push_back(actor);
            }
        }
        return found;
    }

    /// Fills the stage's ball amount past its total, as if its balls had all been made.
    static void passStageTotal()
    {
        // The loop can end only because each call moves the amount on, even with 0 as its
        // argument. No ball is made, so afterwards the rules count pieces that do not exist in the
        // layer.
        while (!rulesReachedAmount()) {
            rules()->setEnemySmallRangleAmount(0);
        }
    }
    // Strictly greater: an amount equal to the total is not yet past it, so `passStageTotal` goes
    // one step beyond.
    static bool rulesReachedAmount() { return rules()->getSmallRangleAmount() > rules()->getStageTotalEnemy(); }
};

// At 60 frames a second, two seconds are 120 frames. Counting starts right after the first ball,
// and one frame of slack either way absorbs rounding in the summed frame times.
TEST_F(GameLevelBuilderTest, TheFirstBallComesTheFrameAfterTheStartThenOneEveryTwoSeconds)
{
    startStage(GamePlayData::General);
    EXPECT_EQ(builder()->getEnemyCreatedCount(), 0) << "the start frame made a ball";
    velmora_test::stepFrames(1);
    ASSERT_EQ(builder()->getEnemyCreatedCount(), 1);
    EXPECT_EQ(builder()->getEnemyActiveAmount(), 1);
    EXPECT_GT(builder()->getEnemyActiveLife(), 0.0f);
    EXPECT_EQ(GameActorManager::getIntance()->getBoxCount(), 1);

    int frames = 0;
    // The cap of 600 frames turns a builder that has stopped spawning into a failed range check
    // instead of an endless loop.
    while (builder()->getEnemyCreatedCount() == 1 && frames < 600) {
        velmora_test::stepFrames(1);
        ++frames;
    }
    EXPECT_GE(frames, 119);
    EXPECT_LE(frames, 121);

    const std::vector<BoxActor*> balls = childrenOf<BoxActor>();
    ASSERT_FALSE(balls.empty());
    for (BoxActor* ball : balls) {
        // The user data is the ball's way back to the builder that made it, so each ball has to
        // carry it.
        EXPECT_EQ(ball->getUserData(), builder());
        const BoxActorData& data = ball->getBoxActorData();
        EXPECT_FALSE(data.getIsBossCreate());
        // From beyond a side edge, between 65 % and 85 % of the height, moving inward.
        EXPECT_TRUE(data.getPlaceInitPoint().x == 0.0f || data.getPlaceInitPoint().x == 1536.0f);
        // With a height of 2048 the band runs from 1331.2 to 1740.8; the extra unit on each side
        // allows for float rounding.
        EXPECT_GE(data.getPlaceInitPoint().y, 0.65f * 2048.0f - 1.0f);
        EXPECT_LE(data.getPlaceInitPoint().y, 0.85f * 2048.0f + 1.0f);
        // The sign follows the side: a start at x 0 moves right at 200, a start at x 1536 moves
        // left at -200.
        EXPECT_EQ(data.getMoveXV(), data.getPlaceInitPoint().x == 0.0f ? 200.0f : -200.0f);
    }
}

/// A run whose balls can never be made (a picture, a pool or a world that fails).
class BallsFailLayer : public GamePlayLayer
{
public:
    // Only ordinary balls fail. Boss data goes on to the base class, so a boss could still be made
    // on this layer.
    ruvo::GameActor* createEnemy(const BoxActorData& data) override
    {
        return data.getIsBoss() ? GamePlayLayer::createEnemy(data) : nullptr;
    }
};

TEST_F(GameLevelBuilderTest, ABallThatCannotBeMadeCountsForNothing)
{
    // The run is put together by hand because it needs its own layer class: first the stage and
    // the rules, then the layer, and last the scene that shows it.
    ruvo::Singleton<UserData>::getIntance()->setCurrentGeneralStage(1);
    rules()->init(GamePlayData::General);
    m_pLayer = engine::makeConstructed<BallsFailLayer>();
    ASSERT_NE(m_pLayer, nullptr);
    ruvo::UIManager::getIntance()->openScene(m_pLayer, ruvo::TRANSITION_NONE, ruvo::TransitionParam());
    stepUntilPlaying();
    seconds(12.0f); // six tries, more than the active limit

    // A null result must leave every counter alone. Were failed tries counted as active, they
    // would fill the limit and block spawning with no ball on screen to free a place.
    EXPECT_EQ(builder()->getEnemyCreatedCount(), 0);
    EXPECT_EQ(builder()->getEnemyActiveAmount(), 0);
    EXPECT_EQ(builder()->getEnemyActiveLife(), 0.0f);
    EXPECT_EQ(rules()->getSmallRangleAmount(), 0);
}

TEST_F(GameLevelBuilderTest, AFullActiveAmountStopsSpawningUntilABallIsGone)
{
    startStage(GamePlayData::General);
    // Each call takes up one active place with no ball behind it, so the limit is reached at once
    // and nothing can be shot or lost during the wait.
    while (builder()->getEnemyActiveAmount() < rules()->getMaxActiveLimit()) {
        builder()->addEnemyAmountLife(0.0f);
    }
    const int made = builder()->getEnemyCreatedCount();
    seconds(10.0f);
    EXPECT_EQ(builder()->getEnemyCreatedCount(), made);
    // Ten seconds would be room for about five balls. The interval stays at zero while the amount
    // is full, and the check below shows that a freed place is taken on the next frame, not after
    // a new two-second wait.
    EXPECT_EQ(builder()->getIntervalTime(), 0.0f);

    builder()->removeEnemyAmount(false);
    velmora_test::stepFrames(1);
    EXPECT_EQ(builder()->getEnemyCreatedCount(), made + 1) << "the freed place was not filled at once";
}

// Two conditions end a general stage: the ball amount is past the total, and as many pieces were
// killed as were counted. The first alone changes nothing for a whole second; once the second
// holds, one frame is enough.
TEST_F(GameLevelBuilderTest, AStagePastItsTotalWaitsForItsLastPiecesThenHandsOver)
{
    startStage(GamePlayData::General);
    passStageTotal();
    seconds(1.0f);
    EXPECT_EQ(rules()->getCurrentStage(), 1) << "the stage ended with pieces still alive";
    EXPECT_FALSE(builder()->getIsWaiting());

    // With `true` the killed count jumps to the full ball amount, whereas `false` adds a single
    // kill.
    builder()->addEnemyKilled(true);
    EXPECT_EQ(builder()->getEnemyKilledCount(), rules()->getSmallRangleAmount());
    // Read before the frame that ends the stage, so a ball made in that frame or during the wait
    // would show up as a difference.
    const int made = builder()->getEnemyCreatedCount();
    velmora_test::stepFrames(1);
    EXPECT_EQ(rules()->getCurrentStage(), 2);
    EXPECT_EQ(builder()->getEnemyKilledCount(), 0);
    EXPECT_TRUE(builder()->getIsWaiting());
    EXPECT_FALSE(builder()->getIsBossStage());
    seconds(3.0f);
    EXPECT_EQ(builder()->getEnemyCreatedCount(), made) << "balls came while the dialog was up";
}

// An endless stage needs no kills: passing the total is enough, and the next frame starts the
// following row with its ball amount back at 0.
TEST_F(GameLevelBuilderTest, AnEndlessStageMovesOnOneRowWithoutADialog)
{
    startStage(GamePlayData::Endless);
    EXPECT_FALSE(builder()->getIsBossStage());
    passStageTotal();
    velmora_test::stepFrames(1);
    EXPECT_EQ(rules()->getCurrentEndlessStage(), 2);
    EXPECT_EQ(rules()->getSmallRangleAmount(), 0);
    EXPECT_FALSE(builder()->getIsWaiting());
    const int made = builder()->getEnemyCreatedCount();
    seconds(3.0f);
    EXPECT_GT(builder()->getEnemyCreatedCount(), made) << "spawning stopped after the endless stage";
    // Endless progress has its own counter, so the general stage must still match the one stored
    // in the user data.
    EXPECT_EQ(rules()->getCurrentStage(), ruvo::Singleton<UserData>::getIntance()->getCurrentGeneralStage());
}

// Replays the random draws by hand and expects `createProp` to use them in the same order: the
// prop choice, then x, then y. One extra draw in between, or x and y swapped, would change the
// impulse.
TEST_F(GameLevelBuilderTest, APropsPushDrawsItsXBeforeItsY)
{
    startStage(GamePlayData::Endless);
    long seed = 1;
    for (; seed < 1000; ++seed) { // a seed whose prop draw gives a prop
        ruvo::MathTools::setTimeSeed(seed);
        if (rules()->getProps() >= 0) {
            break;
        }
    }
    // The search has already used up the draw of this seed, so the generator is set back to replay
    // it from the start.
    ruvo::MathTools::setTimeSeed(seed);
    ASSERT_GE(rules()->getProps(), 0);
    // Two separate statements fix the order of the draws. As arguments of one constructor call
    // they could be evaluated in either order, since C++ does not specify it.
    const float x = ruvo::MathTools::randFloatNum(-300.0f, 300.0f);
    const float y = ruvo::MathTools::randFloatNum(0.0f, 300.0f);

    ruvo::MathTools::setTimeSeed(seed);
    builder()->createProp(engine::Vec2(700.0f, 900.0f));
    const std::vector<PropActor*> props = childrenOf<PropActor>();
    ASSERT_EQ(props.size(), 1u);
    EXPECT_EQ(props[0]->getPropActorData().impulse, engine::Vec2(x, y));
}

// Removing the boss takes effect within the call: without another frame the stage is 6, the boss
// flag is cleared and the builder waits. The three seconds before it are longer than one spawn
// interval, so an ordinary ball would have shown up.
TEST_F(GameLevelBuilderTest, ABossStageShowsTheWarningAndMakesNoBall)
{
    startStage(GamePlayData::General, 5);
    EXPECT_TRUE(builder()->getIsBossStage());
    ASSERT_TRUE(velmora_test::stepUntil([this] { return builder()->getCurrentBoss() != nullptr; }, 600))
        << "the boss never came after the warning";
    EXPECT_EQ(builder()->getCurrentBoss()->getUserData(), builder());
    seconds(3.0f);
    EXPECT_EQ(builder()->getEnemyCreatedCount(), 0);

    builder()->removeBoss();
    EXPECT_EQ(builder()->getCurrentBoss(), nullptr);
    EXPECT_FALSE(builder()->getIsBossStage());
    EXPECT_TRUE(builder()->getIsWaiting());
    EXPECT_EQ(rules()->getCurrentStage(), 6);
}

// The stage table is edited in place, so the old boss id is read first and written back
// afterwards.
TEST_F(GameLevelBuilderTest, ABossStageWhoseRowNamesNoBossIsPassedInsteadOfHoldingTheRun)
{
    ruvo::ConfigFile* stages = velmora_test::shippedGameData().getGeneralStageListConfig();
    const int bossId = stages->getInt(5, "parm1", 1);
    stages->setInt(5, "parm1", 0);
    startStage(GamePlayData::General, 5);
    // The result is kept in a variable and asserted only after the table is restored. Asserting
    // here would leave the test on failure with the changed row still in place.
    const bool passed = velmora_test::stepUntil([] { return rules()->getCurrentStage() == 6; }, 600);
    stages->setInt(5, "parm1", bossId);
    ASSERT_TRUE(passed) << "the run stood still at a stage without a boss";
    EXPECT_EQ(builder()->getCurrentBoss(), nullptr);
    EXPECT_FALSE(builder()->getIsBossStage());
    EXPECT_TRUE(builder()->getIsWaiting());
}

// A boss defeat on a lost run is remembered but not acted on: the boss pointer is cleared at once,
// while the stage stays 5 until the play state runs again.
TEST_F(GameLevelBuilderTest, ABossKilledOnceTheRunIsLostMovesNothingOnUntilARevive)
{
    startStage(GamePlayData::General, 5);
    ASSERT_TRUE(velmora_test::stepUntil([this] { return builder()->getCurrentBoss() != nullptr; }, 600));
    HeroActor* hero = m_pLayer->getHeroActor();
    // Damage equal to the remaining life is just enough to lose the run.
    hero->attacked(hero->getActorData()->getLife());
    // A second scene on the stack shows that the revive offer has opened; resuming takes it off
    // again without reviving.
    ASSERT_TRUE(velmora_test::stepUntil(
        [] { return ruvo::UIManager::getIntance()->getSceneStack().size() == 2u; }, 120));
    ruvo::UIManager::getIntance()->resumeScene(); // the revive is refused: back on the lost run

    // A bullet still in flight finishes the boss off.
    builder()->removeBoss();
    seconds(1.0f);
    EXPECT_EQ(rules()->getCurrentStage(), 5) << "a lost run moved on to the next stage";
    EXPECT_FALSE(builder()->getIsWaiting()) << "the level-complete dialog opened over game over";
    EXPECT_EQ(builder()->getCurrentBoss(), nullptr);

    // Had the player revived instead, the defeated boss still ends its stage.
    m_pLayer->getStateManager()->startState("GamePlay", nullptr, 0.0f);
    velmora_test::stepFrames(2);
    EXPECT_EQ(rules()->getCurrentStage(), 6);
    EXPECT_FALSE(builder()->getIsBossStage());
}

TEST_F(GameLevelBuilderTest, RemovingABossOutsideABossStageChangesNothing)
{
    startStage(GamePlayData::General);
    builder()->removeBoss();
    EXPECT_EQ(rules()->getCurrentStage(), 1);
    EXPECT_FALSE(builder()->getIsWaiting());
}

// The totals are taken before the throws and compared after them. Were boss balls counted, they
// would fill active places and bring the end of the stage nearer.
TEST_F(GameLevelBuilderTest, BossBallsAlternateSidesAndNeverCountTowardTheStage)
{
    startStage(GamePlayData::General, 5);
    const int amount = builder()->getEnemyActiveAmount();
    const float life = builder()->getEnemyActiveLife();
    const int ballAmount = rules()->getSmallRangleAmount();

    builder()->createEnemysWithBoss(1, engine::Vec2(768.0f, 1500.0f), 2);
    builder()->createEnemysWithBoss(1, engine::Vec2(768.0f, 1500.0f), 3);
    const std::vector<BoxActor*> balls = childrenOf<BoxActor>();
    ASSERT_EQ(balls.size(), 2u);
    std::vector<float> speeds;
    for (BoxActor* ball : balls) {
        EXPECT_TRUE(ball->getBoxActorData().getIsBossCreate());
        EXPECT_EQ(ball->getUserData(), builder());
        speeds.push_back(ball->getBoxActorData().getMoveXV());
    }
    // The first comes from the side +1 (moving left), the second from the other side.
    EXPECT_EQ(speeds[0] + speeds[1], 0.0f);
    EXPECT_EQ(builder()->getEnemyActiveAmount(), amount);
    EXPECT_EQ(builder()->getEnemyActiveLife(), life);
    EXPECT_EQ(builder()->getEnemyCreatedCount(), 0);
    EXPECT_EQ(rules()->getSmallRangleAmount(), ballAmount);
}

// Both boss positions lie 80 units from an edge, since 1536 - 80 = 1456. A target must keep the
// whole ball inside, so its centre has to stay at least one radius away from either side.
TEST_F(GameLevelBuilderTest, BallsThrownByABossAtEitherEdgeAimInsideTheField)
{
    startStage(GamePlayData::General, 5);
    const float width = 1536.0f;
    for (const float bossX : {80.0f, 1456.0f}) {
        for (int wave = 0; wave < 2; ++wave) { // one ball from each side
            // Balls of earlier waves are still children of the layer, so this snapshot lets the
            // loop below check only the new ones.
            const std::vector<BoxActor*> before = childrenOf<BoxActor>();
            builder()->createEnemysWithBoss(1, engine::Vec2(bossX, 1500.0f), 2 + wave);
            for (BoxActor* ball : childrenOf<BoxActor>()) {
                if (std::find(before.begin(), before.end(), ball) != before.end()) {
                    continue;
                }
                const BoxActorData& data = ball->getBoxActorData();
                const float radius = BoxActorBodyInfo::radiusForRangle(data.getRangle());
                EXPECT_GE(data.getMoveInitDest(), radius) << "boss at " << bossX;
                EXPECT_LE(data.getMoveInitDest(), width - radius) << "boss at " << bossX;
            }
        }
    }
}

// A large burst splits into five coins with shares of 0.4, 0.2, 0.2, 0.1 and 0.1, and `true`
// doubles the worth.
TEST_F(GameLevelBuilderTest, ADestroyedBallBurstsIntoCoinsWorthItsLife)
{
    startStage(GamePlayData::General);
    const int before = rules()->getCurrentCoins();
    builder()->createCoin(0.0f, engine::Vec2(700.0f, 900.0f), false);
    EXPECT_TRUE(childrenOf<CoinActor>().empty()) << "a worthless ball left coins";

    const float coins = rules()->getCoins(5000.0f) * 2.0f;
    ASSERT_GT(coins, 5.0f) << "the case needs a large burst";
    builder()->createCoin(5000.0f, engine::Vec2(700.0f, 900.0f), true);
    const std::vector<CoinActor*> made = childrenOf<CoinActor>();
    ASSERT_EQ(made.size(), 5u);
    for (CoinActor* coin : made) {
        EXPECT_EQ(coin->getUserData(), builder());
    }
    // Each share is cut to a whole number on its own, so the sum can fall short of the total. A
    // burst worth 17 would pay 6 + 2 * 3 + 2 * 1 = 14. No frame runs in between, so the coins are
    // credited on creation and not when they are picked up.
    const int expected = static_cast<int>(coins * 0.4f) + 2 * static_cast<int>(coins * 0.2f) + 2 * static_cast<int>(coins * 0.1f);
    EXPECT_EQ(rules()->getCurrentCoins() - before, expected);
}

// Plays the first stage through with real firing. The touch is begun but not ended, so the finger
// counts as held for the whole test.
TEST_F(GameLevelBuilderTest, AHeldFingerShootsBallsDownCountsTheirPiecesAndClearsTheFirstStage)
{
    startStage(GamePlayData::General);
    m_pLayer->getHeroActor()->setIsDebug(true); // the vehicle ignores hits: the run cannot end
    touch(engine::TouchPhase::Began, engine::Vec2(768.0f, 600.0f));
    ASSERT_TRUE(velmora_test::stepUntil([this] { return builder()->getEnemyKilledCount() > 0; }, 60 * 60))
        << "no ball was destroyed in a minute of firing";
    EXPECT_GT(rules()->getCurrentScore(), 0);
    EXPECT_GT(rules()->getCurrentCoins(), 0);

    // The limit is five minutes of frames, enough for every piece of the stage to be shot.
    ASSERT_TRUE(velmora_test::stepUntil([this] { return builder()->getIsWaiting(); }, 5 * 60 * 60))
        << "the first stage never ended";
    EXPECT_EQ(rules()->getCurrentStage(), 2);
    EXPECT_EQ(builder()->getEnemyKilledCount(), 0);
}

// The run's score is due as soon as the calls return, 12 + 8 = 20, while the number shown on the
// HUD has two seconds to arrive there.
TEST_F(GameLevelBuilderTest, ScoreGoesToTheRunAndTheHud)
{
    startStage(GamePlayData::General);
    builder()->upScoreUI(12.0f);
    builder()->upScoreUI(8.0f);
    EXPECT_EQ(rules()->getCurrentScore(), 20);
    seconds(2.0f);
    EXPECT_EQ(m_pLayer->getUIGamePlay()->getShowScore(), 20);
}

// Works on a builder without a layer, as counting needs none. Taking 80 from a life of 50 stops at
// 0, and a third removal from an amount of 2 does too.
TEST(GameLevelBuilderBookkeeping, CountersNeverGoBelowZero)
{
    GameLevelBuilder builder(nullptr);
    builder.addEnemyAmountLife(30.0f);
    builder.addEnemyAmountLife(20.0f);
    EXPECT_EQ(builder.getEnemyActiveAmount(), 2);
    EXPECT_EQ(builder.getEnemyActiveLife(), 50.0f);

    builder.removeEnemyLife(80.0f, false);
    EXPECT_EQ(builder.getEnemyActiveLife(), 0.0f);
    builder.removeEnemyAmount(false);
    builder.removeEnemyAmount(false);
    builder.removeEnemyAmount(false);
    EXPECT_EQ(builder.getEnemyActiveAmount(), 0);

    builder.addEnemyAmountLife(10.0f);
    builder.addEnemyAmountLife(10.0f);
    // The flag `true` clears everything whatever the other values are: one call takes the amount
    // from 2 to 0, and a life of 20 goes to 0 although the given loss is 0.
    builder.removeEnemyAmount(true);
    builder.removeEnemyLife(0.0f, true);
    EXPECT_EQ(builder.getEnemyActiveAmount(), 0);
    EXPECT_EQ(builder.getEnemyActiveLife(), 0.0f);

    builder.addEnemyKilled(false);
    builder.addEnemyKilled(false);
    EXPECT_EQ(builder.getEnemyKilledCount(), 2);
    EXPECT_NE(builder.getBuffManager(), nullptr);
}

// With no layer to hold actors, each creating call and the update must return without a crash and
// without counting anything.
TEST(GameLevelBuilderBookkeeping, WithoutAPlayLayerNothingIsMade)
{
    GameLevelBuilder builder(nullptr);
    builder.createEnemys();
    builder.createEnemysWithBoss(0, engine::Vec2(100.0f, 100.0f), 2);
    builder.createBoss();
    builder.createCoin(1000.0f, engine::Vec2(100.0f, 100.0f), true);
    builder.createProp(engine::Vec2(100.0f, 100.0f));
    builder.updata(1.0f);
    EXPECT_EQ(builder.getEnemyCreatedCount(), 0);
    EXPECT_EQ(builder.getEnemyActiveAmount(), 0);
    EXPECT_EQ(builder.getCurrentBoss(), nullptr);
}

} // namespace
