// Widget touches through the real input path: touches pushed on the director's input queue at
// design coordinates, delivered by the event dispatcher on the next frame.
#include "engine/ui/Panel.h"

#include "engine/events/EventListener.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::ui;

namespace {

// Each test gets a fresh running scene. Widgets go under m_scene, and m_sceneBegans shows whether
// a touch got past them to the scene's own listener.
class WidgetTouchTest : public velmora_test::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        m_scene = runNewScene();
    }

    /// A touch-enabled panel of 200 x 100 with its lower-left corner at `corner`, counting clicks.
    Panel* addTarget(Node* parent, Vec2 corner, int& clicks)
    {
        Panel* panel = Panel::create({200.0f, 100.0f});
        panel->setPosition(corner);
        panel->setTouchEnabled(true);
        // The listener holds a reference to the caller's counter, so the counter has to live for
        // as long as the panel can be clicked.
        panel->setClickListener([&clicks](Widget*) { ++clicks; });
        parent->addChild(panel);
        return panel;
    }

    // Runs one frame after each push, so the touch has been delivered on return and the caller can
    // check at once. The id is 1 throughout, so successive calls make up the gesture of one
    // finger.
    void touch(TouchPhase phase, Vec2 location)
    {
        director().getInputQueue().pushTouch(phase, 1, location);
        velmora_test::stepFrames(1);
    }
    // Takes two frames, one for the press and one for the lift, at the same point.
    void tap(Vec2 location)
    {
        touch(TouchPhase::Began, location);
        touch(TouchPhase::Ended, location);
    }

    /// Counts the touch-began lists that reach the scene's own all-at-once listener.
    void listenOnScene()
    {
        auto* listener = TouchesListener::create();
        listener->onBegan = [this](const std::vector<Touch*>&, Event*) { ++m_sceneBegans; };
        director().getEventDispatcher().addListener(listener, m_scene);
    }

    Scene* m_scene = nullptr;
    int m_sceneBegans = 0;
};

TEST_F(WidgetTouchTest, DownAndUpInsideClicksOnce)
{
    int clicks = 0;
    Panel* target = addTarget(m_scene, {100.0f, 100.0f}, clicks);
    touch(TouchPhase::Began, {150.0f, 150.0f});
    EXPECT_TRUE(target->isHighlighted());
    // Still inside the panel, which spans x 100 to 300 and y 100 to 200: a finger may slide within
    // the widget and still click.
    touch(TouchPhase::Moved, {170.0f, 140.0f});
    touch(TouchPhase::Ended, {170.0f, 140.0f});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(target->isHighlighted());
}

TEST_F(WidgetTouchTest, NoClickWhenTheFingerLeavesBeforeLifting)
{
    int clicks = 0;
    Panel* target = addTarget(m_scene, {100.0f, 100.0f}, clicks);
    touch(TouchPhase::Began, {150.0f, 150.0f});
    touch(TouchPhase::Moved, {500.0f, 150.0f});
    // The highlight goes as soon as the finger slides out, before it lifts.
    EXPECT_FALSE(target->isHighlighted());
    touch(TouchPhase::Ended, {500.0f, 150.0f});
    EXPECT_EQ(clicks, 0);
}

TEST_F(WidgetTouchTest, NoClickWhenTheWidgetIsHiddenWhileTheFingerIsDown)
{
    int clicks = 0;
    Panel* target = addTarget(m_scene, {100.0f, 100.0f}, clicks);
    touch(TouchPhase::Began, {150.0f, 150.0f});
    // The finger lifts at the point where it went down, so hiding the panel is the one thing that
    // can prevent the click.
    target->setVisible(false);
    touch(TouchPhase::Ended, {150.0f, 150.0f});
    EXPECT_EQ(clicks, 0);
}

TEST_F(WidgetTouchTest, CancelledTouchMakesNoClick)
{
    int clicks = 0;
    addTarget(m_scene, {100.0f, 100.0f}, clicks);
    touch(TouchPhase::Began, {150.0f, 150.0f});
    touch(TouchPhase::Cancelled, {150.0f, 150.0f});
    EXPECT_EQ(clicks, 0);
}

TEST_F(WidgetTouchTest, OnlyTheTopmostHitWidgetTakesTheTouch)
{
    int lowerClicks = 0;
    int upperClicks = 0;
    addTarget(m_scene, {100.0f, 100.0f}, lowerClicks);
    // This panel covers x 150 to 350 and y 120 to 220. Both have the same parent and no z-order of
    // their own, so being added later puts it on top.
    addTarget(m_scene, {150.0f, 120.0f}, upperClicks);
    listenOnScene();

    tap({200.0f, 150.0f}); // where both overlap
    EXPECT_EQ(upperClicks, 1);
    EXPECT_EQ(lowerClicks, 0);
    EXPECT_EQ(m_sceneBegans, 0) << "a claimed touch is swallowed";

    // Left of and below the upper panel, so only the lower one is hit.
    tap({110.0f, 110.0f}); // only the lower one
    EXPECT_EQ(lowerClicks, 1);

    tap({1000.0f, 1000.0f}); // no widget: the scene's own routing hears it
    // The count was 0 after the first tap and the second hit a widget, so the single list comes
    // from this third tap.
    EXPECT_EQ(m_sceneBegans, 1);
}

