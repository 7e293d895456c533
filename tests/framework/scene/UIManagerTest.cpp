/*
 * Drives the scene manager through opening, pausing, resuming, dialogs, layers, toasts, shakes and
 * transitions, and compares its own scene stack with the director's. The manager's state changes
 * at the call, while the director's running scene is read after a stepped frame, so most tests
 * step between the two. Start and finish callbacks tell a scene that was replaced from one that is
 * merely covered. The transition tests at the end call the factory directly and need no running
 * scene, apart from the last, which plays a transition through to its end.
 */
#include "framework/scene/UIManager.h"

#include <gtest/gtest.h>

#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/TransitionScene.h"
#include "tests/framework/scene/SceneTestSupport.h"

using engine::TransitionKind;
using engine::TransitionOrientation;
using velmora_test::stepFrames;
using velmora_test::stepUntil;
using velmora_test::UISceneTest;

namespace {

// The alpha of 200 comes back as the opacity of the cover behind a modal dialog.
constexpr engine::Color4B kDim(0, 0, 0, 200);

/// Counts the start and finish callbacks of a node.
struct CallbackCounts
{
    int starts = 0;
    int finishes = 0;

    // The callbacks hold a pointer to this object, so it must outlive the watched node.
    void watch(engine::Node* node)
    {
        node->setOnStartCallback([this]() { ++starts; });
        node->setOnFinishCallback([this]() { ++finishes; });
    }
};

class SceneManagerTest : public UISceneTest
{
protected:
    /// Opens a scene with one layer whose callbacks are counted.
    ruvo::UIScene* openWatched(CallbackCounts& counts)
    {
        ruvo::UILayer* layer = ruvo::UILayer::create();
        // Watching has to come before opening, because the start callback fires while the scene is
        // being opened.
        counts.watch(layer);
        return openLayer(layer);
    }

    // Covers the current scene with a new one and returns the new one. The frame step lets the
    // director switch to it.
    ruvo::UIScene* pauseWithLayer()
    {
        manager().pauseScene(ruvo::UILayer::create(), true, kDim);
        stepFrames(1);
        return manager().getNowScene();
    }

    // Members, since the callbacks still run when the engine is shut down after the test.
    CallbackCounts first;
    // One counter for the scene being replaced and one for its successor, so that their callbacks
    // are not mixed up.
    CallbackCounts second;
};

} // namespace

TEST_F(SceneManagerTest, OpeningReplacesTheRootAndItsScreenFinishes)
{
    ruvo::UIScene* root = openWatched(first);
    EXPECT_EQ(first.starts, 1);
    EXPECT_EQ(manager().getRootScene(), root);
    EXPECT_EQ(director().getRunningScene(), root);

    ruvo::UIScene* next = openWatched(second);
    EXPECT_EQ(first.finishes, 1);
    EXPECT_EQ(second.starts, 1);
    // The old scene has to be gone from both stacks; if one kept it, a later resume would bring
    // back a scene that has already finished.
    EXPECT_EQ(director().getSceneStack(), std::vector<engine::Scene*>{next});
    EXPECT_EQ(manager().getSceneStack(), std::deque<ruvo::UIScene*>{next});
}

TEST_F(SceneManagerTest, APausedSceneStandsStillAndDoesNotStartAgainWhenResumed)
{
    ruvo::UIScene* root = openWatched(first);
    ruvo::UIScene* pause = pauseWithLayer();
    EXPECT_NE(pause, root);
    EXPECT_TRUE(root->getIsPauseGame());
    EXPECT_EQ(director().getRunningScene(), pause);
    // The paused scene stays on the stack, so its screens must not be told that they have
    // finished.
    EXPECT_EQ(first.finishes, 0);

    manager().resumeScene();
    stepFrames(1);
    EXPECT_EQ(director().getRunningScene(), root);
    EXPECT_EQ(manager().getNowScene(), root);
    EXPECT_FALSE(root->getIsPauseGame());
    // Still one start after the resume: coming back to a covered scene is not a new opening.
    EXPECT_EQ(first.starts, 1);
    EXPECT_EQ(first.finishes, 0);
}

