/*
 * Checks when scheduled callbacks run and what time they are given: order within a step,
 * intervals, delays and repeats, changes made from inside a callback, and pausing. Most tests
 * schedule on a node of a running scene and step whole frames through the director. The exact
 * counts rest on a frame lasting 1/60 s, so 30 frames make half a second. The last test drives a
 * scheduler of its own with hand-picked times instead.
 */
#include "engine/scene/Scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "tests/support/EngineTest.h"

using engine::Node;
using engine::Scheduler;
using velmora_test::EngineTest;
using velmora_test::stepFrames;

namespace {

/// A target that lives outside any scene, as the platform bridges do.
struct Bridge : engine::Ref
{
    // Needs no set-up; it is there because engine::make builds an object through its init.
    bool init() { return true; }
};

} // namespace

TEST_F(EngineTest, UpdatesRunInAscendingPriorityWhateverTheOrderTheyCameIn)
{
    engine::Scene* scene = runNewScene();
    std::vector<std::string> order;
    engine::RefPtr<Bridge> platform = engine::make<Bridge>();
    engine::RefPtr<Bridge> ads = engine::make<Bridge>();
    Scheduler& scheduler = director().getScheduler();
    // Registered in descending priority, 11 before 10, so that the expected order can only come
    // from sorting.
    scheduler.scheduleUpdate(platform.get(), 11, false, [&order](float) { order.push_back("platform"); });
    scheduler.scheduleUpdate(ads.get(), 10, false, [&order](float) { order.push_back("ads"); });
    Node* node = Node::create();
    scene->addChild(node);
    node->schedule([&order](float) { order.push_back("timer"); }, "timer");
    struct Updating : Node
    {
        // Set between creating the node and scheduling its update, so it is valid before update
        // can run.
        std::vector<std::string>* order = nullptr;
        void update(float) override { order->push_back("node"); }
    };
    auto* updating = engine::make<Updating>();
    updating->order = &order;
    scene->addChild(updating);
    updating->scheduleUpdate();

    stepFrames(1);
    // The node's own update comes before priority 10. The timer comes last although it was
    // scheduled before that update, because timers run after the updates of the same step.
    EXPECT_EQ(order, (std::vector<std::string>{"node", "ads", "platform", "timer"}));
    // The bridges belong to no scene, so no node's cleanup removes their updates. The callbacks
    // refer to the local vector and have to be gone before it is.
    scheduler.unscheduleAllForTarget(platform.get());
    scheduler.unscheduleAllForTarget(ads.get());
}

TEST_F(EngineTest, IntervalTimerGetsTheTimeSinceItsLastCall)
{
    engine::Scene* scene = runNewScene();
    std::vector<float> calls;
    scene->schedule([&calls](float dt) { calls.push_back(dt); }, 0.5f, "upSelectLevel");
    // 29 frames are just short of the half second, and the 30th completes it.
    stepFrames(29);
    EXPECT_TRUE(calls.empty());
    stepFrames(1);
    ASSERT_EQ(calls.size(), 1u);
    // The callback gets the time gathered since its last call, about 0.5, and not the length of
    // the current frame.
    EXPECT_NEAR(calls[0], 0.5f, 1e-4);
    stepFrames(30);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_NEAR(calls[1], 0.5f, 1e-4);

    // A frame longer than the interval gives one call with all of its time.
    director().setFrameInterval(1.2f);
    // 1.2 s covers the interval twice, yet the timer is not called a second time to catch up.
    stepFrames(1);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_NEAR(calls[2], 1.2f, 1e-4);
}

TEST_F(EngineTest, OneShotRepeatAndDelayCountTheirCalls)
{
    engine::Scene* scene = runNewScene();
    int once = 0;
    int repeated = 0;
    scene->scheduleOnce([&once](float) { ++once; }, 0.1f, "ShowReward");
    // Two repeats after the first call make three calls. The delay of 0.05 s is three frames, so
    // the calls fall on frames 3, 4 and 5.
    scene->schedule([&repeated](float) { ++repeated; }, 0.0f, 2, 0.05f, "thrice");
    stepFrames(2);
    EXPECT_EQ(repeated, 0) << "still in its delay";
    stepFrames(1);
    EXPECT_EQ(repeated, 1);
    stepFrames(3);
    // 0.1 s is six frames, and this is the sixth.
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeated, 3);
    stepFrames(60);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeated, 3);
    // A timer that has used up its calls removes itself, so its key is free again.
    EXPECT_FALSE(scene->isScheduled("ShowReward"));
    EXPECT_FALSE(scene->isScheduled("thrice"));
}

TEST_F(EngineTest, CallbacksMayUnscheduleAndScheduleDuringTheStep)
{
    engine::Scene* scene = runNewScene();
    std::vector<std::string> calls;
    scene->schedule(
        [&calls, scene](float) {
            calls.push_back("first");
            // The callback drops its own timer and goes on using its captures, so the scheduler
            // has to keep a running callback alive until it returns.
            scene->unschedule("first");
            // The second timer is due in this same step but has not had its turn, and it must not
            // get one any more.
            scene->unschedule("second");
            // A timer added during a step waits for the next one, which is why "added" is missing
            // after the first step.
            scene->schedule([&calls](float) { calls.push_back("added"); }, "added");
        },
        "first");
    scene->schedule([&calls](float) { calls.push_back("second"); }, "second");
    stepFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    stepFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

// The key identifies a timer within its target. The second schedule takes the place of the first,
// which is dropped without ever being called.
TEST_F(EngineTest, SchedulingTheSameKeyAgainReplacesTheTimer)
{
    engine::Scene* scene = runNewScene();
    int old = 0;
    int fresh = 0;
    scene->schedule([&old](float) { ++old; }, "tick");
    scene->schedule([&fresh](float) { ++fresh; }, "tick");
    stepFrames(2);
    EXPECT_EQ(old, 0);
    EXPECT_EQ(fresh, 2);
}

TEST(Scheduler, APausedTargetsTimeStandsStill)
{
    Scheduler scheduler;
    engine::RefPtr<Bridge> target = engine::make<Bridge>();
    int calls = 0;
    scheduler.schedule([&calls](float) { ++calls; }, target.get(), 1.0f, false, "slow");
    scheduler.update(0.6f);
    scheduler.pauseTarget(target.get());
    EXPECT_TRUE(scheduler.isTargetPaused(target.get()));
    // The 5 s pass while the target is paused and are not counted: 0.6 + 0.3 = 0.9 stays below the
    // interval, and the last 0.1 reaches it.
    scheduler.update(5.0f);
    EXPECT_EQ(calls, 0);
    scheduler.resumeTarget(target.get());
    scheduler.update(0.3f);
    EXPECT_EQ(calls, 0);
    scheduler.update(0.1f);
    EXPECT_EQ(calls, 1);
    // This test has no fixture to empty the pool, so it does that itself.
    engine::AutoreleasePool::instance().drain();
}
