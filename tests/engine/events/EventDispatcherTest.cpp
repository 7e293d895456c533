/*
 * Checks who hears touch and key events, in which order, and what happens when callbacks change
 * the listeners during a dispatch. Most tests bind listeners to nodes of a fresh running scene,
 * send an event and compare a log of names with the expected order. Listeners with a fixed
 * priority hear before the scene graph if it is negative and after it if positive. A touch goes to
 * the one-by-one listeners first and then, unless swallowed, to the all-at-once ones.
 */
#include "engine/events/EventDispatcher.h"

#include <gtest/gtest.h>

#include <functional>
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
        // The listeners of a node hear only while it is in the running scene, so one must be up
        // before a test adds any.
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
        // The return value is the claim: only a listener that returned true gets the moves and the
        // end of that touch. The name and claim are captured by value because the listener
        // outlives this call.
        listener->onBegan = [this, name, claim](Touch*, Event*) {
            log.push_back(name + ":began");
            return claim;
        };
        listener->onMoved = [this, name](Touch*, Event*) { log.push_back(name + ":moved"); };
        listener->onEnded = [this, name](Touch*, Event*) { log.push_back(name + ":ended"); };
        dispatcher().addListener(listener, node);
        return node;
    }

    /// A key listener that logs `name` when a key is pressed, then runs `also`.
    KeyListener* keyLogger(const std::string& name, std::function<void()> also = {})
    {
        auto* listener = KeyListener::create();
        // The name and `also` are copied into the listener, but whatever `also` itself captures by
        // reference must live until the last key press. The check is needed because calling an
        // empty std::function throws.
        listener->onPressed = [this, name, also](KeyCode, Event*) {
            log.push_back(name);
            if (also) {
                also();
            }
        };
        return listener;
    }

    static Node* childOf(Node* parent, int z)
    {
        Node* node = Node::create();
        parent->addChild(node, z);
        return node;
    }

    Log pressKey()
    {
        // Starts each press with an empty log and returns a copy, so successive presses can be
        // compared on their own.
        log.clear();
        dispatcher().dispatchKey(KeyCode::A, true);
        return log;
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
    // The nodes were added as bottom, top, middle, so back() is the top node only because the
    // children are in z-order by now.
    scene->removeChild(scene->getChildren().back());
    dispatcher().injectTouch(TouchPhase::Began, 2, {10, 10});
    EXPECT_EQ(log, (Log{"middle:began", "bottom:began"})) << "the top node's listener went with its node";
    // The bottom listener claims this touch without swallowing it, so it still gets through to the
    // all-at-once listener.
    EXPECT_EQ(allCounts, std::vector<std::size_t>{1});
}

TEST_F(EventsTest, OnlyTheClaimingListenerHearsTheRestOfATouch)
{
    touchNode("claims", 0, true, false);
    touchNode("declines", 1, false, false);
    dispatcher().injectTouch(TouchPhase::Began, 1, {10, 10});
    dispatcher().injectTouch(TouchPhase::Moved, 1, {20, 10});
    dispatcher().injectTouch(TouchPhase::Ended, 1, {30, 10});
    // Comes after the end of the touch, so the claim is gone and nothing more is logged.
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
        // Compares pointers: the finger keeps the same Touch object from one event to the next.
        EXPECT_EQ(touches[0], began);
        seen.push_back(touches[0]->getPreviousLocation());
        seen.push_back(touches[0]->getLocation());
        seen.push_back(touches[0]->getStartLocation());
    };
    dispatcher().addListener(all, scene);
    // Both events wait in the queue and arrive in order within the single frame stepped below. The
    // move then has (100, 200) as previous and start location and (110, 220) as the current one.
    director().getInputQueue().pushTouch(TouchPhase::Began, 3, {100, 200});
    director().getInputQueue().pushTouch(TouchPhase::Moved, 3, {110, 220});
    stepFrames(1);
    EXPECT_EQ(seen, (std::vector<Vec2>{{100, 200}, {110, 220}, {100, 200}}));
}

