#include "engine/events/EventDispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using velmora_test::EngineTest;
using velmora_test::stepFrames;

namespace {

using Log = std::vector<std::string>;

class EventsTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        scene = runNewScene();
    }

    EventDispatcher& dispatcher() { return director().getEventDispatcher(); }

    /// A child of the scene at `z` with a one-by-one listener that logs "<name>:<phase>".
    Node* touchNode(const std::string& name, int z, bool claim, bool swallow)
    {
        Node* node = Node::create();
        scene->addChild(node, z);
        auto* listener = TouchListener::create();
        listener->setSwallowTouches(swallow);
        listener->onBegan = [this, name, claim](Touch*, Event*) {
            log.push_back(name + ":began");
            return claim;
        };
        listener->onMoved = [this, name](Touch*, Event*) { log.push_back(name + ":moved"); };
        listener->onEnded = [this, name](Touch*, Event*) { log.push_back(name + ":ended"); };
        dispatcher().addListener(listener, node);
        return node;
    }

    Scene* scene = nullptr;
    Log log;
};

} // namespace

TEST_F(EventsTest, TheTopmostNodeHearsFirstAndASwallowedTouchGoesNoFurther)
{
    touchNode("bottom", 0, true, false);
    touchNode("top", 5, true, true);
    touchNode("middle", 1, false, false);
    auto* all = TouchesListener::create();
    std::vector<std::size_t> allCounts;
    all->onBegan = [&allCounts](const std::vector<Touch*>& touches, Event*) { allCounts.push_back(touches.size()); };
    dispatcher().addListener(all, scene);

    dispatcher().injectTouch(TouchPhase::Began, 1, {10, 10});
    EXPECT_EQ(log, (Log{"top:began"}));
    EXPECT_TRUE(allCounts.empty()) << "a swallowed touch does not reach all-at-once listeners";

    log.clear();
    scene->removeChild(scene->getChildren().back());
    dispatcher().injectTouch(TouchPhase::Began, 2, {10, 10});
    EXPECT_EQ(log, (Log{"middle:began", "bottom:began"})) << "the top node's listener went with its node";
    EXPECT_EQ(allCounts, std::vector<std::size_t>{1});
}

TEST_F(EventsTest, OnlyTheClaimingListenerHearsTheRestOfATouch)
{
    touchNode("claims", 0, true, false);
    touchNode("declines", 1, false, false);
    dispatcher().injectTouch(TouchPhase::Began, 1, {10, 10});
    dispatcher().injectTouch(TouchPhase::Moved, 1, {20, 10});
    dispatcher().injectTouch(TouchPhase::Ended, 1, {30, 10});
    dispatcher().injectTouch(TouchPhase::Moved, 1, {40, 10});
    EXPECT_EQ(log, (Log{"declines:began", "claims:began", "claims:moved", "claims:ended"}));
}

TEST_F(EventsTest, AFingerKeepsOneTouchWithItsHistory)
{
    auto* all = TouchesListener::create();
    std::vector<Vec2> seen;
    Touch* began = nullptr;
    all->onBegan = [&](const std::vector<Touch*>& touches, Event*) { began = touches[0]; };
    all->onMoved = [&](const std::vector<Touch*>& touches, Event*) {
        EXPECT_EQ(touches[0], began);
        seen.push_back(touches[0]->getPreviousLocation());
        seen.push_back(touches[0]->getLocation());
        seen.push_back(touches[0]->getStartLocation());
    };
    dispatcher().addListener(all, scene);
    director().getInputQueue().pushTouch(TouchPhase::Began, 3, {100, 200});
    director().getInputQueue().pushTouch(TouchPhase::Moved, 3, {110, 220});
    stepFrames(1);
    EXPECT_EQ(seen, (std::vector<Vec2>{{100, 200}, {110, 220}, {100, 200}}));
}

TEST_F(EventsTest, ListenersStandStillWhileTheirNodeIsOutOfTheScene)
{
    Node* node = touchNode("n", 0, true, false);
    node->retain();
    node->removeFromParentAndCleanup(false);
    dispatcher().injectTouch(TouchPhase::Began, 1, {0, 0});
    EXPECT_TRUE(log.empty());
    scene->addChild(node);
    dispatcher().injectTouch(TouchPhase::Began, 2, {0, 0});
    EXPECT_EQ(log, (Log{"n:began"}));
    node->release();
}

TEST_F(EventsTest, ACoveredScenesListenersHearNothing)
{
    auto* keys = KeyListener::create();
    keys->onReleased = [this](KeyCode, Event*) { log.push_back("root"); };
    dispatcher().addListener(keys, scene);
    director().pushScene(Scene::create());
    stepFrames(1);
    dispatcher().dispatchKey(KeyCode::Escape, false);
    EXPECT_TRUE(log.empty());
    director().popScene();
    stepFrames(1);
    dispatcher().dispatchKey(KeyCode::Escape, false);
    EXPECT_EQ(log, (Log{"root"}));
}

TEST_F(EventsTest, ListenersMayBeRemovedFromInsideADispatch)
{
    Node* top = Node::create();
    Node* bottom = Node::create();
    scene->addChild(bottom, 0);
    scene->addChild(top, 1);
    auto* bottomListener = KeyListener::create();
    bottomListener->onPressed = [this](KeyCode, Event*) { log.push_back("bottom"); };
    auto* topListener = KeyListener::create();
    topListener->onPressed = [this, topListener, bottomListener](KeyCode, Event*) {
        log.push_back("top");
        dispatcher().removeListener(bottomListener);
        dispatcher().removeListener(topListener);
    };
    dispatcher().addListener(bottomListener, bottom);
    dispatcher().addListener(topListener, top);
    dispatcher().dispatchKey(KeyCode::A, true);
    dispatcher().dispatchKey(KeyCode::A, true);
    EXPECT_EQ(log, (Log{"top"}));
    EXPECT_EQ(dispatcher().getListenerCount(), 0u);
}

TEST_F(EventsTest, FixedPrioritiesSurroundTheSceneGraphAndPropagationCanStop)
{
    auto listen = [this](const std::string& name, bool stop) {
        auto* listener = KeyListener::create();
        listener->onReleased = [this, name, stop](KeyCode, Event* event) {
            log.push_back(name);
            if (stop) {
                event->stopPropagation();
            }
        };
        return listener;
    };
    dispatcher().addListener(listen("after", false), 3);
    dispatcher().addListener(listen("graph", false), scene);
    dispatcher().addListener(listen("before", false), -3);
    dispatcher().dispatchKey(KeyCode::Enter, false);
    EXPECT_EQ(log, (Log{"before", "graph", "after"}));

    log.clear();
    dispatcher().addListener(listen("stopper", true), -10);
    dispatcher().dispatchKey(KeyCode::Enter, false);
    EXPECT_EQ(log, (Log{"stopper"}));
}

TEST(KeyCode, HelpersMapDigitsLettersAndFunctionKeys)
{
    EXPECT_EQ(functionKey(3), KeyCode::F4);
    EXPECT_EQ(functionKey(12), KeyCode::Unknown);
    EXPECT_EQ(digitKey(9), KeyCode::Digit9);
    EXPECT_EQ(letterKey('m'), KeyCode::M);
    EXPECT_EQ(letterKey('?'), KeyCode::Unknown);
    EXPECT_EQ(KeyCode::Back, KeyCode::Escape);
}
