/*
 * Ends runs with a chosen score and coin count and checks what the game-over dialog shows, pays,
 * stores and opens next. The fixture sets known stages, coins and diamonds, and endRun fills the
 * run's totals before showing the dialog over the run's scene. Tests then tap the claim button or
 * hand in a video result directly, and step time while coins fly and the balance is credited. The
 * ways on, close and continue, are tried after a claim, since they depend on it having finished.
 */
#include "screens/UIGameOver.h"

#include <gtest/gtest.h>

#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "screens/UIContinue.h"
#include "screens/UISelectLevel.h"
#include "tests/screens/RewardDialogTestSupport.h"

using velmora_test::RewardDialogTest;
using velmora_test::stepFrames;

namespace {

constexpr engine::Color4B kDim(0, 0, 0, 200);
// Together with the sprite type, this order tells flying coins from the dialog's other children in
// flyingCoins.
constexpr int kFlyingCoinZOrder = 100;

// No platform side runs here, so no video is ready: the claim button stands alone.
class GameOverTest : public RewardDialogTest
{
protected:
    void SetUp() override
    {
        RewardDialogTest::SetUp();
        ASSERT_TRUE(engine::SpriteFrameCache::instance().addSpriteFramesWithFile("texiao/coin.plist"));
        // The stages are stored before init, because the run takes its stage from the stored one
        // at that moment.
        saved().setCurrentGeneralStage(3);
        saved().setCurrentEndlessStage(2);
        rules().init(GamePlayData::General);
        setCoins(1000);
        setDiamonds(40);
    }

    /// A run that scored `score` and collected `coins`, ended by the game-over dialog.
    UIGameOver* endRun(int score, int coins)
    {
        // Score and coins go in before the dialog is created, so it is built from the finished
        // totals. Only one frame is stepped, so callers that need the panels at rest must step
        // further.
        rules().addCurrentScore(static_cast<float>(score));
        rules().addCurrentCoin(coins);
        UIGameOver* over = UIGameOver::create(false);
        EXPECT_NE(over, nullptr);
        manager().showDialog(over, true, kDim);
        stepFrames(1);
        return over;
    }
    static int flyingCoins(UIGameOver* over)
    {
        int count = 0;
        for (engine::Node* child : over->getChildren()) {
            // The condition adds 1 when it holds and 0 otherwise; the z-order is compared first,
            // then the type.
            count += child->getLocalZOrder() == kFlyingCoinZOrder && dynamic_cast<engine::Sprite*>(child) != nullptr;
        }
        return count;
    }
    static engine::Vec2 worldPosition(engine::Node* node)
    {
        // A node's position is relative to its parent, so widgets under different parents can only
        // be compared in world space.
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }
};

} // namespace

TEST_F(GameOverTest, ShowsTheRunAndSlidesThePanelsIn)
{
    // Far above the run's 420, so the best score shown must stay at 9000.
    saved().setHeightScore(9000);
    UIGameOver* over = endRun(420, 7);
    EXPECT_FALSE(over->hasVideo());
    EXPECT_EQ(textOf(over, "Label_Title"), "Game Over");
    EXPECT_EQ(textOf(over, "Label_Score_Title"), "Score");
    EXPECT_EQ(textOf(over, "Label_Score"), "420");
    EXPECT_EQ(textOf(over, "Label_Score_Height"), "Best:9000");
    EXPECT_EQ(textOf(widgetIn(over, "Button_Get"), "Label_Get"), "Claim");
    EXPECT_EQ(textOf(widgetIn(over, "Button_Get"), "Label_Get_Coin"), "+7");
    // The balance of 1000 is shortened to 1.0K, while 40 diamonds and the best score are written
    // in full.
    EXPECT_EQ(textOf(over, "Label_Coin"), "1.0K");
    EXPECT_EQ(textOf(over, "Label_Diamond"), "40");
    EXPECT_EQ(widgetIn<engine::ui::Button>(over, "Button_Continue")->getTitleText(), "Continue");

    // Without a video the claim button takes the continue button's height.
    EXPECT_FALSE(isShown(widgetIn(over, "Button_Play_Vedio")));
    EXPECT_FLOAT_EQ(worldPosition(widgetIn(over, "Button_Get")).y, worldPosition(widgetIn(over, "Button_Continue")).y);
    // Leaving is not offered before the coins are claimed.
    EXPECT_FALSE(isShown(widgetIn(over, "Button_Close")));

    stepSeconds(0.6f);
    EXPECT_EQ(widgetIn(over, "Panel_Top")->getPosition(), UIGameOver::g_cGameOverTopPoint);
    EXPECT_EQ(widgetIn(over, "Panel_Bg")->getPosition(), UIGameOver::g_cGameOverBgPoint);
}

