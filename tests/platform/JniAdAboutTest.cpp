/*
 * Checks the ad bridge: showing, hiding, video results and exit are queued and run one per frame,
 * while questions, web pages, mail and rating go to the platform at once. The first tests need no
 * Java and watch the queue through a reward observer; the later ones compare the calls that the
 * Java test class logged. Banner placement is checked both as bare arithmetic and through a real
 * view. Ad kinds appear in the log as numbers: 1 for the banner, 3 for full screen and 5 for the
 * rewarded video.
 */
#include "JavaTestVm.h"
#include "PlatformTestSupport.h"

#include "engine/events/NotificationCenter.h"
#include "engine/host/JniRuntime.h"
#include "engine/host/OffscreenGLView.h"
#include "engine/scene/Director.h"
#include "platform/AdViewGeometry.h"
#include "platform/JniAdAbout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using velmora_test::callStatic;
using velmora_test::frame;
using velmora_test::RewardObserver;
using velmora_test::takeJavaCalls;

const char* const kJniAdAbout = "com/ruvo/ad/common/JniAdAbout";

class JniAdAboutTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The bridge is a single object for the process, so commands and counters from earlier
        // tests have to go before init() sets it up again.
        velmora_test::resetPlatformState();
        ad->init();
    }

    ruvo::JniAdAbout* ad = ruvo::JniAdAbout::getIntance();
    RewardObserver observer;
};

TEST_F(JniAdAboutTest, CommandsQueuedInOneFrameRunOnConsecutiveFrames)
{
    ad->showAd(ruvo::AdType::FullScreen, nullptr);
    ad->showAd(ruvo::AdType::FullScreen, nullptr);
    // The result is third in the queue, behind two shows, so two frames post nothing and the third
    // posts 1.
    ad->watchVedioComplete(true);
    frame();
    frame();
    EXPECT_TRUE(observer.results.empty());
    frame();
    EXPECT_EQ(observer.results, std::vector<int>{1});
    EXPECT_EQ(ad->getQueuedCommandCount(), 0u);
}

TEST_F(JniAdAboutTest, CommandCounterWrapsAfterOneHundredThousand)
{
    int id = ad->showAd(ruvo::AdType::FullScreen, nullptr);
    // Everything up to 100001 is queued without a frame in between. The limit is looked at only
    // when a frame runs, so the number may pass 100000 first and starts again at 1 after the
    // frame.
    while (id < 100000) {
        const int next = ad->showAd(ruvo::AdType::FullScreen, nullptr);
        ASSERT_EQ(next, id + 1);
        id = next;
    }
    EXPECT_EQ(ad->showAd(ruvo::AdType::FullScreen, nullptr), 100001) << "no reset between frames";
    frame();
    EXPECT_EQ(ad->showAd(ruvo::AdType::FullScreen, nullptr), 1);
    EXPECT_EQ(ad->showAd(ruvo::AdType::FullScreen, nullptr), 2);
    // Empties the queue so that no leftover command runs in a later test.
    while (ad->getQueuedCommandCount() > 0) {
        frame();
    }
}

TEST_F(JniAdAboutTest, BannerRectangleBecomesScreenPixels)
{
    struct Case
    {
        ruvo::AdViewMetrics metrics;
        ruvo::AdViewPixels expected;
    };
    // The y grows upward in the design and downward on the screen. Row one: 2048 - 150 = 1898. Row
    // two at half scale: 1024 - 75, moved by the offset of -64, gives 885. Row three at 0.75: the
    // height 112.5 becomes 112 and the top 1423.5 becomes 1423, so fractions are dropped, and the
    // x offset of 10 is kept.
    const std::vector<Case> cases = {
        {{2048.0f, 1.0f, 1.0f, 0.0f, 0.0f, 1536.0f, 2048.0f}, {0, 1898, 1536, 150}},
        {{2048.0f, 0.5f, 0.5f, 0.0f, -64.0f, 768.0f, 1024.0f}, {0, 885, 768, 75}},
        {{2048.0f, 0.75f, 0.75f, 10.0f, 0.0f, 1152.0f, 1536.0f}, {10, 1423, 1152, 112}},
    };
    for (const Case& c : cases) {
        const ruvo::AdViewPixels pixels = ruvo::toAdViewPixels(0.0f, 150.0f, 1536.0f, 150.0f, c.metrics);
        EXPECT_EQ(pixels.x, c.expected.x);
        EXPECT_EQ(pixels.y, c.expected.y);
        EXPECT_EQ(pixels.width, c.expected.width);
        EXPECT_EQ(pixels.height, c.expected.height);
    }
}

TEST(JniAdAboutWithoutPlatformTest, NoVideoIsOfferedAndQueuedCommandsAreConsumed)
{
    if (engine::JniRuntime::vm() != nullptr) {
        GTEST_SKIP() << "a Java VM runs in this process";
    }
    auto* ad = ruvo::JniAdAbout::getIntance();
    ASSERT_TRUE(ad->init());
    EXPECT_FALSE(ad->getIsHasAD(ruvo::AdType::RewardVideo));
    EXPECT_FALSE(ad->getAdIsShow(ruvo::AdType::RewardVideo));
    EXPECT_EQ(ad->getAdViewHeight(ruvo::AdType::Banner), 0.0f);
    ad->openUrlWithWebView("https://example.org");
    ad->sendMail("a@example.org", "s", "b");
    RewardObserver observer;
    ad->showAd(ruvo::AdType::RewardVideo, nullptr);
    ad->gameExit();
    // Two commands need two frames; the third shows that nothing more follows from them.
    frame();
    frame();
    frame();
    EXPECT_EQ(ad->getQueuedCommandCount(), 0u);
    EXPECT_TRUE(observer.results.empty()) << "a video that never reports posts nothing";
}