TEST_F(SceneManagerTest, APauseOnAPauseNeedsTwoResumesAndAThirdEmptiesTheStack)
{
    ruvo::UIScene* root = openLayer(ruvo::UILayer::create());
    // This local scene pointer hides the fixture's counter of the same name.
    ruvo::UIScene* first = pauseWithLayer();
    // The stack is now root, first pause, second pause. Each of the next two resumes takes one
    // scene off the top.
    pauseWithLayer();
    EXPECT_EQ(manager().getSceneStack().size(), 3u);
    manager().resumeScene();
    stepFrames(1);
    EXPECT_EQ(director().getRunningScene(), first);
    manager().resumeScene();
    stepFrames(1);
    EXPECT_EQ(director().getRunningScene(), root);
    EXPECT_EQ(director().getSceneStack().size(), 1u);

    // The root alone: the stack empties and the director stays on its root.
    manager().resumeScene();
    stepFrames(1);
    EXPECT_TRUE(manager().getSceneStack().empty());
    // With an empty stack the current scene is still reported as the root, so callers do not get
    // null while the root is on screen.
    EXPECT_EQ(manager().getNowScene(), root);
    EXPECT_EQ(director().getRunningScene(), root);
    // A resume with nothing left to take off must leave everything as it is.
    manager().resumeScene();
    EXPECT_EQ(manager().getNowScene(), root);
}

TEST_F(SceneManagerTest, OpeningOverAPauseDropsThePausedSceneWhichFinishes)
{
    openWatched(first);
    pauseWithLayer();
    ruvo::UIScene* menu = openLayer(ruvo::UILayer::create());
    // The first scene was covered, not running, when it was dropped, and its layer still has to
    // get its finish callback.
    EXPECT_EQ(first.finishes, 1);
    EXPECT_EQ(director().getSceneStack(), std::vector<engine::Scene*>{menu});
    EXPECT_EQ(manager().getSceneStack(), std::deque<ruvo::UIScene*>{menu});
    EXPECT_EQ(manager().getRootScene(), menu);
}

TEST_F(SceneManagerTest, PausedScreensSitAtTheirOrdersOverTheScreenshotLayer)
{
    openLayer(ruvo::UILayer::create());
    auto* dialog = ruvo::UIDialog::create();
    // No frame is stepped in this test: the orders and stacks are already set when pauseScene
    // returns.
    manager().pauseScene(dialog, false, kDim);
    EXPECT_EQ(dialog->getLocalZOrder(), 1000);
    // A dialog that comes with the pause is placed at 1000 and is not counted on the dialog stack,
    // so closeDialog does not treat it as an opened dialog.
    EXPECT_EQ(manager().getNowScene()->getDialogSize(), 0);
    ASSERT_EQ(manager().getNowScene()->getChildrenCount(), 2u);
    // The two children are the layer at -1 and the dialog, so the screenshot is drawn beneath
    // whatever the pause shows.
    EXPECT_EQ(manager().getNowScene()->getChildren().front()->getLocalZOrder(), -1);

    auto* offer = ruvo::UILayer::create();
    manager().pauseScene(offer, true, kDim);
    // A layer is handled differently from a dialog here: it goes onto the layer stack and takes
    // the first order of that stack, 11.
    EXPECT_EQ(offer->getLocalZOrder(), 11);
    EXPECT_EQ(manager().getNowScene()->getLayerStack().size(), 1u);
}