TEST_F(GameOverTest, AClaimFliesTheCoinsCreditsThemOnceAndOffersTheWayOn)
{
    UIGameOver* over = endRun(50, 4);
    stepSeconds(0.5f);
    auto* claim = widgetIn(over, "Button_Get");
    // The second tap must change nothing: 4 sprites rather than 8 now, and 1004 coins rather than
    // 1008 later.
    tap(claim);
    tap(claim);
    EXPECT_EQ(flyingCoins(over), 4);
    EXPECT_FALSE(isShown(widgetIn(claim, "Label_Get_Coin")));
    // The tap itself pays nothing; the credit follows while the coins are in flight.
    EXPECT_EQ(saved().getCurrentCoin(), 1000);

    stepSeconds(1.0f);
    EXPECT_EQ(saved().getCurrentCoin(), 1004);
    EXPECT_EQ(saved().getCurrentGeneralStage(), 3);
    EXPECT_EQ(saved().getCurrentEndlessStage(), 2);

    stepSeconds(1.0f);
    EXPECT_EQ(flyingCoins(over), 0);
    EXPECT_EQ(over->getShownTopCoin(), 1004);
    EXPECT_EQ(widgetIn(over, "Button_Continue")->getPosition(), engine::Vec2(525.0f, 270.0f));
    EXPECT_TRUE(isShown(widgetIn(over, "Button_Close")));
    EXPECT_EQ(widgetIn(over, "Button_Close")->getOpacity(), 255);

    // The claim stays spent even after its animation is over, so a late tap adds no coins.
    tap(claim);
    stepSeconds(1.5f);
    EXPECT_EQ(saved().getCurrentCoin(), 1004);
}

TEST_F(GameOverTest, AWatchedVideoCreditsThreeTimesTheCoinsWithAtMostTenSprites)
{
    UIGameOver* over = endRun(50, 4);
    const int watched = 1;
    // The result arrives as a pointer to a non-const int, hence the cast; 1 counts as a watched
    // video.
    over->onShowRewardComplete(const_cast<int*>(&watched));
    stepSeconds(0.6f);
    // Three times 4 is 12, but sprites stop at 10; the balance below still gains all 12.
    EXPECT_EQ(flyingCoins(over), 10);
    stepSeconds(1.5f);
    EXPECT_EQ(saved().getCurrentCoin(), 1012);

    // A second result grants nothing more.
    over->onShowRewardComplete(const_cast<int*>(&watched));
    stepSeconds(2.5f);
    EXPECT_EQ(saved().getCurrentCoin(), 1012);
}

TEST_F(GameOverTest, AWatchedVideosCoinsArePaidBeforeTheWayOutCanBeTapped)
{
    UIGameOver* over = endRun(50, 4);
    const int watched = 1;
    over->onShowRewardComplete(const_cast<int*>(&watched));
    auto* close = widgetIn(over, "Button_Close");
    // Stops at the first frame where the close button is visible, within 180 frames (three
    // seconds), so the payment has to be in by then and not merely soon after.
    ASSERT_TRUE(velmora_test::stepUntil([close] { return close->isVisible(); }, 180));
    EXPECT_EQ(saved().getCurrentCoin(), 1012) << "the close button came before the reward";
    tap(close);
    stepFrames(2);
    EXPECT_EQ(saved().getCurrentCoin(), 1012);
}

TEST_F(GameOverTest, AResultThatIsNotAWatchedVideoGrantsNothing)
{
    UIGameOver* over = endRun(50, 4);
    // Both a result of -1 and a null result must be refused, leaving the 1000 coins alone and the
    // dialog not busy.
    const int notWatched = -1;
    over->onShowRewardComplete(const_cast<int*>(&notWatched));
    over->onShowRewardComplete(nullptr);
    stepSeconds(3.0f);
    EXPECT_EQ(saved().getCurrentCoin(), 1000);
    EXPECT_FALSE(over->isBusy());
}

