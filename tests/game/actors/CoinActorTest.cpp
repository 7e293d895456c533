/*
 * Checks that a coin pays into the play data the moment it is created, while its picture takes its
 * time flying to the counter. Arrival hides the picture and marks the coin removable, and the
 * manager's next sweep pools it for reuse. Times are measured by counting frames at 60 a second.
 */
#include "game/actors/CoinActor.h"

#include <gtest/gtest.h>

#include "tests/game/actors/ActorWorld.h"

namespace {

using velmora_test::ActorWorld;

CoinActorData coinData(int coins, engine::Vec2 position = engine::Vec2(700.0f, 900.0f),
                       engine::Vec2 offset = engine::Vec2(100.0f, 50.0f))
{
    CoinActorData data;
    data.position = position;
    data.offset = offset;
    data.coins = coins;
    return data;
}

class CoinTest : public ActorWorld
{
protected:
    CoinActor* makeCoin(const CoinActorData& data)
    {
        CoinActor* coin = manager()->createCoin(m_pParent, world(), data);
        EXPECT_NE(coin, nullptr);
        if (coin != nullptr) {
            // Set only after createCoin has returned, so the credit cannot depend on the builder.
            coin->setUserData(&builder());
        }
        return coin;
    }

    /// Frames until the coin is removable, counted from now.
    int framesToArrive(CoinActor* coin)
    {
        int count = 0;
        // Gives up after 200 frames, so a coin that never arrives yields 200 instead of hanging
        // the test.
        while (!coin->getIsCanRemove() && count < 200) {
            frame();
            ++count;
        }
        return count;
    }
};

TEST_F(CoinTest, CreditsAtOnceAndFliesToTheCounterInNineTenths)
{
    CoinActor* coin = makeCoin(coinData(7));
    EXPECT_EQ(playData()->getCurrentCoins(), 7);
    EXPECT_EQ(coin->getBodyInfo(), nullptr);

    engine::Sprite* picture = coin->getSpriteNode();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getParent(), m_pParent);
    EXPECT_EQ(picture->getLocalZOrder(), 60);
    EXPECT_FLOAT_EQ(picture->getScale(), 0.1f);
    EXPECT_NE(picture->getSpriteFrame(), nullptr) << "a candy frame of texiao/coin.plist";

    // One starting frame and 18 steps of 1/60 s make 0.3 s, by which time the coin is at start
    // plus offset: 700 + 100 and 900 + 50.
    frames(19); // the actions take their first step a frame after they start
    EXPECT_NEAR(picture->getPositionX(), 800.0f, 1.0f);
    EXPECT_NEAR(picture->getPositionY(), 950.0f, 1.0f);
    EXPECT_NEAR(picture->getScale(), 0.6f, 0.01f);

    const int rest = framesToArrive(coin);
    // 0.9 s is 54 frames, plus the starting one.
    EXPECT_NEAR(19 + rest, 55, 1) << "0.9 s at 60 frames per second";
    EXPECT_EQ(picture->getPosition(), CoinActor::g_cCoinDestPoint);
    EXPECT_FALSE(picture->isVisible());
    EXPECT_EQ(playData()->getCurrentCoins(), 7);
}

TEST_F(CoinTest, APooledCoinCreditsAgainAndTakesATenthLonger)
{
    CoinActor* coin = makeCoin(coinData(3));
    framesToArrive(coin);
    frame(); // the sweep pools it
    EXPECT_FALSE(coin->getSpriteNode()->isVisible());

    CoinActor* again = makeCoin(coinData(5, engine::Vec2(300.0f, 1200.0f)));
    // The same object comes back, so position, opacity and visibility must all be reset from the
    // last flight. The total is 3 + 5.
    ASSERT_EQ(again, coin);
    EXPECT_EQ(playData()->getCurrentCoins(), 8);
    EXPECT_TRUE(again->getSpriteNode()->isVisible());
    EXPECT_EQ(again->getSpriteNode()->getPosition(), engine::Vec2(300.0f, 1200.0f));
    EXPECT_EQ(again->getSpriteNode()->getOpacity(), 255);
    EXPECT_NEAR(framesToArrive(again), 60, 1) << "1.0 s: a 0.1 s wait first";
}

TEST_F(CoinTest, WithoutABuilderItStillCredits)
{
    CoinActor* coin = manager()->createCoin(m_pParent, world(), coinData(4));
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(playData()->getCurrentCoins(), 4);
    EXPECT_GT(framesToArrive(coin), 0);
    EXPECT_TRUE(coin->getIsCanRemove());
}

TEST_F(CoinTest, NoParentCreditsNothing)
{
    // Made without the manager, so that initBody's own refusal can be seen.
    CoinActor* coin = engine::make<CoinActor>();
    ASSERT_NE(coin, nullptr);
    EXPECT_FALSE(coin->initBody(nullptr, world(), coinData(9)));
    EXPECT_EQ(playData()->getCurrentCoins(), 0);
}

TEST_F(CoinTest, LeavingTheSceneMidFlightStopsItsCallbacks)
{
    CoinActor* coin = makeCoin(coinData(2));
    // These references keep the picture and the coin alive, so both can be examined after they
    // have left the scene.
    engine::RefPtr<engine::Sprite> picture(coin->getSpriteNode());
    engine::RefPtr<CoinActor> kept(coin);
    frames(5);
    manager()->clear();
    coin->removeActorSelf();
    EXPECT_EQ(coin->getSpriteNode(), nullptr);
    // Longer than a whole flight of about 55 frames, so a callback still running would have marked
    // the coin removable.
    frames(70);
    EXPECT_EQ(picture->getParent(), nullptr) << "the picture left 0.1 s later";
    EXPECT_FALSE(coin->getIsCanRemove()) << "the flight never arrived";
}

} // namespace
