// The revive offer, the game-over dialog and the level-complete dialog with the desktop platform
// side answering: a rewarded video is ready, and the videos report their outcome at once.
#include <gtest/gtest.h>

#include <functional>

#include "engine/events/NotificationCenter.h"
#include "engine/host/JniRuntime.h"
#include "engine/host/JniSupport.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/TextAtlas.h"
#include "platform/PlatformSide.h"
#include "screens/UIGameOver.h"
#include "screens/UINextLevel.h"
#include "screens/UIRelive.h"
#include "tests/screens/RewardDialogTestSupport.h"
#include "tests/support/WaitUntil.h"

using velmora_test::RewardDialogTest;
using velmora_test::stepFrames;

namespace {

constexpr engine::Color4B kDim(0, 0, 0, 200);

/// Sets a setting of the desktop side through the VM's system properties, which it reads first.
void setDesktopSetting(const char* property, const char* value)
{
    engine::JniMethod method;
    // A failed ASSERT_TRUE leaves through a plain return, so this helper has to return void. It
    // marks the calling test as failed but does not stop it.
    ASSERT_TRUE(engine::jni::findStaticMethod(method, "java/lang/System", "setProperty",
                                              "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;"));
    engine::JniLocalRef<jstring> name = engine::jni::newString(method.env, property);
    engine::JniLocalRef<jstring> text = engine::jni::newString(method.env, value);
    engine::JniLocalRef<jobject> previous(
        method.env, method.env->CallStaticObjectMethod(method.classRef.get(), method.id, name.get(), text.get()));
    // JNI allows hardly any calls while a Java exception is pending, so one thrown here is cleared
    // as well as reported.
    EXPECT_FALSE(engine::jni::clearException(method.env, "setProperty"));
}

class RewardVideoTest : public RewardDialogTest
{
protected:
    // The settings are properties of the VM and outlast a test, so they are put back to an
    // immediate, watched video each time; otherwise a "failed" outcome or a 500 ms wait would
    // carry over into the next test. The VM has to be running first, because the settings are
    // written through it, and it is started only if no earlier test has done so.
    void SetUp() override
    {
        if (engine::JniRuntime::vm() == nullptr) {
            ASSERT_TRUE(ruvo::PlatformSide::start(ruvo::PlatformSide::defaultClassPath())) << "no Java VM";
        }
        setDesktopSetting("velmora.video.wait.ms", "0");
        setDesktopSetting("velmora.video.outcome", "watched");
        RewardDialogTest::SetUp();
        ASSERT_TRUE(engine::SpriteFrameCache::instance().addSpriteFramesWithFile("texiao/coin.plist"));
        m_pResultCounter = engine::Node::create();
        // A failed video counts here as well as a watched one. The node is the key by which
        // TearDown finds this observer again.
        engine::NotificationCenter::instance().addObserver(
            m_pResultCounter.get(), [this](void*) { ++m_nResults; }, ruvo::JniAdAbout::g_sNotificationShowRewardComplete);
    }
    // The observer goes first because its callback writes to this fixture. gtest builds a new
    // fixture for each test, so a callback left behind would write to a destroyed object.
    void TearDown() override
    {
        engine::NotificationCenter::instance().removeAllObservers(m_pResultCounter.get());
        RewardDialogTest::TearDown();
    }

    /// Steps frames until `condition` holds, giving the platform's thread a moment between frames.
    static bool waitFor(const std::function<bool()>& condition)
    {
        return velmora_test::waitUntil(condition, [] { stepFrames(1); });
    }

    // Both halves are needed: an open offer takes the run's place as the current scene, and a run
    // that is current again could still be paused.
    bool revived() const { return manager().getNowScene() == m_pRun && !m_pRun->getIsPauseGame(); }
    // Looks at direct children only and adds each match as 0 or 1. Other kinds of node at the same
    // z order are left out by the cast.
    template <class T>
    static int flyingSprites(T* dialog, int zOrder)
    {
        int count = 0;
        for (engine::Node* child : dialog->getChildren()) {
            count += child->getLocalZOrder() == zOrder && dynamic_cast<engine::Sprite*>(child) != nullptr;
        }
        return count;
    }

    /// The target of the test's own observer, which counts the posted video results.
    engine::RefPtr<engine::Node> m_pResultCounter;
    int m_nResults = 0;
};

} // namespace

