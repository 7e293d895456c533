/*
 * Checks nodes as a tree: child order and look-up, ownership, transforms, cascading opacity and
 * colour, lifecycle order, and timers and actions across removal. Tests that need no running scene
 * build loose nodes and query them directly; the others attach nodes to a running scene and step
 * frames. Loose nodes are held only by the autorelease pool, so a test that drains the pool, or
 * steps frames while a node is detached, retains that node first and releases it at the end.
 * Lifecycle order is read from a log that the nodes of a tree share.
 */
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/IntervalActions.h"
#include "tests/support/EngineTest.h"

using engine::Node;
using engine::Vec2;
using velmora_test::EngineTest;
using velmora_test::stepFrames;

namespace {

// Returns the names in the order in which the parent keeps its children, which is what the z-order
// checks compare.
std::vector<std::string> namesOf(const Node& parent)
{
    std::vector<std::string> names;
    for (const Node* child : parent.getChildren()) {
        names.push_back(child->getName());
    }
    return names;
}

Node* namedNode(const std::string& name)
{
    Node* node = Node::create();
    node->setName(name);
    return node;
}

/// Records every lifecycle step of a tree of nodes into one shared log.
class LoggingNode : public Node
{
public:
    using Node::init;
    // Stores the pointer to the caller's log, which must outlive the node. Only the start and
    // finish callbacks need setting here; the other steps are logged by the overrides below.
    bool init(std::vector<std::string>* log, std::string name)
    {
        m_log = log;
        setName(std::move(name));
        setOnStartCallback([this] { m_log->push_back(getName() + ":start"); });
        setOnFinishCallback([this] { m_log->push_back(getName() + ":finish"); });
        return Node::init();
    }
    // This and the overrides below log before they call the base, because the base step passes the
    // call on to the children. Logged afterwards, a child's line would come before its parent's.
    void onEnter() override { m_log->push_back(getName() + ":enter"); Node::onEnter(); }
    void onEnterFinished() override { m_log->push_back(getName() + ":entered"); Node::onEnterFinished(); }
    void onExitStarted() override { m_log->push_back(getName() + ":exitStarted"); Node::onExitStarted(); }
    void onExit() override { m_log->push_back(getName() + ":exit"); Node::onExit(); }
    void cleanup() override { m_log->push_back(getName() + ":cleanup"); Node::cleanup(); }

private:
    std::vector<std::string>* m_log = nullptr;
};

// Compares with a small tolerance, since rotation goes through sine and cosine and rarely gives
// exact floats.
void expectNear(Vec2 actual, Vec2 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << "x";
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << "y";
}

} // namespace

TEST_F(EngineTest, ChildrenAreOrderedByZThenArrival)
{
    Node* parent = Node::create();
    parent->addChild(namedNode("a"), 5);
    parent->addChild(namedNode("b"), -1);
    parent->addChild(namedNode("c"), 5);
    parent->addChild(namedNode("d"), 0);
    // Sorted by z as -1, 0, 5, 5. The two children with z 5 keep the order in which they were
    // added, "a" before "c".
    EXPECT_EQ(namesOf(*parent), (std::vector<std::string>{"b", "d", "a", "c"}));

    // A reordered child goes last among its new equals.
    parent->getChildByName("a")->setLocalZOrder(5);
    EXPECT_EQ(namesOf(*parent), (std::vector<std::string>{"b", "d", "c", "a"}));
    parent->getChildByName("b")->setLocalZOrder(10);
    EXPECT_EQ(namesOf(*parent), (std::vector<std::string>{"d", "c", "a", "b"}));
}

TEST_F(EngineTest, LookUpByTagAndNameAndRemoval)
{
    Node* parent = Node::create();
    Node* tagged = Node::create();
    parent->addChild(tagged, 0, 100000);
    parent->addChild(Node::create(), 0, std::string("UIScene_Toast"));
    EXPECT_EQ(parent->getChildByTag(100000), tagged);
    EXPECT_EQ(parent->getChildByTag(7), nullptr);
    ASSERT_NE(parent->getChildByName("UIScene_Toast"), nullptr);
    EXPECT_EQ(parent->getChildByName("missing"), nullptr);

    // Removal leaves "tagged" usable for the checks below: no frame ends in this test, so the pool
    // has not let go of it yet.
    parent->removeChildByTag(100000);
    EXPECT_EQ(parent->getChildByTag(100000), nullptr);
    EXPECT_EQ(tagged->getParent(), nullptr);
    parent->removeChildByName("UIScene_Toast");
    EXPECT_EQ(parent->getChildrenCount(), 0u);

    int userValue = 3;
    tagged->setUserData(&userValue);
    // User data is compared by address: the node hands back the very pointer it was given.
    EXPECT_EQ(tagged->getUserData(), &userValue);
}

