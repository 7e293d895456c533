/*
 * Checks how the director runs scenes frame by frame: when a requested change takes effect, what
 * happens to covered and replaced scenes, and when freed heap is given back. Each test asks for a
 * change, steps whole frames, then reads the director's state and the counters of a node inside
 * the scene. Requests only take effect at the end of a frame, so the scene that was running gets
 * one more update, and the expected counts include it.
 */
#include "engine/scene/Director.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/actions/IntervalActions.h"
#include "tests/support/EngineTest.h"

using engine::Node;
using engine::Scene;
using velmora_test::EngineTest;
using velmora_test::stepFrames;

namespace {

/// Counts its updates and its destruction.
class CountingNode : public Node
{
public:
    // Shared by all nodes of this type and never reset by itself, so a test that reads it sets it
    // to zero first.
    static inline int destroyed = 0;
    ~CountingNode() override { ++destroyed; }
    bool init() override
    {
        // Asks for updates before the node is in any running scene; they start arriving once its
        // scene runs.
        scheduleUpdate();
        return Node::init();
    }
    void update(float dt) override
    {
        ++updates;
        lastDt = dt;
    }
    int updates = 0;
    float lastDt = 0.0f;
};

/// A scene with a counting child; the scene is held by the test until `release`.
struct TrackedScene
{
    Scene* scene = Scene::create();
    CountingNode* node = engine::make<CountingNode>();
    TrackedScene()
    {
        scene->addChild(node);
        // The extra reference is on the node, so its counters can still be read after the director
        // has let go of the scene around it.
        node->retain();
    }
    ~TrackedScene() { node->release(); }
};

} // namespace

TEST_F(EngineTest, ASceneChangeTakesEffectAtTheEndOfTheFrameThatAskedForIt)
{
    TrackedScene first;
    director().runWithScene(first.scene);
    // The request is only noted here; no scene runs until a frame has ended.
    EXPECT_EQ(director().getRunningScene(), nullptr);
    stepFrames(1);
    EXPECT_EQ(director().getRunningScene(), first.scene);
    EXPECT_EQ(first.node->updates, 0) << "the first updates come in the frame after the change";
    stepFrames(1);
    EXPECT_EQ(first.node->updates, 1);

    TrackedScene second;
    director().replaceScene(second.scene);
    EXPECT_EQ(director().getRunningScene(), first.scene);
    stepFrames(1);
    EXPECT_EQ(director().getRunningScene(), second.scene);
    EXPECT_EQ(first.node->updates, 2) << "the outgoing scene still ran its last frame";
    EXPECT_EQ(second.node->updates, 0);
}

TEST_F(EngineTest, TheHeapFreedByASceneChangeGoesBackToTheSystemOnceTheNewSceneHasSettled)
{
    TrackedScene first;
    director().runWithScene(first.scene);
    stepFrames(1);
    const std::uint64_t before = director().getHeapReleaseCount();
    EXPECT_EQ(director().getFramesToHeapRelease(), engine::Director::kFramesToSettle - 1)
        << "the frame of the change is the first the new scene settles in";
    // The countdown stood at kFramesToSettle - 1, so these frames bring it to 1 and the single
    // frame after them triggers the release.
    stepFrames(engine::Director::kFramesToSettle - 2);
    EXPECT_EQ(director().getHeapReleaseCount(), before) << "not in the frames that load the new scene";
    stepFrames(1);
    EXPECT_EQ(director().getHeapReleaseCount(), before + 1);
    EXPECT_EQ(director().getFramesToHeapRelease(), 0);
    stepFrames(engine::Director::kFramesToSettle * 2);
    EXPECT_EQ(director().getHeapReleaseCount(), before + 1) << "a calm scene releases nothing more";

    // A burst of loading that goes on past the scene change moves the release after its end:
    // still one release.
    TrackedScene second;
    director().replaceScene(second.scene);
    stepFrames(engine::Director::kFramesToSettle - 2);
    // Two frames were left at this point. The request for 5 pushes the release back, and the later
    // request for 1 must not pull it forward: four frames pass without a release and the fifth
    // brings it.
    director().releaseFreedHeapAfter(5);
    director().releaseFreedHeapAfter(1);
    stepFrames(4);
    EXPECT_EQ(director().getHeapReleaseCount(), before + 1);
    stepFrames(1);
    EXPECT_EQ(director().getHeapReleaseCount(), before + 2);
    stepFrames(engine::Director::kFramesToSettle);
    EXPECT_EQ(director().getHeapReleaseCount(), before + 2);
}

TEST_F(EngineTest, ReplacedSceneIsCleanedUpAndReleased)
{
    CountingNode::destroyed = 0;
    {
        TrackedScene first;
        director().runWithScene(first.scene);
        stepFrames(1);
        director().replaceScene(Scene::create());
        stepFrames(1);
        // Reading the node is possible here only through the tracked reference, as its scene has
        // been replaced.
        EXPECT_FALSE(first.node->isRunning());
        EXPECT_FALSE(director().getScheduler().hasUpdate(first.node)) << "cleanup drops the node's update";
    }
    // The count reaches 1 only if the replaced scene gave up its reference too; a scene still
    // alive would keep the node alive after the test's release.
    EXPECT_EQ(CountingNode::destroyed, 1);
    EXPECT_EQ(director().getSceneStack().size(), 1u);
}