// The steps add up to 1.05, 3.25, 3.85, 5.25 and 6.45 seconds. The label fits a count from 5 with
// the rest rounded up: 5 - 1.05 = 3.95 reads "4", and 5 - 3.85 = 1.15 reads "2". At 3.25 seconds
// Button_No_Thanks is caught in the middle of its fade, so changing one step shifts all the later
// checks.
TEST_F(RewardVideoTest, TheOfferCountsDownThenDropsTheVideoAndMovesTheBuyButton)
{
    // Read from a separate load of the layout because the dialog moves its own button. The
    // position checks below are offsets from this point, not fixed coordinates.
    const engine::Vec2 layoutBuy = engine::ui::loadLayout("ui/Relife.csb")->findWidget("Button_Buy")->getPosition();
    UIRelive* relive = offer();
    auto* time = widgetIn<engine::ui::TextAtlas>(relive, "AtlasLabel_Time");
    auto* video = widgetIn(relive, "Button_Play_Vedio");
    auto* noThanks = widgetIn(relive, "Button_No_Thanks");
    auto* buy = widgetIn(relive, "Button_Buy");
    EXPECT_TRUE(isShown(video));
    EXPECT_TRUE(isShown(time));
    EXPECT_FALSE(isShown(noThanks));
    EXPECT_FALSE(relive->isCountdownStopped());

    stepSeconds(1.05f);
    EXPECT_EQ(time->getString(), "4");
    stepSeconds(2.2f);
    EXPECT_TRUE(isShown(noThanks));
    EXPECT_LT(noThanks->getOpacity(), 255);
    stepSeconds(0.6f);
    EXPECT_EQ(noThanks->getOpacity(), 255);
    EXPECT_EQ(time->getString(), "2");

    stepSeconds(1.4f);
    EXPECT_TRUE(relive->isCountdownStopped());
    EXPECT_FALSE(isShown(time));
    stepSeconds(1.2f);
    EXPECT_FALSE(isShown(video));
    EXPECT_FLOAT_EQ(buy->getScale(), 1.8f);
    EXPECT_FLOAT_EQ(buy->getPositionX(), layoutBuy.x - 200.0f);
    EXPECT_FLOAT_EQ(buy->getPositionY(), layoutBuy.y + 200.0f);

    // The end of the countdown does not give up.
    stepSeconds(3.0f);
    EXPECT_FALSE(revived());
    EXPECT_TRUE(m_pRun->getDialogStack().empty());
}

TEST_F(RewardVideoTest, AfterTheRunsVideoReviveTheOfferHasNoCountdown)
{
    // Set before the offer is made, since the checks follow without stepping any more time: the
    // buy button must already have its final scale of 1.8.
    rules().setHavaUsePlayVedioRevival(true);
    UIRelive* relive = offer();
    EXPECT_TRUE(relive->isCountdownStopped());
    EXPECT_FALSE(isShown(widgetIn(relive, "Button_Play_Vedio")));
    EXPECT_FLOAT_EQ(widgetIn(relive, "Button_Buy")->getScale(), 1.8f);
}

TEST_F(RewardVideoTest, AWatchedVideoRevivesOnceAndTwoTapsQueueOneVideo)
{
    // A video that takes a while: the second tap comes while the first is still playing.
    setDesktopSetting("velmora.video.wait.ms", "500");
    setDiamonds(0);
    UIRelive* relive = offer();
    auto* video = widgetIn(relive, "Button_Play_Vedio");
    tap(video);
    tap(video);
    // On a slow machine the 500 ms may be over before this line runs, so a result that is already
    // in is accepted in place of a pending video.
    EXPECT_TRUE(relive->isVideoPending() || m_nResults > 0);
    ASSERT_TRUE(waitFor([this] { return revived(); }));
    // A second video started by the second tap would post a result of its own and could raise this
    // to 2.
    EXPECT_EQ(m_nResults, 1);
    EXPECT_TRUE(rules().getHavaUsePlayVedioRevival());
    EXPECT_EQ(saved().getCurrentDiamond(), 0);

    // The next offer of the run has no video to give.
    offer();
    EXPECT_FALSE(isShown(widgetIn(manager().getNowScene(), "Button_Play_Vedio")));
}