TEST_F(GameOverTest, ARunWithoutCoinsStillStoresTheStage)
{
    // The run starts at stage 1 and the stored stage is then moved to 9, so finding 1 afterwards
    // proves that the claim wrote the run's stage.
    saved().setCurrentGeneralStage(1);
    rules().init(GamePlayData::General);
    saved().setCurrentGeneralStage(9);
    UIGameOver* over = endRun(0, 0);
    EXPECT_EQ(textOf(widgetIn(over, "Button_Get"), "Label_Get_Coin"), "+0");
    tap(widgetIn(over, "Button_Get"));
    // With nothing to fly, the claim must still go on to its storing step.
    EXPECT_EQ(flyingCoins(over), 0);
    stepSeconds(1.2f);
    EXPECT_EQ(saved().getCurrentGeneralStage(), 1);
    EXPECT_EQ(saved().getCurrentCoin(), 1000);
}

TEST_F(GameOverTest, AnEndlessRunStoresOnlyTheEndlessStage)
{
    // The run begins while the stored endless stage is still 2 from SetUp; the 7 stored afterwards
    // must be overwritten, whereas the general stage, 8, must survive.
    rules().init(GamePlayData::Endless);
    saved().setCurrentGeneralStage(8);
    saved().setCurrentEndlessStage(7);
    UIGameOver* over = endRun(10, 2);
    tap(widgetIn(over, "Button_Get"));
    stepSeconds(1.2f);
    EXPECT_EQ(saved().getCurrentEndlessStage(), rules().getCurrentEndlessStage());
    EXPECT_NE(saved().getCurrentEndlessStage(), 7);
    EXPECT_EQ(saved().getCurrentGeneralStage(), 8);
    EXPECT_EQ(saved().getCurrentCoin(), 1002);
}

TEST_F(GameOverTest, TheBackKeyDoesNothing)
{
    UIGameOver* over = endRun(10, 2);
    backKey(2);
    stepSeconds(0.5f);
    // The dialog is still attached to the run's scene, that scene is still running, and no coins
    // were claimed on the way.
    EXPECT_EQ(over->getParent(), m_pRun);
    EXPECT_EQ(director().getRunningScene(), m_pRun);
    EXPECT_EQ(saved().getCurrentCoin(), 1000);
}

TEST_F(GameOverTest, AfterTheClaimCloseOpensTheMainMenu)
{
    UIGameOver* over = endRun(10, 2);
    tap(widgetIn(over, "Button_Get"));
    // Long enough for the payout to end and the close button to appear, since it is hidden until
    // the coins are claimed.
    stepSeconds(2.5f);
    tap(widgetIn(over, "Button_Close"));
    stepFrames(2);
    ruvo::UIScene* menu = manager().getRootScene();
    ASSERT_NE(menu, m_pRun);
    ASSERT_FALSE(menu->getChildren().empty());
    bool hasMenu = false;
    for (engine::Node* child : menu->getChildren()) {
        hasMenu = hasMenu || dynamic_cast<UISelectLevel*>(child) != nullptr;
    }
    EXPECT_TRUE(hasMenu);
}

TEST_F(GameOverTest, AfterTheClaimContinueOpensThePlayAgainScreenOfTheSameMode)
{
    // Replaces the General run from SetUp, and comes before endRun because init starts the score
    // afresh.
    rules().init(GamePlayData::Endless);
    UIGameOver* over = endRun(10, 2);
    tap(widgetIn(over, "Button_Get"));
    stepSeconds(2.5f);
    tap(widgetIn(over, "Button_Continue"));
    ruvo::UIScene* next = manager().getRootScene();
    ASSERT_NE(next, m_pRun);
    UIContinue* again = nullptr;
    for (engine::Node* child : next->getChildren()) {
        // Keeps the first match, so later children cannot replace it with null.
        again = again != nullptr ? again : dynamic_cast<UIContinue*>(child);
    }
    ASSERT_NE(again, nullptr);
    // The mode has to travel from the run's data through the dialog into the new screen.
    EXPECT_EQ(again->getMode(), GamePlayData::Endless);
}