TEST_F(SceneManagerTest, DialogsStackAboveTheScreensAndCloseMostRecentFirst)
{
    // There is no scene yet, so showing and closing must both do nothing instead of failing.
    manager().showDialog(ruvo::UIDialog::create(), false, kDim);
    manager().closeDialog();
    EXPECT_EQ(manager().getNowScene(), nullptr);

    ruvo::UIScene* scene = openLayer(ruvo::UILayer::create());
    auto* plain = ruvo::UIDialog::create();
    auto* modal = ruvo::UIDialog::create();
    manager().showDialog(plain, false, kDim);
    manager().showDialog(modal, true, kDim);
    // Dialog orders count up from 1000 by their place in the stack: the first gets 1001, the
    // second 1002, so a newer dialog covers an older one.
    EXPECT_EQ(plain->getLocalZOrder(), 1001);
    EXPECT_EQ(modal->getLocalZOrder(), 1002);
    // Only the second dialog asked for the dimming cover. It is a child of the dialog at order -2,
    // behind the dialog's own content, and so it leaves the scene together with the dialog.
    EXPECT_EQ(plain->getChildrenCount(), 0u);
    ASSERT_EQ(modal->getChildrenCount(), 1u);
    auto* cover = dynamic_cast<engine::LayerColor*>(modal->getChildren().front());
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->getLocalZOrder(), -2);
    EXPECT_EQ(cover->getOpacity(), 200);

    manager().closeDialog();
    EXPECT_EQ(modal->getParent(), nullptr);
    EXPECT_EQ(plain->getParent(), scene);
    EXPECT_EQ(scene->getDialogSize(), 1);

    // A dialog that left by other means is only popped.
    plain->removeFromParent();
    manager().closeDialog();
    EXPECT_EQ(scene->getDialogSize(), 0);
    // The stack is already empty, so this extra close has to be harmless.
    manager().closeDialog();

    manager().showDialog(ruvo::UIDialog::create(), false, kDim);
    manager().showDialog(ruvo::UIDialog::create(), false, kDim);
    manager().closeAllDialog();
    EXPECT_EQ(scene->getDialogSize(), 0);
    // The child that remains is the layer the scene was opened with; closing all dialogs must not
    // touch it.
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}

TEST_F(SceneManagerTest, AScreenThatLeftItsSceneFramesAgoIsStillOnlyPopped)
{
    ruvo::UIScene* scene = openLayer(ruvo::UILayer::create());
    auto* kept = ruvo::UIDialog::create();
    auto* closedByItself = ruvo::UIDialog::create();
    manager().showDialog(kept, false, kDim);
    manager().showDialog(closedByItself, false, kDim);
    auto* layer = ruvo::UILayer::create();
    manager().showLayer(layer);
    closedByItself->removeFromParent();
    layer->removeFromParent();
    // The removed screens are no longer held by the scene and may be destroyed during these
    // frames. Their stack entries remain, so closing has to cope with a screen that is gone.
    stepFrames(2);

    manager().closeDialog();
    manager().closeLayer();
    // Two dialogs were stacked and one entry is popped. Had the close looked for the topmost
    // dialog still in the scene, it would have taken the kept one instead.
    EXPECT_EQ(scene->getDialogSize(), 1);
    EXPECT_EQ(kept->getParent(), scene) << "the dialog under it stays";
    EXPECT_TRUE(scene->getLayerStack().empty());
}

TEST_F(SceneManagerTest, LayersStackLikeDialogsFromOrderEleven)
{
    ruvo::UIScene* scene = openLayer(ruvo::UILayer::create());
    auto* first = ruvo::UILayer::create();
    manager().showLayer(first);
    // The layer that opened the scene is not on the layer stack, so this one is the first entry
    // and gets 10 + 1. For the same reason closing it leaves the stack empty.
    EXPECT_EQ(first->getLocalZOrder(), 11);
    manager().closeLayer();
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_TRUE(scene->getLayerStack().empty());
}