TEST_F(EngineTest, ACoveredSceneStandsStillAndResumesWhenRevealed)
{
    TrackedScene root;
    director().runWithScene(root.scene);
    stepFrames(1);
    int ticks = 0;
    // With steps of 1/60 second, six frames make the 0.1 second wait, hence one tick. The move
    // covers 60 units in one second, so one unit per frame.
    root.node->schedule([&ticks](float) { ++ticks; }, 0.1f, "tick");
    root.node->runAction(engine::MoveBy::create(1.0f, {60, 0}));
    stepFrames(6);
    EXPECT_EQ(root.node->updates, 6);
    EXPECT_EQ(ticks, 1);
    const float x = root.node->getPositionX();

    director().pushScene(Scene::create());
    // The push lands at the end of this frame, so the root still gets its seventh update and moves
    // one more unit before it is covered.
    stepFrames(1);
    EXPECT_EQ(director().getSceneStack().size(), 2u);
    stepFrames(60);
    EXPECT_EQ(root.node->updates, 7) << "no updates while covered";
    EXPECT_EQ(ticks, 1) << "no timers while covered";
    EXPECT_FLOAT_EQ(root.node->getPositionX(), x + 1.0f) << "no actions while covered";

    director().popScene();
    stepFrames(1);
    EXPECT_EQ(director().getRunningScene(), root.scene);
    // The frame of the pop gave the root nothing, so updates go from 7 to 12. One frame of the
    // timer's wait had passed before the cover; these five complete the six it needs.
    stepFrames(5);
    EXPECT_EQ(root.node->updates, 12);
    EXPECT_EQ(ticks, 2) << "the timer's wait went on where it stopped";
}

TEST_F(EngineTest, PopToRootDropsEveryCoveringScene)
{
    Scene* root = Scene::create();
    director().runWithScene(root);
    stepFrames(1);
    // The middle scene is the tracked one because it is covered when the pop comes, so its cleanup
    // cannot come from being the running scene.
    TrackedScene middle;
    director().pushScene(middle.scene);
    stepFrames(1);
    director().pushScene(Scene::create());
    stepFrames(1);
    ASSERT_EQ(director().getSceneStack().size(), 3u);

    director().popToRootScene();
    stepFrames(1);
    EXPECT_EQ(director().getRunningScene(), root);
    EXPECT_EQ(director().getSceneStack(), std::vector<Scene*>{root});
    EXPECT_FALSE(director().getScheduler().hasUpdate(middle.node)) << "the covered scenes were cleaned up";
}

TEST_F(EngineTest, PoppingTheLastSceneEndsTheDirector)
{
    TrackedScene only;
    director().runWithScene(only.scene);
    stepFrames(1);
    director().popScene();
    // With no scene left to reveal, the end of this frame also ends the director and stops its
    // loop.
    stepFrames(1);
    EXPECT_TRUE(director().hasEnded());
    EXPECT_EQ(director().getRunningScene(), nullptr);
    EXPECT_FALSE(director().isFrameLoopRunning());
    EXPECT_FALSE(only.node->isRunning());
}

TEST_F(EngineTest, FixedStepGivesExactlyTheFrameIntervalAndAStoppedLoopStandsStill)
{
    TrackedScene scene;
    director().setFrameInterval(1.0f / 30.0f);
    director().runWithScene(scene.scene);
    stepFrames(3);
    // Exact equality is meant: the step is passed on as set, not measured from a clock.
    EXPECT_EQ(scene.node->lastDt, 1.0f / 30.0f);
    EXPECT_EQ(director().getDeltaTime(), 1.0f / 30.0f);

    director().stopFrameLoop();
    const std::uint64_t frames = director().getFrameCount();
    stepFrames(5);
    // Three frames gave two updates, since the first went to bringing the scene in; the five
    // frames of the stopped loop add none.
    EXPECT_EQ(scene.node->updates, 2);
    EXPECT_EQ(director().getFrameCount(), frames);

    director().startFrameLoop();
    stepFrames(1);
    EXPECT_EQ(scene.node->updates, 3);
}

TEST_F(EngineTest, QueuedInputIsDeliveredAtTheStartOfTheFrame)
{
    Scene* scene = runNewScene();
    std::vector<engine::KeyCode> keys;
    auto* listener = engine::KeyListener::create();
    listener->onPressed = [&keys](engine::KeyCode key, engine::Event*) { keys.push_back(key); };
    director().getEventDispatcher().addListener(listener, scene);

    director().getInputQueue().pushKey(engine::KeyCode::Escape, true);
    director().getInputQueue().pushKey(engine::KeyCode::F4, true);
    EXPECT_TRUE(keys.empty());
    stepFrames(1);
    // Keys arrive in the order they were queued, and Escape reaches listeners as Back while F4
    // passes unchanged.
    EXPECT_EQ(keys, (std::vector<engine::KeyCode>{engine::KeyCode::Back, engine::KeyCode::F4}));
    EXPECT_TRUE(director().getInputQueue().empty());
}

TEST_F(EngineTest, AReplaceRightAfterAPushStillOnlyCoversTheRunningScene)
{
    TrackedScene root;
    director().runWithScene(root.scene);
    stepFrames(1);
    root.node->runAction(engine::MoveBy::create(1.0f, {60, 0}));
    director().pushScene(Scene::create());
    // Both requests fall in the same frame. The replace must swap out the scene just pushed, not
    // the root below it, which leaves two scenes on the stack.
    director().replaceScene(Scene::create());
    stepFrames(1);
    EXPECT_EQ(director().getSceneStack().size(), 2u);
    EXPECT_EQ(root.node->getNumberOfRunningActions(), 1u) << "a covered scene is not cleaned up";

    director().popScene();
    stepFrames(1);
    EXPECT_EQ(director().getRunningScene(), root.scene);
    // A cleanup would have dropped this update, so the root came back with its schedule intact.
    EXPECT_TRUE(director().getScheduler().hasUpdate(root.node));
}