TEST_F(WidgetTouchTest, ModalRootPanelSwallowsTapsMeantForTheScreenBelow)
{
    int screenClicks = 0;
    Panel* screen = Panel::create({1536.0f, 2048.0f});
    m_scene->addChild(screen);
    addTarget(screen, {100.0f, 100.0f}, screenClicks);

    Panel* dialogRoot = Panel::create({1536.0f, 2048.0f});
    dialogRoot->setBackgroundColor({0, 0, 0, 160});
    // The dialog has no click listener; being touch-enabled is enough for it to claim touches over
    // its whole area.
    dialogRoot->setTouchEnabled(true);
    // Order 1001 places the dialog above the screen, which was added without an order.
    m_scene->addChild(dialogRoot, 1001);
    listenOnScene();

    tap({150.0f, 150.0f});
    EXPECT_EQ(screenClicks, 0);
    EXPECT_EQ(m_sceneBegans, 0);

    dialogRoot->removeFromParent();
    // Lets a frame pass with the dialog gone before the next touch is routed.
    velmora_test::stepFrames(1);
    tap({150.0f, 150.0f});
    EXPECT_EQ(screenClicks, 1) << "the screen takes taps again once the dialog is gone";
}

TEST_F(WidgetTouchTest, HiddenAncestorDisabledOrTouchOffWidgetsTakeNoTouch)
{
    int clicks = 0;
    Panel* parent = Panel::create({1536.0f, 2048.0f});
    m_scene->addChild(parent);
    Panel* target = addTarget(parent, {100.0f, 100.0f}, clicks);

    // Each switch is set back before the next one is used, so each of the three taps is blocked by
    // one cause alone: a hidden parent, a disabled widget, then touch switched off.
    parent->setVisible(false);
    tap({150.0f, 150.0f});
    parent->setVisible(true);
    target->setEnabled(false);
    tap({150.0f, 150.0f});
    target->setEnabled(true);
    target->setTouchEnabled(false);
    tap({150.0f, 150.0f});
    EXPECT_EQ(clicks, 0);

    // With all three restored the same tap clicks, which shows that the earlier silence was not
    // due to a point that misses the panel.
    target->setTouchEnabled(true);
    tap({150.0f, 150.0f});
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetTouchTest, ClickListenerCanBeReplacedAndRemoved)
{
    int first = 0;
    int second = 0;
    Panel* target = addTarget(m_scene, {100.0f, 100.0f}, first);
    // Setting a listener replaces the one from addTarget() instead of adding to it, so the first
    // counter stays at 0.
    target->setClickListener([&second](Widget*) { ++second; });
    tap({150.0f, 150.0f});
    // The panel is still touch-enabled, so the next tap hits a widget that has no listener to
    // call.
    target->setClickListener(nullptr);
    EXPECT_FALSE(target->hasClickListener());
    tap({150.0f, 150.0f});
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(WidgetTouchTest, ClickThatSwitchesTouchOffTakesOneTapOnly)
{
    int clicks = 0;
    Panel* target = addTarget(m_scene, {100.0f, 100.0f}, clicks);
    target->setClickListener([&clicks](Widget* sender) {
        ++clicks;
        // Touch is switched off from inside the click, while its own touch is still being
        // delivered. That first tap was claimed at its start, so the scene hears only the second.
        sender->setTouchEnabled(false);
    });
    listenOnScene();
    tap({150.0f, 150.0f});
    tap({150.0f, 150.0f});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(m_sceneBegans, 1) << "the second tap falls through to the scene";
}

TEST_F(WidgetTouchTest, ListenerGetsTheSenderAndMayRemoveIt)
{
    Panel* target = Panel::create({200.0f, 100.0f});
    target->setTouchEnabled(true);
    target->setTag(42);
    Widget* sender = nullptr;
    int senderTag = 0;
    target->setClickListener([&](Widget* clicked) {
        sender = clicked;
        // The tag is read while the panel is certain to be alive; after its removal the test
        // compares only the pointer and does not look inside the panel.
        senderTag = clicked->getTag();
        clicked->removeFromParent();
    });
    m_scene->addChild(target);
    tap({50.0f, 50.0f});
    EXPECT_EQ(sender, target);
    EXPECT_EQ(senderTag, 42);
    EXPECT_EQ(m_scene->getChildrenCount(), 0u);
    // Further frames run with the panel gone, so touch handling that still referred to it would
    // have a chance to fail here.
    velmora_test::stepFrames(2);
}

} // namespace