TEST_F(SceneManagerTest, AToastShowsForTwoSecondsAndAGivenSizeBecomesTheDefault)
{
    const engine::Size window = director().getVisibleSize();
    // The defaults follow the window: the font is 5 percent of the shorter side and the box is 10
    // units narrower than the window and a fifth of its height. A window of 1000 by 2000 would
    // give font size 50 and a box of 990 by 400.
    EXPECT_FLOAT_EQ(manager().getToastDefaultFontSize(), 0.05f * std::min(window.width, window.height));
    EXPECT_FLOAT_EQ(manager().getToastRect().size.width, window.width - 10.0f);
    EXPECT_FLOAT_EQ(manager().getToastRect().size.height, window.height * 0.2f);

    ruvo::UIScene* scene = openLayer(ruvo::UILayer::create());
    manager().showToast("Saved", 30.0f);
    // A size of zero means the current default, which the call before has set to 30. The second
    // text replaces the first instead of waiting behind it.
    manager().showToast("Saved again", 0.0f);
    EXPECT_FLOAT_EQ(manager().getToastDefaultFontSize(), 30.0f);
    EXPECT_EQ(manager().getToasContent(), "Saved again");
    stepFrames(1);
    ASSERT_NE(scene->getToastNode(), nullptr);
    EXPECT_EQ(scene->getToastNode()->getLocalZOrder(), 4000);
    auto* label = dynamic_cast<engine::Label*>(scene->getToastNode()->getChildByName("UIScene_Toast"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "Saved again");
    EXPECT_FLOAT_EQ(label->getSystemFontSize(), 30.0f);
    const engine::Node* backing = scene->getToastNode()->getChildByName("UIScene_Toast_BG");
    ASSERT_NE(backing, nullptr);
    // The backing is sized from the text length: 11 characters at half the font size plus a tenth
    // make 181.5, and two lines of 30 plus a tenth make a height of 66.
    EXPECT_FLOAT_EQ(backing->getContentSize().width, 11 * 30.0f * 0.5f * 1.1f);
    EXPECT_FLOAT_EQ(backing->getContentSize().height, 2 * 30.0f * 1.1f);

    // The limit of 200 frames is over three seconds, so a toast that does not expire fails here
    // instead of hanging the test.
    EXPECT_TRUE(stepUntil([] { return !manager().getIsShowToast(); }, 200));
    // 2 s at 60 frames a second, counted from the frame that first drew it.
    EXPECT_NEAR(static_cast<double>(director().getFrameCount()), 121.0, 2.0);
    // The flag drops first; the scene hides its toast node on the frame after.
    stepFrames(1);
    EXPECT_FALSE(scene->getToastNode()->isVisible());
}

TEST_F(SceneManagerTest, APauseSceneDrawsTheToastWithItsOwnNode)
{
    ruvo::UIScene* root = openLayer(ruvo::UILayer::create());
    ruvo::UIScene* pause = pauseWithLayer();
    manager().showToast("Paused", 0.0f);
    stepFrames(2);
    EXPECT_NE(pause->getToastNode(), nullptr);
    // The covered scene must not build a toast node as well, or the message would belong to two
    // scenes.
    EXPECT_EQ(root->getToastNode(), nullptr);
}

TEST_F(SceneManagerTest, ShakingMovesTheCurrentSceneAndPutsItBack)
{
    // With no scene open there is nothing to shake, and the call has to return quietly.
    manager().shakeSceneOnly(0.2f, 10.0f);
    ruvo::UIScene* scene = openLayer(ruvo::UILayer::create());
    manager().shakeSceneOnly(0.2f, 10.0f);
    EXPECT_NE(scene->getActionByTag(ruvo::UIManager::kShakeActionTag), nullptr);
    stepFrames(3);
    // Three frames have already run; 30 more are ample for the rest of a shake of 0.2 s, about 12
    // frames.
    EXPECT_TRUE(stepUntil([scene] { return scene->getNumberOfRunningActions() == 0; }, 30));
    EXPECT_EQ(scene->getPosition(), engine::Vec2());

    manager().shakeScene(0.05f, 8.0f);
    stepFrames(20);
    // Twenty frames are about 0.33 s, far longer than the 0.05 s given. The action is still there
    // because shakeScene repeats its shake until unShakeScene is called.
    EXPECT_NE(scene->getActionByTag(ruvo::UIManager::kShakeActionTag), nullptr);
    manager().unShakeScene();
    EXPECT_EQ(scene->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(scene->getPosition(), engine::Vec2());
}

TEST_F(SceneManagerTest, AShakeStartedDuringAnotherEndsWhereTheSceneBelongs)
{
    ruvo::UIScene* scene = openLayer(ruvo::UILayer::create());
    // A position away from the origin shows whether the scene is put back where it was or merely
    // reset to zero.
    scene->setPosition(engine::Vec2(30.0f, 40.0f));
    for (int shake = 0; shake < 4; ++shake) { // bombs caught in quick succession
        manager().shakeSceneOnly(0.2f, 10.0f);
        // Three frames are about 0.05 s of a 0.2 s shake, so each following shake starts while the
        // scene is displaced. If it took that position as its start, the scene would end up in the
        // wrong place.
        stepFrames(3);
    }
    ASSERT_NE(scene->getPosition(), engine::Vec2(30.0f, 40.0f)) << "the last shake is running";
    EXPECT_TRUE(stepUntil([scene] { return scene->getNumberOfRunningActions() == 0; }, 30));
    EXPECT_EQ(scene->getPosition(), engine::Vec2(30.0f, 40.0f));

    manager().shakeSceneOnly(0.2f, 10.0f);
    stepFrames(3);
    // Now an endless shake replaces a running single one, and stopping it must still restore the
    // position from before both.
    manager().shakeScene(0.05f, 8.0f);
    stepFrames(3);
    manager().unShakeScene();
    EXPECT_EQ(scene->getPosition(), engine::Vec2(30.0f, 40.0f));
}

TEST_F(SceneManagerTest, ResumingToTheRootDropsEveryPause)
{
    ruvo::UIScene* root = openLayer(ruvo::UILayer::create());
    pauseWithLayer();
    pauseWithLayer();
    // One call takes the stack from three scenes to one; resumeScene would need two.
    manager().resumeToRootScene();
    stepFrames(1);
    EXPECT_EQ(director().getRunningScene(), root);
    EXPECT_EQ(director().getSceneStack().size(), 1u);
    EXPECT_FALSE(root->getIsPauseGame());
}

// -- Transitions -----------------------------------------------------------------------------

TEST(TransitionTypeTest, EachTypeMakesItsLookAndTheZoomFlipsPlayTheFlips)
{
    struct Case
    {
        ruvo::TransitionType type;
        TransitionKind kind;
    };
    // The zoom flips share the kind of the plain flip along the same axis, so
    // TRANSITION_ZOOM_FLIP_X and TRANSITION_FLIP_X both expect FlipX.
    const Case cases[] = {
        {ruvo::TRANSITION_JUMP_ZOOM, TransitionKind::JumpZoom},
        {ruvo::TRANSITION_RADIAL_CW, TransitionKind::RadialCW},
        {ruvo::TRANSITION_CROSS_FADE, TransitionKind::CrossFade},
        {ruvo::TRANSITION_FADE, TransitionKind::FadeThroughColour},
        {ruvo::TRANSITION_FLIP_X, TransitionKind::FlipX},
        {ruvo::TRANSITION_ZOOM_FLIP_X, TransitionKind::FlipX},
        {ruvo::TRANSITION_ZOOM_FLIP_Y, TransitionKind::FlipY},
        {ruvo::TRANSITION_ZOOM_FLIP_ANGULAR, TransitionKind::FlipAngular},
        {ruvo::TRANSITION_SHRINK_GROW, TransitionKind::ShrinkGrow},
        {ruvo::TRANSITION_MOVE_IN_BOTTOM, TransitionKind::MoveInBottom},
        {ruvo::TRANSITION_SLIDE_IN_TOP, TransitionKind::SlideInTop},
        {ruvo::TRANSITION_SLIDE_IN_BOTTOM, TransitionKind::SlideInBottom},
    };
    engine::RefPtr<engine::Scene> scene(engine::Scene::create());
    ruvo::TransitionParam param;
    param.duration = 0.5f;
    for (const Case& c : cases) {
        // The cast doubles as a check: a type without a transition returns the plain scene, and
        // the cast then gives null.
        auto* transition = dynamic_cast<engine::TransitionScene*>(ruvo::makeTransition(c.type, param, scene.get()));
        ASSERT_NE(transition, nullptr) << "type " << c.type;
        EXPECT_EQ(transition->getKind(), c.kind) << "type " << c.type;
        EXPECT_FLOAT_EQ(transition->getDuration(), 0.5f);
        EXPECT_EQ(transition->getInScene(), scene.get());
    }
    // No transition means that the scene itself comes back unwrapped. The values 34 and -1 match
    // no type and must behave the same way, so a bad number still opens the scene.
    EXPECT_EQ(ruvo::makeTransition(ruvo::TRANSITION_NONE, param, scene.get()), scene.get());
    EXPECT_EQ(ruvo::makeTransition(static_cast<ruvo::TransitionType>(34), param, scene.get()), scene.get());
    EXPECT_EQ(ruvo::makeTransition(static_cast<ruvo::TransitionType>(-1), param, scene.get()), scene.get());
    engine::AutoreleasePool::instance().drain();
}

TEST(TransitionTypeTest, TheParameterChoosesPageDirectionAndFlipOrientation)
{
    struct Case
    {
        ruvo::TransitionType type;
        int orientation;
        TransitionOrientation expected;
    };
    // In these cases zero gives the default, and otherwise the lowest bit decides: even values
    // such as 2 and 4 turn right or down, odd ones such as 1 and 7 turn left or up.
    const Case cases[] = {
        {ruvo::TRANSITION_FLIP_X, 0, TransitionOrientation::Default},
        {ruvo::TRANSITION_FLIP_X, 2, TransitionOrientation::RightOver},
        {ruvo::TRANSITION_FLIP_X, 4, TransitionOrientation::RightOver},
        {ruvo::TRANSITION_FLIP_X, 1, TransitionOrientation::LeftOver},
        {ruvo::TRANSITION_FLIP_Y, 4, TransitionOrientation::DownOver},
        {ruvo::TRANSITION_FLIP_Y, 7, TransitionOrientation::UpOver},
        {ruvo::TRANSITION_ZOOM_FLIP_ANGULAR, 2, TransitionOrientation::RightOver},
        {ruvo::TRANSITION_ZOOM_FLIP_ANGULAR, 3, TransitionOrientation::LeftOver},
    };
    engine::RefPtr<engine::Scene> scene(engine::Scene::create());
    for (const Case& c : cases) {
        ruvo::TransitionParam param;
        param.orientation = c.orientation;
        auto* transition = dynamic_cast<engine::TransitionScene*>(ruvo::makeTransition(c.type, param, scene.get()));
        ASSERT_NE(transition, nullptr);
        EXPECT_EQ(transition->getOptions().orientation, c.expected) << "type " << c.type << ", " << c.orientation;
    }
    // The page turn reads its direction from the separate backwards flag, not from the orientation
    // number.
    ruvo::TransitionParam backwards;
    backwards.backwards = true;
    auto* page =
        dynamic_cast<engine::TransitionScene*>(ruvo::makeTransition(ruvo::TRANSITION_PAGE_TURN, backwards, scene.get()));
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->getOptions().backwards);
    engine::AutoreleasePool::instance().drain();
}

TEST_F(SceneManagerTest, OpeningWithATransitionShowsTheNewSceneWhenItEnds)
{
    openWatched(first);
    ruvo::UIScene* next = engine::make<ruvo::UIScene>();
    ruvo::TransitionParam param;
    // A quarter of a second is about 15 frames, well within the 60 allowed below.
    param.duration = 0.25f;
    manager().openScene(next, ruvo::TRANSITION_CROSS_FADE, param);
    stepFrames(1);
    // During the transition the director runs the wrapping scene, while the manager already names
    // the new scene as the current one. Code that compares the two must expect them to differ for
    // this time.
    EXPECT_NE(dynamic_cast<engine::TransitionScene*>(director().getRunningScene()), nullptr);
    EXPECT_EQ(manager().getNowScene(), next);
    EXPECT_TRUE(stepUntil([next] { return director().getRunningScene() == next; }, 60));
    EXPECT_EQ(first.finishes, 1);
    // When the transition ends, the wrapper must be gone too, leaving the new scene alone on the
    // stack.
    EXPECT_EQ(director().getSceneStack(), std::vector<engine::Scene*>{next});
}
