// The game-paused flag, the start and finish callbacks, the user number and the director's
// clearing of the scene stack, through real scene changes. Pausing follows the scene manager:
// mark the covered scene game-paused, then push; unmark it, then pop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "tests/support/EngineTest.h"

using engine::Node;
using engine::Scene;
using velmora_test::EngineTest;
using velmora_test::stepFrames;

namespace {

using Log = std::vector<std::string>;

// The callbacks hold the log by reference and the name by copy. The log must therefore outlive the
// node, while the name may be a temporary.
Node* callbackNode(Log& log, const std::string& name)
{
    Node* node = Node::create();
    node->setOnStartCallback([&log, name] { log.push_back(name + ":start"); });
    node->setOnFinishCallback([&log, name] { log.push_back(name + ":finish"); });
    return node;
}

/// A scene "<name>" with a child "<name>.child", both logging their callbacks.
Scene* callbackScene(Log& log, const std::string& name)
{
    Scene* scene = Scene::create();
    scene->setOnStartCallback([&log, name] { log.push_back(name + ":start"); });
    scene->setOnFinishCallback([&log, name] { log.push_back(name + ":finish"); });
    scene->addChild(callbackNode(log, name + ".child"));
    return scene;
}

class DestructionCountingScene : public Scene
{
public:
    // Shared by all scenes of this type and kept for the whole process, so a test has to set it to
    // 0 before it counts.
    static inline int destroyed = 0;
    ~DestructionCountingScene() override { ++destroyed; }
};

/// Owns the log, so the callbacks that run while the engine is reset at the end still have it.
class NodeAdditions : public EngineTest
{
protected:
    Log log;
};

} // namespace

// The scene that leaves finishes completely before the new one starts. Within a scene the finish
// callbacks run from the children up and the start callbacks from the parent down, so a child can
// rely on its parent in both.
TEST_F(NodeAdditions, ReplaceRunsFinishChildrenFirstAndStartParentFirst)
{
    director().runWithScene(callbackScene(log, "a"));
    stepFrames(1);
    EXPECT_EQ(log, (Log{"a:start", "a.child:start"}));

    log.clear();
    director().replaceScene(callbackScene(log, "b"));
    stepFrames(1);
    EXPECT_EQ(log, (Log{"a.child:finish", "a:finish", "b:start", "b.child:start"}));
}

TEST_F(NodeAdditions, APausedSceneRunsNeitherCallbackWhenCoveredAndUncovered)
{
    Scene* root = callbackScene(log, "root");
    director().runWithScene(root);
    stepFrames(1);
    log.clear();

    // Marked before the push, because the flag has to be set by the time the root is covered;
    // otherwise its finish callbacks would run.
    root->setIsPauseGame(true);
    director().pushScene(callbackScene(log, "pause"));
    stepFrames(1);
    EXPECT_EQ(log, (Log{"pause:start", "pause.child:start"}));

    log.clear();
    director().popScene();
    // The flag is already off when the frame is stepped, and still the root must not start again.
    // Having been covered while paused has to be remembered beyond the flag itself.
    root->setIsPauseGame(false);
    stepFrames(1);
    EXPECT_EQ(log, (Log{"pause.child:finish", "pause:finish"})) << "the root neither finished nor started again";
    EXPECT_EQ(director().getRunningScene(), root);

    // Fresh again: leaving for good now runs the root's finish callbacks.
    log.clear();
    // The remembered pause is used up by that one return, so a root that leaves unpaused finishes
    // as usual.
    director().replaceScene(Scene::create());
    stepFrames(1);
    EXPECT_EQ(log, (Log{"root.child:finish", "root:finish"}));
}

TEST_F(NodeAdditions, ANodeThatJoinsAPausedSceneBeforeItIsCoveredStandsStillWithIt)
{
    Scene* root = callbackScene(log, "root");
    director().runWithScene(root);
    stepFrames(1);
    log.clear();

    // The pause is asked for first; in the same frame, before the director covers the scene, a
    // node joins it (a ball that splits, a coin that flies out).
    root->setIsPauseGame(true);
    director().pushScene(Scene::create());
    // The root is still running here, so the node starts at once. It has no pause flag of its own,
    // yet it must not finish when the root is covered.
    root->addChild(callbackNode(log, "late"));
    stepFrames(1);
    EXPECT_EQ(log, (Log{"late:start"})) << "nothing of the covered scene finished";

    log.clear();
    director().popScene();
    root->setIsPauseGame(false);
    stepFrames(1);
    EXPECT_TRUE(log.empty()) << "nothing of the uncovered scene started again";
}

// The counterpart to the paused case: without the flag, covering a scene runs its finish callbacks
// and uncovering it runs the start callbacks again.
TEST_F(NodeAdditions, AnUnpausedCoveredSceneRunsItsCallbacksOnPushAndPop)
{
    director().runWithScene(callbackScene(log, "root"));
    stepFrames(1);
    log.clear();
    director().pushScene(Scene::create());
    stepFrames(1);
    EXPECT_EQ(log, (Log{"root.child:finish", "root:finish"}));
    log.clear();
    director().popScene();
    stepFrames(1);
    EXPECT_EQ(log, (Log{"root:start", "root.child:start"}));
}