TEST_F(EventsTest, ListenersStandStillWhileTheirNodeIsOutOfTheScene)
{
    Node* node = touchNode("n", 0, true, false);
    // Removal drops the parent's reference, so without this one the node could be freed before it
    // is added again. Passing false for the cleanup keeps its listener registered meanwhile.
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
    // The pushed scene gets a frame to take over before the key is sent, and so does the return
    // from it below.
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
    // Removes a listener that has not had its turn and then itself, while its own callback is
    // running. The dispatcher must therefore keep the running listener alive until the callback
    // returns, and must skip the other one in the same event.
    topListener->onPressed = [this, topListener, bottomListener](KeyCode, Event*) {
        log.push_back("top");
        dispatcher().removeListener(bottomListener);
        dispatcher().removeListener(topListener);
    };
    dispatcher().addListener(bottomListener, bottom);
    dispatcher().addListener(topListener, top);
    dispatcher().dispatchKey(KeyCode::A, true);
    dispatcher().dispatchKey(KeyCode::A, true);
    // One entry for two presses: the second finds no listener left.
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
    // Added out of order on purpose of the test: the priorities 3 and -3 decide, with the scene's
    // listener between them.
    dispatcher().addListener(listen("after", false), 3);
    dispatcher().addListener(listen("graph", false), scene);
    dispatcher().addListener(listen("before", false), -3);
    dispatcher().dispatchKey(KeyCode::Enter, false);
    EXPECT_EQ(log, (Log{"before", "graph", "after"}));

    log.clear();
    // At -10 it hears before the listener at -3, so stopping there silences all three others.
    dispatcher().addListener(listen("stopper", true), -10);
    dispatcher().dispatchKey(KeyCode::Enter, false);
    EXPECT_EQ(log, (Log{"stopper"}));
}

TEST_F(EventsTest, ListenersHearInOneOrderFixedBeforeThenTheTopmostNodeFirstThenFixedAfter)
{
    // Nodes hear in the reverse of drawing order. A higher global z-order comes first, so floating
    // (1) leads and sunk (-1) trails. Within global 0 a child with negative z lies behind its
    // parent and hears after it, as aLow does after a. Of the equal siblings a and b, the one
    // added later lies on top and hears first.
    Node* floating = childOf(scene, 0);
    floating->setGlobalZOrder(1.0f);
    Node* back = childOf(scene, -1);
    Node* backChild = childOf(back, 0);
    Node* a = childOf(scene, 0);
    Node* aLow = childOf(a, -2);
    Node* aHigh = childOf(a, 3);
    Node* sunk = childOf(aHigh, 0);
    sunk->setGlobalZOrder(-1.0f);
    Node* b = childOf(scene, 0);
    // Never added to the scene, so its listener is missing from both expected logs.
    Node* outside = Node::create();
    // Registered out of order: the order comes from priorities and the graph, ties by registration.
    dispatcher().addListener(keyLogger("after2"), 2);
    dispatcher().addListener(keyLogger("back"), back);
    dispatcher().addListener(keyLogger("b"), b);
    dispatcher().addListener(keyLogger("before1"), -1);
    dispatcher().addListener(keyLogger("after1a"), 1);
    dispatcher().addListener(keyLogger("sunk"), sunk);
    dispatcher().addListener(keyLogger("aLow"), aLow);
    dispatcher().addListener(keyLogger("scene"), scene);
    dispatcher().addListener(keyLogger("outside"), outside);
    dispatcher().addListener(keyLogger("a"), a);
    dispatcher().addListener(keyLogger("b2"), b);
    dispatcher().addListener(keyLogger("floating"), floating);
    dispatcher().addListener(keyLogger("after1b"), 1);
    dispatcher().addListener(keyLogger("aHigh"), aHigh);
    dispatcher().addListener(keyLogger("backChild"), backChild);
    dispatcher().addListener(keyLogger("before4"), -4);
    EXPECT_EQ(pressKey(), (Log{"before4", "before1", "floating", "b", "b2", "aHigh", "a", "aLow", "scene", "backChild",
                               "back", "sunk", "after1a", "after1b", "after2"}));

    // A new local z-order puts a node last among its new equals; a moved node hears from its new place.
    a->setLocalZOrder(0);
    back->retain();
    back->removeFromParentAndCleanup(false);
    // Added at 0 instead of its former -1, back lies in front of its new parent, so backChild and
    // back hear before aLow.
    aLow->addChild(back, 0);
    back->release();
    // Back among the scene's children of z 0, floating is the earliest of them and hears after b.
    floating->setGlobalZOrder(0.0f);
    EXPECT_EQ(pressKey(), (Log{"before4", "before1", "aHigh", "a", "backChild", "back", "aLow", "b", "b2", "floating",
                               "scene", "sunk", "after1a", "after1b", "after2"}));
}

