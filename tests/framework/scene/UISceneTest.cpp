/*
 * Checks which screen hears touches and keys as dialogs, pauses and hidden screens change the
 * focus. The scene computes its focus during a frame, so tests step one after each change before
 * injecting input. A touch sequence and a pressed key each belong to the screen that took their
 * start, and later parts are refused when the focus has moved on. The recording screens show what
 * was delivered, and the captured console shows what was refused. Two short tests at the end cover
 * the key table and the ids of screen objects.
 */
#include "framework/scene/UIScene.h"

#include <gtest/gtest.h>

#include "engine/scene/Director.h"
#include "framework/scene/KeyDelegate.h"
#include "tests/framework/scene/SceneTestSupport.h"
#include "tests/support/ConsoleCapture.h"

using engine::KeyCode;
using engine::TouchPhase;
using engine::Vec2;
using velmora_test::RecordingDialog;
using velmora_test::RecordingLayer;
using velmora_test::stepFrames;
using velmora_test::UISceneTest;
using Events = std::vector<std::string>;

namespace {

class InputRoutingTest : public UISceneTest
{
protected:
    void SetUp() override
    {
        UISceneTest::SetUp();
        layer = engine::make<RecordingLayer>();
        scene = openLayer(layer);
        // A fatal failure in SetUp makes the framework skip the test body, so no test runs with a
        // null scene.
        ASSERT_NE(scene, nullptr);
    }

    /// Shows a dialog over the layer and steps the frame that makes it the focus.
    RecordingDialog* showDialog()
    {
        // The scene takes the dialog over when it is shown; the returned pointer is for inspection
        // and must not be used once the dialog has been closed.
        auto* dialog = engine::make<RecordingDialog>();
        manager().showDialog(dialog, false, engine::Color4B(0, 0, 0, 200));
        stepFrames(1);
        return dialog;
    }

    RecordingLayer* layer = nullptr;
    ruvo::UIScene* scene = nullptr;
};

/// Counts the texture-information calls of the F1 and F2 releases.
class CountingScene : public ruvo::UIScene
{
public:
    void showTextureInfo() override { ++shown; }
    int shown = 0;
};

} // namespace

TEST_F(InputRoutingTest, TheTopmostVisibleScreenIsTheFocusAndGetsTheFirstTouchOfTheList)
{
    EXPECT_EQ(scene->getFocus(), layer);
    RecordingDialog* dialog = showDialog();
    EXPECT_EQ(scene->getFocus(), dialog);
    touch(TouchPhase::Began, {100, 200});
    touch(TouchPhase::Ended, {100, 200});
    EXPECT_EQ(dialog->events, (Events{"began 100,200", "ended 100,200"}));
    EXPECT_TRUE(layer->events.empty());

    // A hidden dialog is passed over.
    dialog->setVisible(false);
    stepFrames(1);
    EXPECT_EQ(scene->getFocus(), layer);

    // Three fingers in one list: the screen hears the first only.
    engine::RefPtr<engine::Touch> fingers[] = {engine::RefPtr<engine::Touch>(engine::Touch::create(1, {10, 10})),
                                               engine::RefPtr<engine::Touch>(engine::Touch::create(2, {20, 20})),
                                               engine::RefPtr<engine::Touch>(engine::Touch::create(3, {30, 30}))};
    // Sent straight to the dispatcher, because the touch helper injects one finger per frame and
    // could not put three into one list. No frame step is needed.
    director().getEventDispatcher().dispatchTouches(TouchPhase::Began,
                                                   {fingers[0].get(), fingers[1].get(), fingers[2].get()});
    EXPECT_EQ(layer->events, (Events{"began 10,10"}));
}

TEST_F(InputRoutingTest, TheTouchSwitchDecidesTheAnswerToABeganButNotTheDelivery)
{
    touch(TouchPhase::Began, {1, 1});
    // The switch is off by default. The screen answers false and yet records the touch, so the
    // answer does not stop delivery.
    EXPECT_FALSE(layer->lastBeganAnswer);
    touch(TouchPhase::Ended, {1, 1});
    layer->setTouchEnabled(true);
    touch(TouchPhase::Began, {2, 2});
    EXPECT_TRUE(layer->lastBeganAnswer);
    // Began, ended and began again: all three arrived, whichever way the switch stood.
    EXPECT_EQ(layer->events.size(), 3u);
}

