// Work that comes round again and again in a run allocates nothing once the actor doing it has
// been made: a coin taken from the pool flies again on the flight it kept; a ball is hit, lands
// and dies with the effects it was made with; the background shakes with the bounces it keeps.
#include "engine/actions/IntervalActions.h"
#include "engine/host/Console.h"
#include "framework/state/StateManager.h"
#include "game/actors/BoxActor.h"
#include "game/actors/CoinActor.h"
#include "game/actors/HeroActor.h"
#include "game/level/GameActorPool.h"
#include "game/physics/GamePhysical.h"
#include "game/play/GameBgLayer.h"
#include "game/play/UIGamePlay.h"
#include "tests/allocation/AllocationCount.h"
#include "tests/game/play/PlayRunTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

class RunAllocations : public velmora_test::PlayRunTest
{
protected:
    void SetUp() override
    {
        PlayRunTest::SetUp();
        ASSERT_NE(startRun(GamePlayData::General), nullptr);
        stepUntilPlaying();
        // The developer's switch that makes the vehicle unhurt: the run goes on however long
        // the test takes.
        m_pLayer->getHeroActor()->setIsDebug(true);
        // Log lines go nowhere, as they do unread in a run (the sound table of the tests is empty,
        // and every sound asked for is reported).
        m_previousSink = engine::currentConsoleSink();
        engine::setConsoleSink([](const std::string&) {});
    }

    void TearDown() override
    {
        engine::setConsoleSink(m_previousSink);
        PlayRunTest::TearDown();
    }

    /// A ball of the smallest size in the middle of the screen, reporting to no level builder, so
    /// its death splits nothing and throws no coin.
    BoxActor* newBall(float life)
    {
        BoxActorData data;
        data.initRangle(0);
        data.initLife(life);
        data.setPlaceInitPoint(engine::Vec2(768.0f, 1200.0f));
        return dynamic_cast<BoxActor*>(m_pLayer->createEnemy(data));
    }

    /// Gives the play layer's list of children room for 64 more, and with `actions` the action
    /// manager room for 64 more targets running two actions each, as in a run busy before.
    void makeRoom(bool actions)
    {
        std::vector<engine::Node*> room;
        for (int child = 0; child < 64; ++child) {
            room.push_back(engine::Node::create());
            m_pLayer->addChild(room.back());
            if (actions) {
                room.back()->runAction(engine::Delay::create(0.01f));
                room.back()->runAction(engine::Delay::create(0.01f));
            }
        }
        seconds(0.1f);
        for (engine::Node* child : room) {
            child->removeFromParent();
        }
    }

private:
    engine::ConsoleSink m_previousSink;
};

TEST_F(RunAllocations, ACoinFliesAgainWithoutAllocatingFromItsFirstReuseAndStillReachesTheCounter)
{
    UIGamePlay* hud = m_pLayer->getUIGamePlay();
    ASSERT_NE(hud, nullptr);
    CoinActorData data;
    data.coins = 2;
    // The first coin is made with both its flights; every reuse flies again from a burst point
    // of its own.
    for (int flight = 0; flight < 4; ++flight) {
        data.position = engine::Vec2(500.0f + 100.0f * static_cast<float>(flight), 900.0f);
        const velmora_test::AllocationsSince allocations;
        ruvo::GameActor* coin = m_pLayer->createCoin(data);
        const std::uint64_t made = allocations.count();
        ASSERT_NE(coin, nullptr);
        coin->setUserData(m_pLayer->getGameLevelBuilder());
        if (flight >= 1) {
            EXPECT_EQ(made, 0u) << "flight " << flight;
        }
        seconds(1.5f);
        EXPECT_EQ(hud->getShowCoin(), 2 * (flight + 1)) << "flight " << flight;
    }
}

TEST_F(RunAllocations, CoinsMadeForTheRunFlyWithoutAllocating)
{
    // The action manager has room for ten more targets running two actions each, and the play
    // layer's list of children for ten more pictures, as in a run that has been busy before.
    makeRoom(true);
    GameActorPool pool;
    pool.stockCoins(10);
    std::vector<CoinActor*> coins;
    coins.reserve(10);
    {
        const velmora_test::AllocationsSince allocations;
        for (int coin = 0; coin < 10; ++coin) {
            CoinActorData data;
            data.coins = 1;
            data.position = engine::Vec2(400.0f + 50.0f * static_cast<float>(coin), 900.0f);
            coins.push_back(pool.createCoinByPool(m_pLayer, nullptr, data));
        }
        EXPECT_EQ(allocations.count(), 0u);
    }
    EXPECT_EQ(pool.getStockedCoinCount(), 0u);
    for (CoinActor* coin : coins) {
        ASSERT_NE(coin, nullptr);
        EXPECT_EQ(coin->getParent(), m_pLayer);
        EXPECT_EQ(coin->getSpriteNode()->getNumberOfRunningActions(), 2u) << "its spin and its flight";
    }
    EXPECT_TRUE(velmora_test::stepUntil([&coins] {
        return std::all_of(coins.begin(), coins.end(), [](CoinActor* coin) { return coin->getIsCanRemove(); });
    })) << "every coin arrives";
}