TEST_F(RewardVideoTest, AFailedVideoLeavesTheOfferWhereItWas)
{
    setDesktopSetting("velmora.video.outcome", "failed");
    UIRelive* relive = offer();
    tap(widgetIn(relive, "Button_Play_Vedio"));
    ASSERT_TRUE(waitFor([this] { return m_nResults == 1; }));
    // The result is in, but the dialog gets a few more frames to react, so that the checks for
    // "nothing happened" do not pass merely by coming too early.
    stepSeconds(0.2f);
    EXPECT_FALSE(relive->isVideoPending());
    EXPECT_FALSE(revived());
    // The run's one video revive is not used up by a failure.
    EXPECT_FALSE(rules().getHavaUsePlayVedioRevival());
}

TEST_F(RewardVideoTest, GameOverPaysThreeTimesTheCoinsAfterAVideo)
{
    setCoins(100);
    rules().addCurrentCoin(4);
    auto* over = UIGameOver::create(false);
    ASSERT_NE(over, nullptr);
    manager().showDialog(over, true, kDim);
    stepFrames(1);
    EXPECT_TRUE(over->hasVideo());
    EXPECT_EQ(textOf(widgetIn(over, "Button_Play_Vedio"), "Label_Get_Coin"), "+12");
    EXPECT_EQ(textOf(widgetIn(over, "Button_Play_Vedio"), "Label_GetX"), "x3");
    EXPECT_FALSE(isShown(widgetIn(widgetIn(over, "Button_Play_Vedio"), "Label_Get")));
    stepSeconds(0.5f);

    tap(widgetIn(over, "Button_Play_Vedio"));
    // Busy until the result: the claim button does nothing meanwhile.
    tap(widgetIn(over, "Button_Get"));
    ASSERT_TRUE(waitFor([this] { return m_nResults == 1; }));
    // The sprites are counted as soon as they appear, before later frames can remove them.
    ASSERT_TRUE(waitFor([over] { return flyingSprites(over, 100) > 0; }));
    EXPECT_EQ(flyingSprites(over, 100), 10);
    stepSeconds(2.0f);
    // 100 + 3 * 4 = 112. Had the tap on the claim button also paid its plain 4 coins, the total
    // would be higher.
    EXPECT_EQ(saved().getCurrentCoin(), 112);
}

TEST_F(RewardVideoTest, AFailedVideoLetsTheGameOverClaimWorkAgain)
{
    setDesktopSetting("velmora.video.outcome", "failed");
    setCoins(100);
    rules().addCurrentCoin(4);
    auto* over = UIGameOver::create(false);
    manager().showDialog(over, true, kDim);
    stepSeconds(0.5f);
    tap(widgetIn(over, "Button_Play_Vedio"));
    // The counter shows that the result was posted, and isBusy() that the dialog has dealt with
    // it. Tapping after the first alone could hit a claim button that is still blocked.
    ASSERT_TRUE(waitFor([this, over] { return m_nResults == 1 && !over->isBusy(); }));
    tap(widgetIn(over, "Button_Get"));
    stepSeconds(1.2f);
    // The plain claim pays the 4 coins once: 100 + 4.
    EXPECT_EQ(saved().getCurrentCoin(), 104);
}

TEST_F(RewardVideoTest, LevelCompletePaysThreeTimesTheDiamondsAfterAVideo)
{
    setDiamonds(10);
    saved().setCurrentGeneralStage(9);
    rules().init(GamePlayData::General);
    UINextLevel* dialog = UINextLevel::create();
    ASSERT_NE(dialog, nullptr);
    int continued = 0;
    // The callback holds a reference to the local counter, so the dialog must not call it after
    // this test body has ended.
    dialog->setCallFunc(1, [&continued](int) { ++continued; });
    manager().showDialog(dialog, false, kDim);
    stepFrames(1);
    EXPECT_TRUE(dialog->hasVideo());
    EXPECT_EQ(textOf(widgetIn(dialog, "Button_Play_Vedio"), "Label_Get"), "Get");
    EXPECT_EQ(textOf(widgetIn(dialog, "Button_Play_Vedio"), "Label_Get_Coin"), "+15");
    stepSeconds(2.7f);

    tap(widgetIn(dialog, "Button_Play_Vedio"));
    ASSERT_TRUE(waitFor([&continued] { return continued == 1; }));
    // No frames are stepped after the callback, so the reward must be saved by the time the dialog
    // continues: 10 + 15 = 25.
    EXPECT_EQ(saved().getCurrentDiamond(), 25);
    // The dialog leaves the saved stage alone; moving on is not part of paying the reward.
    EXPECT_EQ(saved().getCurrentGeneralStage(), 9);
}