TEST_F(EventsTest, ListenersAddedInsideADispatchHearFromTheNextEventOfTheirKind)
{
    Node* top = childOf(scene, 5);
    bool added = false;
    dispatcher().addListener(keyLogger("adder",
                                       [&] {
                                           // Without the flag each further press would add two
                                           // more listeners.
                                           if (!added) {
                                               added = true;
                                               dispatcher().addListener(keyLogger("newTop"), childOf(top, 1));
                                               dispatcher().addListener(keyLogger("newFirst"), -1);
                                           }
                                       }),
                             scene);
    EXPECT_EQ(pressKey(), (Log{"adder"}));
    // The new ones take their places by rank rather than by age: priority -1 comes before the
    // graph, and a node above the scene comes before the scene itself.
    EXPECT_EQ(pressKey(), (Log{"newFirst", "newTop", "adder"}));

    // Touches: the one-by-one listeners are gathered when a touch event starts, the all-at-once
    // ones when their turn comes, after the one-by-one listeners had theirs.
    log.clear();
    auto* adding = TouchListener::create();
    adding->onBegan = [this, top](Touch*, Event*) {
        log.push_back("adding:began");
        auto* late = TouchListener::create();
        late->onBegan = [this](Touch*, Event*) {
            log.push_back("late:began");
            return false;
        };
        dispatcher().addListener(late, childOf(top, 2));
        auto* all = TouchesListener::create();
        all->onBegan = [this](const std::vector<Touch*>&, Event*) { log.push_back("all:began"); };
        dispatcher().addListener(all, top);
        // Declining the touch leaves it free to go on, so the all-at-once listener added just now
        // hears it, while the new one-by-one listener has missed its gathering.
        return false;
    };
    dispatcher().addListener(adding, top);
    dispatcher().injectTouch(TouchPhase::Began, 1, {0, 0});
    EXPECT_EQ(log, (Log{"adding:began", "all:began"}));
}