TEST_F(EngineTest, AChildWithAParentIsRefused)
{
#ifdef NDEBUG
    // Runs only where asserts are compiled out. The second addChild must then change nothing: the
    // child stays with its first parent and the second parent stays empty.
    Node* first = Node::create();
    Node* second = Node::create();
    Node* child = Node::create();
    first->addChild(child);
    second->addChild(child);
    EXPECT_EQ(child->getParent(), first);
    EXPECT_EQ(second->getChildrenCount(), 0u);
#else
    GTEST_SKIP() << "debug builds assert on this misuse";
#endif
}

TEST_F(EngineTest, RemovedChildLivesUntilTheEndOfTheFrame)
{
    Node* parent = Node::create();
    // The drain below would otherwise destroy the parent, since nothing but the pool holds it.
    parent->retain();
    Node* child = Node::create();
    parent->addChild(child);
    engine::AutoreleasePool::instance().drain();
    // After the drain only the parent's reference is left.
    EXPECT_EQ(child->getReferenceCount(), 1u);
    child->removeFromParent();
    // The parent's reference has gone over to the pool instead of being dropped, so the count
    // stays at 1. Code that removes a node may go on using it until the frame ends.
    EXPECT_EQ(child->getReferenceCount(), 1u) << "held by the pool until the frame ends";
    EXPECT_TRUE(engine::AutoreleasePool::instance().contains(child));
    // Balances the retain above.
    parent->release();
}

TEST_F(EngineTest, TransformsFollowAnchorScaleAndRotation)
{
    Node* parent = Node::create();
    parent->setPosition(100, 50);
    Node* node = Node::create();
    node->setContentSize({40, 20});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(10, 10);
    parent->addChild(node);

    // The anchor sits at the position.
    expectNear(node->getNodeToParentTransform().transformPoint({20, 10}), {10, 10});
    // The lower-left corner is the position less half the size: 10 - 20 = -10 and 10 - 10 = 0.
    EXPECT_EQ(node->getBoundingBox(), (engine::Rect{-10, 0, 40, 20}));

    // Not counted: the position places the lower-left corner.
    node->setAnchorCountsInPosition(false);
    expectNear(node->getNodeToParentTransform().transformPoint({0, 0}), {10, 10});
    node->setAnchorCountsInPosition(true);

    // Scale and clockwise rotation pivot about the anchor.
    node->setScale(2.0f, 3.0f);
    // Scaled to 80 x 60 about the anchor at (10, 10), the box starts at 10 - 40 = -30 and 10 - 30
    // = -20.
    EXPECT_EQ(node->getBoundingBox(), (engine::Rect{-30, -20, 80, 60}));
    node->setScale(1.0f);
    node->setRotation(90.0f);
    // The local point (40, 10) lies 20 to the right of the anchor. A clockwise quarter turn puts
    // it 20 below instead: (10, 10 - 20) = (10, -10).
    expectNear(node->getNodeToParentTransform().transformPoint({40, 10}), {10, -10});

    // The anchor does not move under the rotation, so its world point is simply the parent's (100,
    // 50) plus (10, 10). The next line checks the way back through the inverse.
    expectNear(node->convertToWorldSpace({20, 10}), {110, 60});
    expectNear(node->convertToNodeSpace({110, 60}), {20, 10});
}

