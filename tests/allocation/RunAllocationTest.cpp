// Work that comes round again and again in a run allocates nothing once it has been done: a coin
// taken from the pool flies again on the flight it kept.
#include "framework/state/StateManager.h"
#include "game/actors/CoinActor.h"
#include "game/actors/HeroActor.h"
#include "game/play/UIGamePlay.h"
#include "tests/allocation/AllocationCount.h"
#include "tests/game/play/PlayRunTest.h"

#include <gtest/gtest.h>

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
    }
};

TEST_F(RunAllocations, ACoinReusedAgainFliesWithoutAllocatingAndStillReachesTheCounter)
{
    UIGamePlay* hud = m_pLayer->getUIGamePlay();
    ASSERT_NE(hud, nullptr);
    CoinActorData data;
    data.coins = 2;
    // The first coin is made; the first reuse makes the flight it keeps; the later ones reuse it,
    // each from a burst point of its own.
    for (int flight = 0; flight < 4; ++flight) {
        data.position = engine::Vec2(500.0f + 100.0f * static_cast<float>(flight), 900.0f);
        const velmora_test::AllocationsSince allocations;
        ruvo::GameActor* coin = m_pLayer->createCoin(data);
        const std::uint64_t made = allocations.count();
        ASSERT_NE(coin, nullptr);
        coin->setUserData(m_pLayer->getGameLevelBuilder());
        if (flight >= 2) {
            EXPECT_EQ(made, 0u) << "flight " << flight;
        }
        seconds(1.5f);
        EXPECT_EQ(hud->getShowCoin(), 2 * (flight + 1)) << "flight " << flight;
    }
}

} // namespace