class JniAdAboutJavaTest : public velmora_test::JavaSideTest
{
protected:
    void prepare() override
    {
        // Both values are static on the Java side, so each test sets them again in case an earlier
        // one changed them.
        callStatic(kJniAdAbout, "setHasVideo", "(Z)V", true);
        callStatic(kJniAdAbout, "setVideoResult", "(I)V", 1);
        // The banner rectangle is worked out from this size, so it has to be set before init().
        engine::Director::instance().setWinSize(engine::Size(1536.0f, 2048.0f));
        ad->init();
        takeJavaCalls();
    }

    ruvo::JniAdAbout* ad = ruvo::JniAdAbout::getIntance();
};

TEST_F(JniAdAboutJavaTest, RewardResultReachesTheObserverOneFrameAfterTheShow)
{
    struct Case
    {
        int platformResult;
        int posted;
    };
    // Only a platform result of 1 counts as watched; 0, -1 and 2 are all posted as -1.
    for (const Case& c : {Case{1, 1}, Case{0, -1}, Case{-1, -1}, Case{2, -1}}) {
        RewardObserver observer;
        callStatic(kJniAdAbout, "setVideoResult", "(I)V", c.platformResult);
        ad->showAd(ruvo::AdType::RewardVideo, nullptr);
        // This frame runs the show, and the Java class answers during it. The answer is queued in
        // its turn, so the observer hears it one frame later.
        frame();
        EXPECT_EQ(takeJavaCalls(), "showAD 5");
        EXPECT_TRUE(observer.results.empty()) << c.platformResult;
        frame();
        EXPECT_EQ(observer.results, std::vector<int>{c.posted}) << c.platformResult;
    }
}

TEST_F(JniAdAboutJavaTest, QueuedCommandsReachThePlatformInOrder)
{
    ad->showAd(ruvo::AdType::FullScreen, nullptr);
    ad->hideAd(ruvo::AdType::Banner);
    // One frame runs one command, so the hide must still be waiting after the show has been
    // logged.
    frame();
    EXPECT_EQ(takeJavaCalls(), "showAD 3");
    frame();
    EXPECT_EQ(takeJavaCalls(), "hideAD 1");
    ad->gameExit();
    frame();
    EXPECT_EQ(ad->getQueuedCommandCount(), 0u) << "the test side has no exit class: consumed without effect";
}

TEST_F(JniAdAboutJavaTest, DirectCallsGoToThePlatformAtOnce)
{
    EXPECT_TRUE(ad->getIsHasAD(ruvo::AdType::RewardVideo));
    // The Java switch says a video is there, yet the banner is still reported as missing, so the
    // answer depends on the kind asked for.
    EXPECT_FALSE(ad->getIsHasAD(ruvo::AdType::Banner));
    callStatic(kJniAdAbout, "setHasVideo", "(Z)V", false);
    EXPECT_FALSE(ad->getIsHasAD(ruvo::AdType::RewardVideo));
    EXPECT_FALSE(ad->getAdIsShow(ruvo::AdType::RewardVideo));
    EXPECT_FLOAT_EQ(ad->getAdViewHeight(ruvo::AdType::Banner), 300.0f);
    ad->openUrlWithWebView("https://example.org/privacy?a=1&b=\"2\"");
    ad->sendMail("help@example.org", "Hi — 😀", "line one\nline two");
    ad->rateGame();
    // No frame has run since the calls, so everything in this log went out directly and in the
    // order of the calls.
    EXPECT_EQ(takeJavaCalls(),
        "getHasAD 5\ngetHasAD 1\ngetHasAD 5\ngetAdIsShow 5\ngetAdViewHeight 1\n"
        "openUrlWithWebView https://example.org/privacy?a=1&b=\"2\"\n"
        "sendMail help@example.org|Hi — 😀|line one\nline two\nshowRateGame");
}

TEST_F(JniAdAboutJavaTest, InitHandsThePlatformTheBannerAlongTheBottom)
{
    ad->init();
    // The banner is 150 high and as wide as the window, so its top lies at 2048 - 150 = 1898 from
    // the upper edge.
    EXPECT_EQ(takeJavaCalls(), "setViewInfo 1 0 1898 1536 150");
}

} // namespace

namespace {

TEST_F(JniAdAboutJavaTest, BannerFollowsTheScaleOfTheView)
{
    // A 768 by 1024 view of a 1536 by 2048 design has scale 0.5, so the banner's top moves from
    // 1898 to 949 and its size becomes 768 by 75. In the other direction, the platform's 300
    // pixels become 600 design units.
    engine::RefPtr<engine::OffscreenGLView> view = engine::OffscreenGLView::create("Velmora", 768, 1024);
    ASSERT_NE(view.get(), nullptr) << "offscreen GL is part of every test machine";
    view->setDesignResolutionSize(1536.0f, 2048.0f, engine::ResolutionPolicy::NoBorder);
    engine::Director::instance().setOpenGLView(view.get());
    ad->init();
    const float height = ad->getAdViewHeight(ruvo::AdType::Banner);
    // Detached before the local reference gives up the view, so that the Director does not carry
    // it into later tests.
    engine::Director::instance().setOpenGLView(nullptr);
    EXPECT_EQ(takeJavaCalls(), "setViewInfo 1 0 949 768 75\ngetAdViewHeight 1");
    EXPECT_FLOAT_EQ(height, 600.0f) << "300 pixels at half scale";
}

} // namespace
