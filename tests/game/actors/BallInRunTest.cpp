// The numbered ball inside a whole run: its death reaches the play layer's effects and the coins.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/Panel.h"
#include "game/actors/BoxActor.h"
#include "game/actors/CoinActor.h"
#include "game/level/GameActorManager.h"
#include "framework/scene/UIDialog.h"
#include "framework/scene/UIManager.h"
#include "game/app/GameScreens.h"
#include "game/app/SharedSheets.h"
#include "game/level/GameLevelBuilder.h"
#include "game/play/UIGameBuff.h"
#include "game/play/UIGameBuffAnimation.h"
#include "tests/game/play/PlayRunTest.h"

namespace {

using velmora_test::PlayRunTest;

class BallInRun : public PlayRunTest
{
protected:
    void SetUp() override
    {
        PlayRunTest::SetUp();
        ASSERT_NE(startRun(GamePlayData::General), nullptr);
        stepUntilPlaying();
    }

    /// A still ball of the smallest size in the middle of the screen, made as the level builder
    /// makes its balls, live and updated once.
    BoxActor* makeBall(int enemyId, bool bossMade, float life = 10.0f, int rangle = 0)
    {
        BoxActorData data;
        data.initRangle(rangle);
        data.initLife(life);
        data.setEnemyID(enemyId);
        data.setIsBossCreate(bossMade);
        data.setPlaceInitPoint(engine::Vec2(768.0f, 1400.0f));
        data.setMoveInitDest(1400.0f);
        auto* ball = dynamic_cast<BoxActor*>(m_pLayer->createEnemy(data));
        EXPECT_NE(ball, nullptr);
        if (ball != nullptr) {
            ball->setUserData(m_pLayer->getGameLevelBuilder());
        }
        velmora_test::stepFrames(2);
        return ball;
    }

    /// The coins a death credits: the run's coins after the death frame less those before.
    static int coinsOfDeath(BoxActor* ball)
    {
        const int before = rules()->getCurrentCoins();
        ball->attacted(static_cast<int>(ball->getBoxActorData().getLife()) + 1, engine::Vec2());
        velmora_test::stepFrames(1);
        return rules()->getCurrentCoins() - before;
    }

    /// Whether `coins` is the worth of a ball of `value` life, plain or as a critical burst (a
    /// large burst is shared out among a few coins, losing the fractions).
    static ::testing::AssertionResult isWorthOf(int coins, float value)
    {
        const float plain = rules()->getCoins(value);
        for (float worth : {plain, plain * CommonData::m_fCoinsExtraRate}) {
            if (std::fabs(static_cast<float>(coins) - worth) <= 1.0f + 0.03f * worth) {
                return ::testing::AssertionSuccess();
            }
        }
        return ::testing::AssertionFailure() << coins << " coins is not the worth of " << value << " (" << plain
                                             << " or twice that)";
    }

    /// The live pieces of a split ball made with `maxLife` (the level builder keeps spawning its own).
    std::vector<BoxActor*> splitPieces(float maxLife) const
    {
        std::vector<BoxActor*> balls;
        for (engine::Node* child : m_pLayer->getChildren()) {
            auto* ball = dynamic_cast<BoxActor*>(child);
            if (ball != nullptr && !ball->getIsDead() && !ball->getIsCanRemove() &&
                ball->getBoxActorData().getIsSplit() && ball->getBoxActorData().getMaxLife() == maxLife) {
                balls.push_back(ball);
            }
        }
        return balls;
    }

    /// The pictures of the buff that a boss's special ball of `enemyId` (2 ice, 3 fire, 4 score)
    /// sets off: the frost, the mad or the coin-double edges.
    std::vector<engine::Texture2D*> buffPictures(int enemyId) const
    {
        UIGameBuff* buffs = m_pLayer->getUIGameBuff();
        std::vector<engine::Texture2D*> pictures;
        if (enemyId == 2) {
            if (const auto* frost = dynamic_cast<const engine::ui::Panel*>(buffs->getIceOverlay())) {
                pictures.push_back(engine::TextureCache::instance().getTextureForKey(frost->getBackgroundPicture()));
            }
            return pictures;
        }
        UIGameBuffAnimation* edges = enemyId == 3 ? buffs->getMadAnimation() : buffs->getCoinDoubleAnimation();
        for (const auto& picture : edges->getPictures()) {
            pictures.push_back(picture.get());
        }
        return pictures;
    }

    /// As a run leaves them until something that brings their buff is in play, and again once the
    /// buff ends.
    void restBuffPictures() const
    {
        for (int enemyId : {2, 3, 4}) {
            for (engine::Texture2D* picture : buffPictures(enemyId)) {
                engine::TextureCache::instance().restTexture(*picture);
            }
        }
    }