TEST_F(EngineTest, OpacityCascadesToChildrenColourDoesNotByDefault)
{
    Node* parent = Node::create();
    Node* child = Node::create();
    Node* grandchild = Node::create();
    parent->addChild(child);
    child->addChild(grandchild);
    child->setOpacity(128);
    parent->setOpacity(128);
    EXPECT_EQ(parent->getDisplayedOpacity(), 128);
    // The displayed value is the node's own opacity times its parent's displayed one, over 255:
    // 128 * 128 / 255 is about 64. The grandchild, at its own 255, shows those 64 unchanged.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 64);
    // Cascading changes only what is displayed; the node's own setting stays as it was.
    EXPECT_EQ(grandchild->getOpacity(), 255);

    Node* late = Node::create();
    child->addChild(late);
    EXPECT_EQ(late->getDisplayedOpacity(), 64) << "a new child takes its parent's opacity";

    child->setCascadeOpacityEnabled(false);
    // The switch on the child governs what it hands down, so the grandchild is back at its own 255
    // at once, without a frame being stepped.
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 255);

    parent->setColor({100, 100, 100});
    EXPECT_EQ(child->getDisplayedColor(), engine::Color3B::white());
    // Turning the cascade on must take effect straight away for children already there and for a
    // colour set earlier. White times 100 / 255 gives 100 in each channel.
    parent->setCascadeColorEnabled(true);
    EXPECT_EQ(child->getDisplayedColor(), (engine::Color3B{100, 100, 100}));
}

TEST_F(EngineTest, LifecycleStepsRunInOrderAlsoForAChildAddedToARunningParent)
{
    std::vector<std::string> log;
    engine::Scene* scene = runNewScene();
    auto* parent = engine::make<LoggingNode>(&log, std::string("parent"));
    // The parent is not running yet, so this logs nothing. Both nodes enter together when the
    // parent joins the running scene.
    parent->addChild(engine::make<LoggingNode>(&log, std::string("child")));
    scene->addChild(parent);
    // The whole tree enters before any node is told that entering has finished. In that second
    // pass a node's start callback runs before the step reaches its child.
    EXPECT_EQ(log, (std::vector<std::string>{"parent:enter", "child:enter", "parent:entered", "parent:start",
                                             "child:entered", "child:start"}));
    EXPECT_TRUE(parent->isRunning());

    log.clear();
    parent->removeFromParent();
    // Finish callbacks run from the child up, since the step goes to the children before the
    // node's own callback. Exit and cleanup follow as separate passes from the parent down, with
    // cleanup last.
    EXPECT_EQ(log, (std::vector<std::string>{"parent:exitStarted", "child:exitStarted", "child:finish",
                                             "parent:finish", "parent:exit", "child:exit", "parent:cleanup",
                                             "child:cleanup"}));
    EXPECT_FALSE(parent->isRunning());
}

TEST_F(EngineTest, RemovalWithoutCleanupKeepsTimersAndActionsForALaterReturn)
{
    engine::Scene* scene = runNewScene();
    Node* node = Node::create();
    // Keeps the node alive while it is detached, as ten frames pass before it goes back.
    node->retain();
    scene->addChild(node);
    int ticks = 0;
    node->schedule([&ticks](float) { ++ticks; }, "tick");
    node->runAction(engine::MoveBy::create(1.0f, {60, 0}));

    stepFrames(10);
    EXPECT_EQ(ticks, 10);
    // Without cleanup the timer and the action are only suspended, and they carry on when the node
    // returns.
    node->removeFromParentAndCleanup(false);
    stepFrames(10);
    EXPECT_EQ(ticks, 10) << "out of the scene graph the node stands still";
    // The one-second move is only partly done here, so there is distance left to show that it
    // resumes.
    const float x = node->getPositionX();

    scene->addChild(node);
    stepFrames(1);
    EXPECT_EQ(ticks, 11);
    EXPECT_GT(node->getPositionX(), x);

    // The plain form does clean up, so the timer and the move are both gone.
    node->removeFromParent();
    EXPECT_FALSE(node->isScheduled("tick"));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    node->release();
}

// The node drops its own timer while that timer's callback is running. The pool still holds the
// node until the frame ends, so using it after the removal, as the callback does, is valid. Three
// steps and a single call show that the timer is gone.
TEST_F(EngineTest, ANodeMayRemoveItselfFromItsOwnTimer)
{
    engine::Scene* scene = runNewScene();
    Node* node = Node::create();
    scene->addChild(node);
    int calls = 0;
    node->schedule(
        [node, &calls](float) {
            ++calls;
            node->removeFromParent();
            EXPECT_EQ(node->getParent(), nullptr);
        },
        "leave");
    stepFrames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}
