// A coin inside a whole run: the HUD's counter learns the run's coins when the coin arrives.
#include <gtest/gtest.h>

#include "framework/state/StateManager.h"
#include "game/actors/CoinActor.h"
#include "game/play/UIGamePlay.h"
#include "tests/game/play/PlayRunTest.h"

namespace {

using velmora_test::PlayRunTest;

// Each test begins in a General run that has already reached its playing state; a failed start
// ends the set-up before any stepping.
class CoinInRun : public PlayRunTest
{
protected:
    void SetUp() override
    {
        PlayRunTest::SetUp();
        ASSERT_NE(startRun(GamePlayData::General), nullptr);
        stepUntilPlaying();
    }
};

TEST_F(CoinInRun, TheCounterShowsTheRunsTotalOnceTheCoinArrives)
{
    UIGamePlay* hud = m_pLayer->getUIGamePlay();
    ASSERT_NE(hud, nullptr);
    const int shownBefore = hud->getShowCoin();
    CoinActorData data;
    data.position = engine::Vec2(700.0f, 900.0f);
    data.coins = 7;
    ruvo::GameActor* coin = m_pLayer->createCoin(data);
    ASSERT_NE(coin, nullptr);
    // Gives the coin the run's level builder after creation, just as the credit has already been
    // made.
    coin->setUserData(m_pLayer->getGameLevelBuilder());
    EXPECT_EQ(rules()->getCurrentCoins(), 7) << "credited at once";

    // 0.8 s stops short of the 0.9 s flight, so the play data and the HUD must still differ here.
    seconds(0.8f);
    EXPECT_EQ(hud->getShowCoin(), shownBefore) << "the counter waits for the coin";
    seconds(1.5f);
    EXPECT_EQ(hud->getShowCoin(), 7);
}

} // namespace