TEST_F(NodeAdditions, ClearSceneOnlyRunSceneFinishesThePausedSceneUnderThePauseScene)
{
    Scene* root = callbackScene(log, "root");
    director().runWithScene(root);
    stepFrames(1);
    root->setIsPauseGame(true);
    Scene* pause = callbackScene(log, "pause");
    director().pushScene(pause);
    stepFrames(1);
    // Drops the start lines of both scenes. The root has logged no finish so far, because it was
    // covered while paused.
    log.clear();

    // Opening a new root scene while the pause scene shows.
    director().clearSceneOnlyRunScene();
    // No frame is stepped before this check, so the finish callbacks that the pause held back must
    // run within the call itself. The pause scene on top stays untouched and logs nothing.
    EXPECT_EQ(log, (Log{"root.child:finish", "root:finish"}));
    EXPECT_EQ(director().getSceneStack(), std::vector<Scene*>{pause});

    log.clear();
    director().replaceScene(callbackScene(log, "next"));
    stepFrames(1);
    EXPECT_EQ(log, (Log{"pause.child:finish", "pause:finish", "next:start", "next.child:start"}));
    EXPECT_EQ(director().getSceneStack().size(), 1u);
}

// Builds the stack twice, plain, twice, top. If a place on the stack holds a reference, each
// removed place has to give its own back: with one left over the scene would survive and the count
// stay 0.
TEST_F(NodeAdditions, ClearSceneOnlyRunSceneReleasesEveryPlaceASceneHadOnTheStack)
{
    DestructionCountingScene::destroyed = 0;
    Scene* twice = engine::make<DestructionCountingScene>();
    director().runWithScene(twice);
    stepFrames(1);
    director().pushScene(Scene::create());
    stepFrames(1);
    director().pushScene(twice);
    stepFrames(1);
    Scene* top = Scene::create();
    director().pushScene(top);
    stepFrames(1);
    ASSERT_EQ(director().getSceneStack().size(), 4u);

    director().clearSceneOnlyRunScene();
    EXPECT_EQ(director().getSceneStack(), std::vector<Scene*>{top});
    // Exactly one destruction, and without another frame. From here on the pointer "twice" must
    // not be used.
    EXPECT_EQ(DestructionCountingScene::destroyed, 1);
}

// With nothing below the running scene the call must not disturb it: no callback runs, the stack
// stays as it is and the scene goes on running.
TEST_F(NodeAdditions, ClearSceneOnlyRunSceneWithOnlyTheRunningSceneChangesNothing)
{
    Scene* only = callbackScene(log, "only");
    director().runWithScene(only);
    stepFrames(1);
    log.clear();
    director().clearSceneOnlyRunScene();
    stepFrames(1);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(director().getSceneStack(), std::vector<Scene*>{only});
    EXPECT_TRUE(only->isRunning());
}

// With no scene at all there is nothing to keep, and the director reports that it has ended after
// the next step.
TEST_F(NodeAdditions, ClearSceneOnlyRunSceneOnAnEmptyStackEndsTheDirector)
{
    director().clearSceneOnlyRunScene();
    stepFrames(1);
    EXPECT_TRUE(director().hasEnded());
}

// The flag is handed down to the nodes present when it is set, not to those that join afterwards.
// Such a node starts on being added and finishes on being removed, even though its parent is
// marked.
TEST_F(NodeAdditions, ANodeAddedToAPausedSceneIsNotPaused)
{
    Scene* scene = runNewScene();
    scene->setIsPauseGame(true);
    Node* node = callbackNode(log, "late");
    scene->addChild(node);
    EXPECT_FALSE(node->getIsPauseGame());
    EXPECT_EQ(log, (Log{"late:start"}));
    node->removeFromParent();
    EXPECT_EQ(log, (Log{"late:start", "late:finish"}));
}

// Clearing a flag that was never set must not count as coming back from a pause, or the node's
// very first start would be swallowed.
TEST_F(NodeAdditions, UnpausingANeverPausedNodeStillLetsItStart)
{
    Scene* scene = runNewScene();
    Node* node = callbackNode(log, "n");
    node->setIsPauseGame(false);
    scene->addChild(node);
    EXPECT_EQ(log, (Log{"n:start"}));
}

TEST_F(NodeAdditions, AStartCallbackThatPausesItsNodeIsNotStartedAgainOnItsReturn)
{
    Scene* scene = runNewScene();
    Node* node = Node::create();
    // Keeps the node alive while it is out of the scene between the removals and returns below;
    // the release at the end balances it.
    node->retain();
    node->setOnStartCallback([this, node] {
        log.push_back("start");
        // The flag is set while the start callback is still running. This start must count as
        // done, so the next return after unpausing is silent.
        node->setIsPauseGame(true);
    });
    scene->addChild(node);
    EXPECT_EQ(log, (Log{"start"}));

    node->setIsPauseGame(false);
    node->removeFromParentAndCleanup(false);
    scene->addChild(node);
    EXPECT_EQ(log, (Log{"start"})) << "the return from its own pause";

    node->removeFromParentAndCleanup(false);
    scene->addChild(node);
    // The earlier return used up the pause, so leaving and coming back once more is an ordinary
    // start and the log grows from one entry to two.
    EXPECT_EQ(log, (Log{"start", "start"})) << "fresh again";
    node->release();
}

// The flag must reach beyond direct children, both when it is set and when it is cleared, so the
// check is made on the grandchild.
TEST_F(NodeAdditions, PausingMarksTheWholeSubtreeAndTheUserNumberStartsAtZero)
{
    Node* parent = Node::create();
    Node* child = Node::create();
    Node* grandchild = Node::create();
    parent->addChild(child);
    child->addChild(grandchild);
    parent->setIsPauseGame(true);
    EXPECT_TRUE(grandchild->getIsPauseGame());
    parent->setIsPauseGame(false);
    EXPECT_FALSE(grandchild->getIsPauseGame());

    EXPECT_EQ(child->getUserNumber(), 0.0);
    child->setUserNumber(1250.0);
    EXPECT_EQ(child->getUserNumber(), 1250.0);
}