    int restingBuffPictures(int enemyId) const
    {
        int resting = 0;
        for (engine::Texture2D* picture : buffPictures(enemyId)) {
            resting += picture->isResting() ? 1 : 0;
        }
        return resting;
    }

    int coinsFlying() const
    {
        int count = 0;
        for (engine::Node* child : m_pLayer->getChildren()) {
            auto* coin = dynamic_cast<CoinActor*>(child);
            if (coin != nullptr && coin->getSpriteNode() != nullptr && coin->getSpriteNode()->isVisible()) {
                ++count;
            }
        }
        return count;
    }
};

struct SpecialCase
{
    const char* name;
    int enemyId;
    bool bossMade;
    bool ice;
    bool mad;
    bool coinDouble;
};

class SpecialBallDeath : public BallInRun, public ::testing::WithParamInterface<SpecialCase>
{
};

TEST_P(SpecialBallDeath, StartsItsBuffOnlyWhenABossThrewIt)
{
    const SpecialCase& c = GetParam();
    BoxActor* ball = makeBall(c.enemyId, c.bossMade);
    ASSERT_NE(ball, nullptr);
    ball->attacted(100, engine::Vec2(768.0f, 1400.0f));
    velmora_test::stepFrames(3);
    EXPECT_EQ(rules()->getIsIce(), c.ice);
    EXPECT_EQ(rules()->getIsMad(), c.mad);
    EXPECT_EQ(rules()->getIsCoinDouble(), c.coinDouble);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SpecialBallDeath,
    ::testing::Values(SpecialCase{"BossIceBall", 2, true, true, false, false},
                      SpecialCase{"IceBallOfTheBuilder", 2, false, false, false, false},
                      SpecialCase{"BossFireBall", 3, true, false, true, false},
                      SpecialCase{"BossScoreBall", 4, true, false, false, true},
                      SpecialCase{"BossOrdinaryBall", 5, true, false, false, false}),
    [](const ::testing::TestParamInfo<SpecialCase>& param) { return std::string(param.param.name); });

/// A run over the shared sheets as the loading scene leaves them, so its buff layer has its edges.
class BallInRunOverSheets : public BallInRun
{
protected:
    void SetUp() override
    {
        PlayRunTest::SetUp();
        SharedSheets::restPictures();
        for (const SharedSheets::Step& step : SharedSheets::byStep()) {
            for (const std::string& sheet : step.sheets) {
                ASSERT_TRUE(engine::SpriteFrameCache::instance().addSpriteFramesWithFile(sheet)) << sheet;
            }
        }
        ASSERT_NE(startRun(GamePlayData::General), nullptr);
        stepUntilPlaying();
    }
};

// A picture at rest that a buff draws is decoded in the frame the buff shows, a stall of a tenth
// of a second for the edges; so the balls that bring a buff wake its pictures while in play.
TEST_F(BallInRunOverSheets, ABossSpecialBallHasItsBuffsPicturesDecodedBeforeItsLastPieceDies)
{
    for (int enemyId : {2, 3, 4}) {
        SCOPED_TRACE("special ball " + std::to_string(enemyId));
        ASSERT_FALSE(buffPictures(enemyId).empty());
        restBuffPictures();
        BoxActor* ball = makeBall(enemyId, true, 2000.0f, 1);
        ASSERT_NE(ball, nullptr);
        EXPECT_EQ(restingBuffPictures(enemyId), 0) << "thrown out";
        for (int other : {2, 3, 4}) {
            if (other != enemyId) {
                EXPECT_EQ(restingBuffPictures(other), static_cast<int>(buffPictures(other).size()))
                    << "a ball wakes only the pictures of its own buff";
            }
        }

        // The same buff, running already, may end while the ball is in play.
        restBuffPictures();
        ball->attacted(2001, engine::Vec2());
        velmora_test::stepFrames(2);
        const std::vector<BoxActor*> halves = splitPieces(1000.0f);
        ASSERT_EQ(halves.size(), 2u);
        EXPECT_EQ(restingBuffPictures(enemyId), 0) << "split";
        for (BoxActor* half : halves) {
            half->attacted(static_cast<int>(half->getBoxActorData().getLife()) + 1, engine::Vec2());
        }
        velmora_test::stepFrames(2);
        EXPECT_EQ(restingBuffPictures(enemyId), 0) << "its buff shows";
    }
    EXPECT_TRUE(rules()->getIsIce());
    EXPECT_TRUE(rules()->getIsMad());
    EXPECT_TRUE(rules()->getIsCoinDouble());
}

TEST_F(BallInRun, BossBombBallBombsTheOthers)
{
    BoxActor* other = makeBall(0, false, 500.0f);
    BoxActor* bombBall = makeBall(1, true);
    bombBall->attacted(100, engine::Vec2());
    velmora_test::stepFrames(3);
    EXPECT_TRUE(other->getIsDead());
    EXPECT_EQ(other->getStateManager()->getNowState()->getStateName(), "Bomb");
}

TEST_F(BallInRun, EveryDeathAndBombThrowsCoins)
{
    const int coinsBefore = rules()->getCurrentCoins();
    BoxActor* ball = makeBall(0, false, 200.0f);
    ball->attacted(200, engine::Vec2());
    velmora_test::stepFrames(2);
    EXPECT_GT(coinsFlying(), 0);
    EXPECT_GT(rules()->getCurrentCoins(), coinsBefore);

    velmora_test::stepFrames(90);
    EXPECT_EQ(coinsFlying(), 0) << "every coin arrived";
    const int afterDeath = rules()->getCurrentCoins();
    BoxActor* bombed = makeBall(0, false, 200.0f);
    ASSERT_NE(bombed, nullptr);
    GameActorManager::getIntance()->bombAllEnemy();
    velmora_test::stepFrames(3);
    EXPECT_GT(coinsFlying(), 0);
    EXPECT_GT(rules()->getCurrentCoins(), afterDeath);
}

TEST_F(BallInRun, EachPieceOfASplitThrowsCoinsOfItsOwnLife)
{
    BoxActor* ball = makeBall(0, false, 8000.0f, 2);
    EXPECT_TRUE(isWorthOf(coinsOfDeath(ball), 8000.0f));
    velmora_test::stepFrames(1);

    const std::vector<BoxActor*> halves = splitPieces(4000.0f);
    ASSERT_EQ(halves.size(), 2u);
    for (BoxActor* half : halves) {
        EXPECT_TRUE(isWorthOf(coinsOfDeath(half), 4000.0f));
    }
    velmora_test::stepFrames(1);
    const std::vector<BoxActor*> quarters = splitPieces(2000.0f);
    ASSERT_EQ(quarters.size(), 4u);
    for (BoxActor* quarter : quarters) {
        EXPECT_TRUE(isWorthOf(coinsOfDeath(quarter), 2000.0f));
    }
}

TEST_F(BallInRun, ABallThatSplitsInTheFrameThePauseOpensKeepsItsHalvesAndTheBooks)
{
    GameLevelBuilder* builder = m_pLayer->getGameLevelBuilder();
    BoxActor* ball = makeBall(0, false, 4000.0f, 1);
    ASSERT_NE(ball, nullptr);
    builder->addEnemyAmountLife(4000.0f);
    GameScreens screens;
    screens.makePauseDialog = [] { return ruvo::UIDialog::create(); };
    GameScreens::provide(screens);
    // The killing hit queues the death; the back key of the same frame pauses the run before the
    // ball's update splits it.
    ball->attacted(4001, engine::Vec2());
    key(engine::KeyCode::Back);
    GameScreens::provide(GameScreens());
    ASSERT_EQ(ruvo::UIManager::getIntance()->getSceneStack().size(), 2u) << "the run is paused";

    ruvo::UIManager::getIntance()->resumeScene();
    velmora_test::stepFrames(3);
    const std::vector<BoxActor*> halves = splitPieces(2000.0f);
    ASSERT_EQ(halves.size(), 2u);
    for (BoxActor* half : halves) {
        EXPECT_NE(half->getBodyInfo(), nullptr) << "a half lost its body under the pause";
    }
    EXPECT_LE(builder->getEnemyActiveAmount(), GameActorManager::getIntance()->getBoxCount())
        << "the builder books balls the run no longer holds";
}

TEST_F(BallInRun, CoinDoubleDoublesTheCoinsOfBossBallsOnly)
{
    rules()->setIsCoinDouble(true);
    EXPECT_TRUE(isWorthOf(coinsOfDeath(makeBall(5, true, 4000.0f)), 8000.0f));
    EXPECT_TRUE(isWorthOf(coinsOfDeath(makeBall(0, false, 4000.0f)), 4000.0f));

    BoxActor* bombed = makeBall(5, true, 4000.0f);
    ASSERT_NE(bombed, nullptr);
    const int before = rules()->getCurrentCoins();
    GameActorManager::getIntance()->bombAllEnemy();
    velmora_test::stepFrames(2);
    EXPECT_TRUE(isWorthOf(rules()->getCurrentCoins() - before, 4000.0f)) << "a bomb takes no coin-double factor";
}

} // namespace