TEST_F(RunAllocations, BallsMadeForTheRunComeIntoPlayWithAFewAllocationsWhereANewOneMakesOverAHundred)
{
    makeRoom(false);
    std::shared_ptr<b2World> world = m_pLayer->getGamePhysical()->getPhysicalWorld();
    BoxActorData data;
    data.initRangle(1);
    data.initLife(123.0f);
    data.setPlaceInitPoint(engine::Vec2(768.0f, 1200.0f));
    GameActorPool pool;
    const auto madeWith = [&pool, &world, &data, this](const char* which) {
        const velmora_test::AllocationsSince allocations;
        BoxActor* ball = pool.createBoxByPool(m_pLayer, world, data);
        const std::uint64_t count = allocations.count();
        EXPECT_NE(ball, nullptr) << which;
        if (ball != nullptr) {
            EXPECT_EQ(ball->getSpriteNode()->getParent(), m_pLayer) << which;
            EXPECT_EQ(ball->getLabel()->getString(), "123") << which;
        }
        return count;
    };
    const std::uint64_t made = madeWith("a new ball");
    pool.stockBalls(2);
    // What is left: the ball's link to its body, its first change of state, and its picture
    // entering the scene.
    for (const char* which : {"the first ball made for the run", "the second"}) {
        EXPECT_LE(madeWith(which), 8u) << which;
    }
    EXPECT_GT(made, 100u);
    EXPECT_EQ(pool.getStockedBallCount(), 0u);
}

TEST_F(RunAllocations, ABallHitForTheFirstTimeLandsAndDiesWithoutAllocating)
{
    const engine::Vec2 point(768.0f, 1200.0f);
    // Six hits go round the ring of five hit effects and take over the first again; a last hit
    // comes once the effects have ended, then the ball is bombed.
    const auto hits = [point](BoxActor* ball) {
        for (int hit = 0; hit < 6; ++hit) {
            ball->attacted(1, point);
            ball->groundBomb(point);
        }
    };
    const auto lastHitAndDeath = [point](BoxActor* ball) {
        ball->attacted(1, point);
        ball->beginBomb(nullptr);
    };
    // Two balls go through it all first, so that the action manager has room for one more
    // ball's effects, and the play layer's list of children has room for its effect pictures:
    // the ball measured is then one more ball of a run.
    makeRoom(false);
    BoxActor* warm[2] = {newBall(100.0f), newBall(100.0f)};
    BoxActor* ball = newBall(100.0f);
    ASSERT_NE(ball, nullptr);
    for (BoxActor* other : warm) {
        ASSERT_NE(other, nullptr);
        hits(other);
    }
    seconds(1.0f);
    for (BoxActor* other : warm) {
        lastHitAndDeath(other);
    }
    EXPECT_TRUE(velmora_test::stepUntil([&warm] { return warm[0]->getIsCanRemove() && warm[1]->getIsCanRemove(); }));

    {
        const velmora_test::AllocationsSince allocations;
        hits(ball);
        EXPECT_EQ(allocations.count(), 0u) << "hits and landings";
    }
    EXPECT_EQ(ball->getBoxActorData().getLife(), 94.0f);
    seconds(1.0f);
    {
        const velmora_test::AllocationsSince allocations;
        lastHitAndDeath(ball);
        EXPECT_EQ(allocations.count(), 0u) << "a hit after the effects ended, then the death effect";
    }
    EXPECT_FALSE(ball->getIsCanRemove());
    EXPECT_TRUE(velmora_test::stepUntil([ball] { return ball->getIsCanRemove(); }))
        << "the end of the death effect still marks the ball removable";
}

TEST_F(RunAllocations, TheBackgroundShakesAgainWithTheBouncesItKeeps)
{
    GameBgLayer* background = m_pLayer->getGameBgLayer();
    ASSERT_NE(background, nullptr);
    for (int shake = 0; shake < 3; ++shake) {
        const velmora_test::AllocationsSince allocations;
        background->shakeDown(1 + shake);
        background->shakeUp(3 - shake);
        // The first shake may find the action manager's lists short.
        if (shake >= 1) {
            EXPECT_EQ(allocations.count(), 0u) << "shake " << shake;
        }
        const float bottom = background->getBottomSprite()->getPositionY();
        const float top = background->getTopSprite()->getPositionY();
        seconds(0.05f);
        EXPECT_LT(background->getBottomSprite()->getPositionY(), bottom) << "shake " << shake << " dips";
        EXPECT_GT(background->getTopSprite()->getPositionY(), top) << "shake " << shake << " jumps";
        seconds(0.5f);
    }
}

} // namespace