TEST_F(InputRoutingTest, TheOwnerOfADragRefusesANewFocusUntilTheSequenceEnds)
{
    touch(TouchPhase::Began, {100, 100});
    touch(TouchPhase::Moved, {110, 100});
    EXPECT_EQ(scene->getTouchOwner(), layer);

    // The dialog becomes the focus in the middle of the drag, while the layer still owns the
    // sequence.
    RecordingDialog* dialog = showDialog();
    // Created after the dialog is shown, so it collects just the messages of the touches that
    // follow.
    velmora_test::ConsoleCapture console;
    touch(TouchPhase::Moved, {120, 100});
    touch(TouchPhase::Ended, {120, 100});
    EXPECT_TRUE(console.contains("[touchOnMoved]invalid touchOnMoved"));
    EXPECT_TRUE(console.contains("[touchOnEnded]invalid touchOnMoved"));
    // The move to (120, 100) and the end reached neither screen: the layer is no longer the focus
    // and the dialog does not own the drag.
    EXPECT_EQ(layer->events, (Events{"began 100,100", "moved 110,100"}));
    EXPECT_TRUE(dialog->events.empty());
    EXPECT_EQ(scene->getTouchCount(), 0);
    EXPECT_EQ(scene->getTouchOwner(), nullptr);

    // The refused end still closed the sequence: the dialog takes the next one.
    touch(TouchPhase::Began, {5, 5});
    EXPECT_EQ(dialog->events, (Events{"began 5,5"}));
}

TEST_F(InputRoutingTest, TwoBegansNeedTwoEndsBeforeTheOwnerIsReleased)
{
    touch(TouchPhase::Began, {1, 1}, 0);
    touch(TouchPhase::Began, {2, 2}, 1);
    // Each began adds one and each end or cancel takes one away. The owner is kept at a count of
    // one and released at zero, so lifting the first finger does not free the sequence while the
    // second is still down.
    EXPECT_EQ(scene->getTouchCount(), 2);
    touch(TouchPhase::Ended, {1, 1}, 0);
    EXPECT_EQ(scene->getTouchOwner(), layer);
    touch(TouchPhase::Cancelled, {2, 2}, 1);
    EXPECT_EQ(scene->getTouchOwner(), nullptr);
    EXPECT_EQ(layer->events, (Events{"began 1,1", "began 2,2", "ended 1,1", "cancelled 2,2"}));
}

TEST_F(InputRoutingTest, AKeyReachesTheScreenThatTookItsPressWhileItIsStillTheFocus)
{
    key(KeyCode::Escape, true);
    key(KeyCode::Escape, false);
    // Escape maps to the back role, whose number is 6.
    EXPECT_EQ(layer->events, (Events{"press 6", "release 6"}));

    // Pressed on the layer, released over a dialog: nobody hears the release.
    key(KeyCode::Escape, true);
    // From here the focus is the dialog while the press belongs to the layer. Delivery needs both
    // to be the same screen, so the release is refused.
    RecordingDialog* dialog = showDialog();
    velmora_test::ConsoleCapture console;
    key(KeyCode::Escape, false);
    EXPECT_TRUE(console.contains("[keyOnRelease]UIScene::keyOnRelease 6"));
    EXPECT_TRUE(console.contains("[keyOnRelease]invalid key"));
    EXPECT_EQ(layer->events, (Events{"press 6", "release 6", "press 6"}));
    EXPECT_TRUE(dialog->events.empty());

    // The next press of that key goes to the new focus.
    key(KeyCode::Escape, true);
    // That this pair arrives shows that the refused release still cleared the key's owner.
    // Otherwise the key would stay bound to the layer and the dialog could not take it.
    key(KeyCode::Escape, false);
    EXPECT_EQ(dialog->events, (Events{"press 6", "release 6"}));
}

