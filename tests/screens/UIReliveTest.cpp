/*
 * Checks the revive offer, which stands as a second scene above the paused run. Its ways out are a
 * revive bought with diamonds, a refusal that puts the game-over dialog on the run, and a revive
 * granted by a watched video. A tap or a video result only records the choice and a later tick of
 * the offer carries it out, so the tests step some time before they look. Two scenes on the stack
 * mean that the offer is still open; diamonds and price then show which way was taken.
 */
#include "screens/UIRelive.h"

#include <gtest/gtest.h>

#include "engine/ui/LayoutLoader.h"
#include "screens/UIGameOver.h"
#include "tests/screens/RewardDialogTestSupport.h"

using velmora_test::RewardDialogTest;
using velmora_test::stepFrames;

namespace {


// No platform side runs in these tests, so the bridge has no video ready: the offer opens in its
// final form (buy or refuse), while its reward observer still listens.
class ReviveOfferTest : public RewardDialogTest
{
protected:
    void expectBackInTheRun()
    {
        EXPECT_EQ(director().getRunningScene(), m_pRun);
        EXPECT_EQ(manager().getNowScene(), m_pRun);
        EXPECT_FALSE(m_pRun->getIsPauseGame());
    }
    void expectOfferStanding(UIRelive* relive)
    {
        // The two scenes are the run and the offer above it.
        EXPECT_EQ(manager().getSceneStack().size(), 2u);
        EXPECT_NE(director().getRunningScene(), m_pRun);
        EXPECT_NE(relive->getParent(), nullptr);
    }
    /// The game-over dialog standing on the run's scene, or null.
    UIGameOver* gameOverOnRun()
    {
        // Found by type in the run's dialog stack. The returned pointer is borrowed from that
        // stack, so it is good only while the dialog stands there.
        for (ruvo::UIDialog* dialog : m_pRun->getDialogStack()) {
            if (auto* over = dynamic_cast<UIGameOver*>(dialog)) {
                return over;
            }
        }
        return nullptr;
    }
};

} // namespace

TEST_F(ReviveOfferTest, WithoutAVideoTheOfferOpensWithTheBuyButtonAtItsFinalPlace)
{
    // A fresh load gives the place stored in the layout file, so the checks below measure the
    // shift itself: x falls by 200 and y rises by 200, and a button at (500, 300) would stand at
    // (300, 500).
    const engine::Vec2 layoutBuy = engine::ui::loadLayout("ui/Relife.csb")->findWidget("Button_Buy")->getPosition();
    UIRelive* relive = offer();

    EXPECT_TRUE(m_pRun->getIsPauseGame());
    EXPECT_EQ(textOf(relive, "Label_Title"), "Revive?");
    EXPECT_EQ(textOf(relive, "Label_Price_Name"), "Revive for");
    EXPECT_EQ(textOf(relive, "Label_Price"), "100");
    EXPECT_EQ(widgetIn<engine::ui::Button>(relive, "Button_No_Thanks")->getTitleText(), "No, thanks");

    auto* buy = widgetIn(relive, "Button_Buy");
    // The button carries its price as a number of its own, which has to agree with the label's
    // text.
    EXPECT_EQ(buy->getUserNumber(), 100.0);
    EXPECT_FLOAT_EQ(buy->getScale(), 1.8f);
    EXPECT_FLOAT_EQ(buy->getPositionX(), layoutBuy.x - 200.0f);
    EXPECT_FLOAT_EQ(buy->getPositionY(), layoutBuy.y + 200.0f);
    EXPECT_FALSE(isShown(widgetIn(relive, "Button_Play_Vedio")));
    EXPECT_FALSE(isShown(widgetIn(relive, "AtlasLabel_Time")));
    EXPECT_FALSE(isShown(widgetIn(relive, "Button_Close")));
    EXPECT_TRUE(isShown(widgetIn(relive, "Button_No_Thanks")));
    EXPECT_TRUE(relive->isCountdownStopped());

    // No countdown runs: the offer waits for the player.
    stepSeconds(8.0f);
    expectOfferStanding(relive);
}

TEST_F(ReviveOfferTest, ThePriceIsRedOnlyWhileTheDiamondsFallShort)
{
    // One below the price of 100; the second half of the test uses exactly 100, the smallest
    // amount that is enough.
    setDiamonds(99);
    auto* price = widgetIn<engine::ui::Text>(offer(), "Label_Price");
    EXPECT_EQ(price->getTextColor(), engine::Color4B(255, 10, 20, 255));

    // The first offer is closed before the next one opens, and the label is looked up again
    // because the old pointer belongs to the closed offer.
    manager().resumeScene();
    stepFrames(1);
    setDiamonds(100);
    price = widgetIn<engine::ui::Text>(offer(), "Label_Price");
    EXPECT_EQ(price->getTextColor(), engine::Color4B::white());
}

TEST_F(ReviveOfferTest, BuyingWithExactlyThePriceRevivesAndEmptiesTheDiamonds)
{
    setDiamonds(100);
    UIRelive* relive = offer();
    tap(widgetIn(relive, "Button_Buy"));
    // One tick takes the diamonds, the next revives.
    stepSeconds(0.25f);

    EXPECT_EQ(saved().getCurrentDiamond(), 0);
    // The purchase cost 100 and raised the price of the run's next revive to 200.
    EXPECT_EQ(rules().getBuyRelivePrice(), 200);
    expectBackInTheRun();
    EXPECT_EQ(gameOverOnRun(), nullptr);
}