TEST_F(EventsTest, ListenersThatLeaveInsideADispatchAreNotCalledAgain)
{
    Node* low = childOf(scene, 0);
    Node* disabled = childOf(scene, 1);
    Node* doomed = childOf(scene, 2);
    Node* moved = childOf(scene, 3);
    Node* top = childOf(scene, 4);
    auto* disabledListener = keyLogger("disabled");
    auto* released = keyLogger("released");
    dispatcher().addListener(keyLogger("low"), low);
    dispatcher().addListener(disabledListener, disabled);
    dispatcher().addListener(keyLogger("doomed"), doomed);
    dispatcher().addListener(released, -1);
    dispatcher().addListener(keyLogger("moved"), moved);
    // By z-order this press would go top, moved, doomed, disabled, low. The first callback takes
    // out doomed and disabled before their turn, yet moved keeps its turn although it leaves the
    // scene and returns. The retain and release around that carry the node over the moment when it
    // has no parent.
    dispatcher().addListener(keyLogger("top", [&] {
                                 disabledListener->setEnabled(false);
                                 doomed->removeFromParent();
                                 // Reparented, it stays where it was for this event.
                                 moved->retain();
                                 moved->removeFromParentAndCleanup(false);
                                 scene->addChild(moved, 10);
                                 moved->release();
                             }),
                             top);
    auto* remover = keyLogger("remover", [&] { dispatcher().removeListener(released); });
    // Runs at -2, just ahead of the listener at -1 that it removes, so that one never logs.
    dispatcher().addListener(remover, -2);
    EXPECT_EQ(pressKey(), (Log{"remover", "top", "moved", "low"}));
    // Only now does the new z of 10 count, which puts moved ahead of top at 4.
    EXPECT_EQ(pressKey(), (Log{"remover", "moved", "top", "low"}));

    auto* clearer = keyLogger("clearer", [this] { dispatcher().removeAllListeners(); });
    // Priority 5 puts it last, so the others are heard once more before it removes every listener,
    // itself included, from inside its own callback.
    dispatcher().addListener(clearer, 5);
    EXPECT_EQ(pressKey(), (Log{"remover", "moved", "top", "low", "clearer"}));
    EXPECT_EQ(dispatcher().getListenerCount(), 0u);
    EXPECT_TRUE(pressKey().empty());
}

TEST_F(EventsTest, ACallbackMayDispatchAnotherEventWhichRunsToItsEndFirst)
{
    Node* top = childOf(scene, 1);
    auto* keys = KeyListener::create();
    keys->onPressed = [this](KeyCode key, Event*) {
        log.push_back("top:" + std::string(key == KeyCode::A ? "A" : "B"));
        // Only A sends another key, which ends the nesting after one level. B runs through both
        // listeners before A reaches the lower one, giving top:A, top:B, low:B, low:A.
        if (key == KeyCode::A) {
            dispatcher().dispatchKey(KeyCode::B, true);
        }
    };
    dispatcher().addListener(keys, top);
    auto* lowKeys = KeyListener::create();
    lowKeys->onPressed = [this](KeyCode key, Event*) { log.push_back("low:" + std::string(key == KeyCode::A ? "A" : "B")); };
    dispatcher().addListener(lowKeys, scene);
    EXPECT_EQ(pressKey(), (Log{"top:A", "top:B", "low:B", "low:A"}));

    log.clear();
    auto* touches = TouchListener::create();
    touches->onBegan = [this](Touch* touch, Event*) {
        log.push_back("first:" + std::to_string(touch->getId()));
        // Touch 2 begins inside the callback for touch 1 and passes through both kinds of listener
        // before touch 1 goes on.
        if (touch->getId() == 1) {
            dispatcher().injectTouch(TouchPhase::Began, 2, {5, 5});
        }
        return true;
    };
    dispatcher().addListener(touches, top);
    auto* all = TouchesListener::create();
    all->onBegan = [this](const std::vector<Touch*>& began, Event*) {
        // The list has to belong to its own event: after the nested event has handed over touch 2,
        // the outer one must still hand over touch 1.
        log.push_back("all:" + std::to_string(began.front()->getId()));
    };
    dispatcher().addListener(all, scene);
    dispatcher().injectTouch(TouchPhase::Began, 1, {0, 0});
    EXPECT_EQ(log, (Log{"first:1", "first:2", "all:2", "all:1"}));
}

TEST(KeyCode, HelpersMapDigitsLettersAndFunctionKeys)
{
    // The function key index counts from zero, so 3 gives F4 and 12 is one past F12. A digit is
    // taken as its value, a letter as a character, and anything outside the range gives Unknown.
    EXPECT_EQ(functionKey(3), KeyCode::F4);
    EXPECT_EQ(functionKey(12), KeyCode::Unknown);
    EXPECT_EQ(digitKey(9), KeyCode::Digit9);
    EXPECT_EQ(letterKey('m'), KeyCode::M);
    EXPECT_EQ(letterKey('?'), KeyCode::Unknown);
    EXPECT_EQ(KeyCode::Back, KeyCode::Escape);
}