TEST_F(InputRoutingTest, APressOwnedByAnotherScreenIsRefused)
{
    key(KeyCode::A, true);
    RecordingDialog* dialog = showDialog();
    velmora_test::ConsoleCapture console;
    // There was no release in between, so the layer still owns the key and the dialog, although it
    // is the focus, must not get the press.
    key(KeyCode::A, true);
    EXPECT_TRUE(console.contains("[keyOnPress]invalid key"));
    EXPECT_TRUE(dialog->events.empty());
}

TEST_F(InputRoutingTest, FunctionKeysOneAndTwoStayWithTheScene)
{
    auto* counting = engine::make<CountingScene>();
    auto* other = engine::make<RecordingLayer>();
    // The layer makes the scene able to deliver keys, so its empty record means that the scene
    // kept them, not that nobody was listening.
    counting->addChild(other);
    counting->addChild(engine::Node::create(), 0, 100000);
    manager().openScene(counting, ruvo::TRANSITION_NONE, ruvo::TransitionParam());
    stepFrames(1);

    key(KeyCode::F1, true);
    key(KeyCode::F1, false);
    key(KeyCode::F2, true);
    key(KeyCode::F2, false);
    EXPECT_TRUE(other->events.empty());
    // After both keys the texture information was asked for once and the child tagged 100000 is
    // gone.
    EXPECT_EQ(counting->shown, 1);
    EXPECT_EQ(counting->getChildByTag(100000), nullptr);
    // F3 is an ordinary key.
    key(KeyCode::F3, true);
    EXPECT_EQ(other->events, (Events{"press 10"}));
}

TEST_F(InputRoutingTest, AScreenWithoutLayersDeliversNothing)
{
    auto* empty = engine::make<ruvo::UIScene>();
    // A plain node is not a screen, so having children is not enough to give the scene a focus.
    empty->addChild(engine::Node::create());
    manager().openScene(empty, ruvo::TRANSITION_NONE, ruvo::TransitionParam());
    stepFrames(1);
    EXPECT_EQ(empty->getFocus(), nullptr);
    velmora_test::ConsoleCapture console;
    touch(TouchPhase::Began, {1, 1});
    key(KeyCode::Escape, true);
    key(KeyCode::Escape, false);
    // A began with no screen to take it is not counted. If it were, the count would start too high
    // for the next sequence.
    EXPECT_EQ(empty->getTouchCount(), 0);
    EXPECT_TRUE(console.contains("[keyOnRelease]invalid key"));
}

TEST_F(InputRoutingTest, ACoveredSceneHearsNothingUntilItIsUncovered)
{
    auto* offer = engine::make<RecordingLayer>();
    manager().pauseScene(offer, true, engine::Color4B(0, 0, 0, 200));
    stepFrames(1);
    key(KeyCode::Escape, true);
    key(KeyCode::Escape, false);
    touch(TouchPhase::Began, {3, 3});
    touch(TouchPhase::Ended, {3, 3});
    // The layer is still in its scene, but that scene is covered, so input goes to the running
    // scene alone.
    EXPECT_TRUE(layer->events.empty());
    EXPECT_EQ(offer->events, (Events{"press 6", "release 6", "began 3,3", "ended 3,3"}));

    manager().resumeScene();
    stepFrames(1);
    key(KeyCode::Enter, true);
    // The resumed layer is the focus again after one frame. Enter has the role OK, number 5.
    EXPECT_EQ(layer->events, (Events{"press 5"}));
}

TEST_F(InputRoutingTest, TheKeyOwnersAreForgottenWhenTheSceneLeaves)
{
    key(KeyCode::Escape, true);
    manager().pauseScene(engine::make<RecordingLayer>(), false, engine::Color4B());
    stepFrames(1);
    manager().resumeScene();
    stepFrames(1);
    velmora_test::ConsoleCapture console;
    // The layer took this press and is the focus again, so the release would be delivered if
    // ownership had survived. Leaving the scene cleared it, which keeps a key from staying held
    // across a pause.
    key(KeyCode::Escape, false);
    EXPECT_TRUE(console.contains("invalid key"));
    EXPECT_EQ(layer->events, (Events{"press 6"}));
}