TEST_F(ReviveOfferTest, ThePriceRisesByAHundredWithEveryBoughtReviveOfTheRun)
{
    setDiamonds(1000);
    // Each round opens a new offer that reads the raised price. Together they cost 100 + 200 + 300
    // = 600.
    for (int price : {100, 200, 300}) {
        UIRelive* relive = offer();
        EXPECT_EQ(textOf(relive, "Label_Price"), std::to_string(price));
        tap(widgetIn(relive, "Button_Buy"));
        stepSeconds(0.25f);
        expectBackInTheRun();
    }
    EXPECT_EQ(saved().getCurrentDiamond(), 1000 - 600);

    // Starting a new run brings the price back to 100; the diamonds already spent stay spent.
    rules().init(GamePlayData::General);
    EXPECT_EQ(textOf(offer(), "Label_Price"), "100");
}

TEST_F(ReviveOfferTest, TooFewDiamondsShowTheToastEachTimeAndTheOfferStays)
{
    setDiamonds(99);
    UIRelive* relive = offer();
    auto* buy = widgetIn(relive, "Button_Buy");
    // The second attempt shows that a failed purchase leaves the button working.
    for (int attempt = 0; attempt < 2; ++attempt) {
        tap(buy);
        stepSeconds(0.2f);
        EXPECT_TRUE(manager().getIsShowToast()) << "attempt " << attempt;
        EXPECT_EQ(manager().getToasContent(), "Not enough diamonds");
        // Outlasts the toast, so that the one seen in the next round has to be a new one.
        stepSeconds(2.5f);
        EXPECT_FALSE(manager().getIsShowToast());
    }
    EXPECT_EQ(saved().getCurrentDiamond(), 99);
    EXPECT_EQ(rules().getBuyRelivePrice(), 100);
    expectOfferStanding(relive);
}

TEST_F(ReviveOfferTest, RefusingReturnsToTheRunUnderTheGameOverDialog)
{
    setDiamonds(500);
    UIRelive* relive = offer();
    tap(widgetIn(relive, "Button_No_Thanks"));
    stepSeconds(0.2f);

    expectBackInTheRun();
    UIGameOver* over = gameOverOnRun();
    // Stops here on null, as the next check goes through the pointer.
    ASSERT_NE(over, nullptr);
    EXPECT_EQ(over->getParent(), m_pRun);
    EXPECT_EQ(saved().getCurrentDiamond(), 500);
    // Further ticks of the finished offer change nothing.
    stepSeconds(1.0f);
    EXPECT_EQ(m_pRun->getDialogStack().size(), 1u);
}

TEST_F(ReviveOfferTest, TheBackKeyDoesNothing)
{
    UIRelive* relive = offer();
    backKey(2);
    // Longer than the quarter second that a purchase is given elsewhere to take effect, so a
    // choice wrongly recorded by the key would show.
    stepSeconds(0.3f);
    expectOfferStanding(relive);
}

TEST_F(ReviveOfferTest, AWatchedVideoRevivesAndUsesTheRunsVideoRevive)
{
    setDiamonds(500);
    // The returned pointer is not needed, since the result reaches the offer through its observer
    // and not through a widget.
    offer();
    deliverVideoResult(true);
    stepSeconds(0.2f);

    expectBackInTheRun();
    // The run's video revive is now marked as used. The price stays at 100, because only bought
    // revives raise it.
    EXPECT_TRUE(rules().getHavaUsePlayVedioRevival());
    EXPECT_EQ(saved().getCurrentDiamond(), 500);
    EXPECT_EQ(rules().getBuyRelivePrice(), 100);
}

TEST_F(ReviveOfferTest, AVideoNotWatchedToTheEndChangesNothing)
{
    UIRelive* relive = offer();
    deliverVideoResult(false);
    // Several ticks pass, so that an unfinished video wrongly taken as a reward would have ended
    // the offer by now.
    stepSeconds(0.5f);
    expectOfferStanding(relive);
    EXPECT_FALSE(rules().getHavaUsePlayVedioRevival());
}

TEST_F(ReviveOfferTest, AGrantedRewardWinsOverABuyInTheSameTick)
{
    setDiamonds(500);
    UIRelive* relive = offer();
    auto* buy = widgetIn(relive, "Button_Buy");
    // The middle of the button in world coordinates, where the raw touches are aimed. They are
    // pushed by hand because the release has to share a frame with the video result.
    const engine::Vec2 at = buy->convertToWorldSpace(
        engine::Vec2(buy->getContentSize().width / 2.0f, buy->getContentSize().height / 2.0f));
    // The press gets a frame of its own, so that only the release, which makes the click, falls
    // together with the reward.
    director().getInputQueue().pushTouch(engine::TouchPhase::Began, 0, at);
    stepFrames(1);
    // In one frame the touch comes first, then the bridge's post, then the offer's tick.
    director().getInputQueue().pushTouch(engine::TouchPhase::Ended, 0, at);
    deliverVideoResult(true);
    stepSeconds(0.25f);

    expectBackInTheRun();
    // Had the purchase won, 100 diamonds would be gone and the next price would be 200.
    EXPECT_EQ(saved().getCurrentDiamond(), 500);
    EXPECT_EQ(rules().getBuyRelivePrice(), 100);
}