TEST(KeyDelegateTest, EveryEngineKeyHasItsRole)
{
    // Several keys share a role: Escape and B go back, Menu, M and the digit 9 open the menu, and
    // A, Enter and the pad centre confirm. Keys without a role, such as Z or the digit 8, must
    // give KEY_NONE.
    const std::pair<KeyCode, ruvo::KEY_CODE> table[] = {
        {KeyCode::Escape, ruvo::KEY_BACK},      {KeyCode::Menu, ruvo::KEY_MENU},
        {KeyCode::LeftArrow, ruvo::KEY_LEFT},   {KeyCode::RightArrow, ruvo::KEY_RIGHT},
        {KeyCode::UpArrow, ruvo::KEY_UP},       {KeyCode::DownArrow, ruvo::KEY_DOWN},
        {KeyCode::F1, ruvo::KEY_F1},            {KeyCode::F4, ruvo::KEY_F4},
        {KeyCode::F8, ruvo::KEY_F8},            {KeyCode::F12, ruvo::KEY_F12},
        {KeyCode::Digit9, ruvo::KEY_MENU},      {KeyCode::A, ruvo::KEY_OK},
        {KeyCode::B, ruvo::KEY_BACK},           {KeyCode::M, ruvo::KEY_MENU},
        {KeyCode::DpadLeft, ruvo::KEY_LEFT},    {KeyCode::DpadRight, ruvo::KEY_RIGHT},
        {KeyCode::DpadUp, ruvo::KEY_UP},        {KeyCode::DpadDown, ruvo::KEY_DOWN},
        {KeyCode::DpadCenter, ruvo::KEY_OK},    {KeyCode::Enter, ruvo::KEY_OK},
        {KeyCode::MediaPlayPause, ruvo::KEY_NONE}, {KeyCode::Digit8, ruvo::KEY_NONE},
        {KeyCode::Z, ruvo::KEY_NONE},           {KeyCode::Unknown, ruvo::KEY_NONE},
    };
    for (const auto& [engineKey, role] : table) {
        EXPECT_EQ(ruvo::KeyDelegate::getKeyCode(engineKey), role) << "engine key " << static_cast<int>(engineKey);
    }
}

TEST(UIBaseInfoTest, EveryScreenObjectTakesTheNextIdAndNoName)
{
    // The counter is shared by all screen objects and other tests advance it, so the ids are
    // checked against its value now. The three objects must be created in this order, with no
    // other screen in between.
    const std::int64_t before = ruvo::UIBaseInfo::g_nUIID;
    engine::RefPtr<ruvo::UILayer> layer(ruvo::UILayer::create());
    engine::RefPtr<ruvo::UIDialog> dialog(ruvo::UIDialog::create());
    engine::RefPtr<ruvo::UIScene> scene(engine::make<ruvo::UIScene>());
    EXPECT_EQ(layer->getUIID(), before + 1);
    EXPECT_EQ(dialog->getUIID(), before + 2);
    EXPECT_EQ(scene->getUIID(), before + 3);
    EXPECT_TRUE(layer->getUIName().empty());
    EXPECT_EQ(layer->getClassName(), "UILayer");
    EXPECT_EQ(dialog->getClassName(), "UIDialog");
    // The checks tell the kinds apart by the object's actual type, so a dialog does not pass as a
    // layer, and a null pointer is answered with false.
    EXPECT_TRUE(scene->checkCantoUILayer(layer.get()));
    EXPECT_FALSE(scene->checkCantoUILayer(dialog.get()));
    EXPECT_TRUE(scene->checkCantoUIDialog(dialog.get()));
    EXPECT_FALSE(scene->checkCantoKey(nullptr));
    engine::AutoreleasePool::instance().drain();
}
