/*
 * Runs scene transitions frame by frame and checks what is on screen, which scene the director
 * runs and in what order the scenes' enter and exit callbacks come. makeScene() builds two scenes
 * that differ in background and in the place of a square, and their callbacks append to the shared
 * list of steps. The parameterized test takes each look from everyLook() through a full run, and
 * other tests cover input, the scene stack, interruption, refusal and zero duration. Steps are
 * sixtieths of a second, so a duration of 0.5 s is 30 frames. A last fixture runs a transition
 * with no renderer at all.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/events/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/TransitionScene.h"
#include "tests/support/OffscreenGL.h"

namespace engine {
namespace {

// Backgrounds of the outgoing and the incoming scene. A blend of the two equals neither, so
// counting exact matches tells how much of a scene shows unmixed.
const Color4B kRed(255, 0, 0, 255);
const Color4B kBlue(0, 0, 255, 255);

// One look to run. The name ends up in the test's name, so it must be unique and made of letters,
// digits or underscores.
struct LookCase
{
    std::string name;
    TransitionKind kind;
    TransitionOptions options;
};

// Lists the looks with default options first and then adds both directions of the three flips, 34
// cases in all. A new look belongs here, as both the full run and the comparison of looks take
// their cases from this list.
std::vector<LookCase> everyLook()
{
    std::vector<LookCase> looks = {
        {"JumpZoom", TransitionKind::JumpZoom, {}},
        {"RadialCCW", TransitionKind::RadialCCW, {}},
        {"RadialCW", TransitionKind::RadialCW, {}},
        {"WipeHorizontal", TransitionKind::WipeHorizontal, {}},
        {"WipeVertical", TransitionKind::WipeVertical, {}},
        {"WipeCentreOut", TransitionKind::WipeCentreOut, {}},
        {"WipeEdgesIn", TransitionKind::WipeEdgesIn, {}},
        {"CrossFade", TransitionKind::CrossFade, {}},
        {"PageTurn", TransitionKind::PageTurn, {}},
        {"PageTurnBackwards", TransitionKind::PageTurn, {true, TransitionOrientation::Default, Color3B::black()}},
        {"TilesFadeTopRight", TransitionKind::TilesFadeTopRight, {}},
        {"TilesFadeBottomLeft", TransitionKind::TilesFadeBottomLeft, {}},
        {"StripsFadeUp", TransitionKind::StripsFadeUp, {}},
        {"StripsFadeDown", TransitionKind::StripsFadeDown, {}},
        {"TilesTurnOff", TransitionKind::TilesTurnOff, {}},
        {"SplitRows", TransitionKind::SplitRows, {}},
        {"SplitColumns", TransitionKind::SplitColumns, {}},
        {"FadeThroughColour", TransitionKind::FadeThroughColour, {}},
        {"ShrinkGrow", TransitionKind::ShrinkGrow, {}},
        {"RotoZoom", TransitionKind::RotoZoom, {}},
        {"MoveInLeft", TransitionKind::MoveInLeft, {}},
        {"MoveInRight", TransitionKind::MoveInRight, {}},
        {"MoveInBottom", TransitionKind::MoveInBottom, {}},
        {"MoveInTop", TransitionKind::MoveInTop, {}},
        {"SlideInLeft", TransitionKind::SlideInLeft, {}},
        {"SlideInRight", TransitionKind::SlideInRight, {}},
        {"SlideInTop", TransitionKind::SlideInTop, {}},
        {"SlideInBottom", TransitionKind::SlideInBottom, {}},
    };
    const std::pair<TransitionKind, const char*> flips[] = {
        {TransitionKind::FlipX, "FlipX"}, {TransitionKind::FlipY, "FlipY"}, {TransitionKind::FlipAngular, "FlipAngular"}};
    // The loop's left and right stand for first and second direction. FlipY turns about the other
    // axis, so its pair becomes up and down: the second round gives FlipYSecond with DownOver,
    // while FlipX gets RightOver.
    for (const auto& [kind, name] : flips) {
        for (TransitionOrientation orientation : {TransitionOrientation::LeftOver, TransitionOrientation::RightOver}) {
            const bool second = orientation == TransitionOrientation::RightOver;
            TransitionOptions options;
            options.orientation = kind == TransitionKind::FlipY
                                      ? (second ? TransitionOrientation::DownOver : TransitionOrientation::UpOver)
                                      : orientation;
            looks.push_back({std::string(name) + (second ? "Second" : "First"), kind, options});
        }
    }
    return looks;
}

class TransitionTest : public velmora_test::DirectorFrameTest
{
protected:
    /// Red with a green square at the lower left; blue with a yellow square at the upper right.
    Scene* makeScene(Color4B background, Color4B square, Vec2 squareOrigin, const std::string& name)
    {
        Scene* scene = newScene();
        scene->addChild(LayerColor::create(background));
        // The squares sit in opposite corners, so moving, mirroring or turning a scene changes the
        // picture in a way that a plain background would hide.
        LayerColor* mark = LayerColor::create(square, 400, 400);
        mark->setPosition(squareOrigin);
        scene->addChild(mark);
        // The name is captured by value, because the parameter is gone by the time a callback
        // runs. The list belongs to the fixture, so both scenes write into one common order.
        scene->setOnEnterCallback([this, name] { steps.push_back(name + " enter"); });
        scene->setOnEnterFinishedCallback([this, name] { steps.push_back(name + " enter-finished"); });
        scene->setOnExitStartedCallback([this, name] { steps.push_back(name + " exit-started"); });
        scene->setOnExitCallback([this, name] { steps.push_back(name + " exit"); });
        return scene;
    }
    Scene* outScene() { return makeScene(kRed, Color4B(0, 255, 0, 255), Vec2(200, 200), "out"); }
    Scene* inScene() { return makeScene(kBlue, Color4B(255, 255, 0, 255), Vec2(1000, 1400), "in"); }

    // Captures the current frame anew on each call and counts in frame pixels, not design units.
    int countPixels(Color4B colour)
    {
        int count = 0;
        const Image& frame = captureFrame();
        for (int y = 0; y < frame.height(); ++y) {
            for (int x = 0; x < frame.width(); ++x) {
                // Exact equality, so pixels at soft edges or in the middle of a fade count for
                // neither colour.
                count += framePixel(x, y) == colour ? 1 : 0;
            }
        }
        return count;
    }

    std::vector<std::string> steps;
};

class EveryTransitionLook : public TransitionTest, public ::testing::WithParamInterface<LookCase>
{
};

TEST_P(EveryTransitionLook, StepsFrameByFrameFromTheOutgoingSceneToTheIncomingOne)
{
    const LookCase& look = GetParam();
    // The extra reference keeps the outgoing scene alive once the director has let it go, so that
    // it can still be asked at the end whether it runs.
    RefPtr<Scene> from(outScene());
    showScene(from.get());
    const int allPixels = velmora_test::kFrameWidth * velmora_test::kFrameHeight;
    const int redAtStart = countPixels(kRed);
    // Drops the entries from showing the first scene, leaving those that the transition causes.
    steps.clear();

    Scene* to = inScene();
    TransitionScene* transition = TransitionScene::create(look.kind, 0.5f, to, look.options);
    ASSERT_NE(transition, nullptr);
    Director::instance().replaceScene(transition);
    // The first frame starts the transition at its beginning: the incoming scene has entered, but
    // nothing of it may be visible yet.
    stepFrames(1);
    EXPECT_EQ(Director::instance().getRunningScene(), transition);
    EXPECT_EQ(countPixels(kRed), redAtStart) << "the first frame shows the outgoing scene";
    EXPECT_EQ((std::vector<std::string>{"out exit-started", "in enter"}), steps);

    // 15 frames in all, half of the 30 that 0.5 s takes.
    stepFrames(14);
    const int redMidway = countPixels(kRed);
    const int blueMidway = countPixels(kBlue);
    EXPECT_LT(redMidway, redAtStart) << "midway the outgoing scene is no longer whole";
    // The yellow square covers 160000 of the 1536 x 2048 design units, about 5 percent, so a whole
    // incoming scene is about 95 percent blue. A limit of 90 percent therefore tells it from a
    // partly shown one.
    EXPECT_LT(blueMidway, allPixels * 9 / 10) << "and the incoming scene not yet whole";

    // Counts the 15 frames already stepped. The limit of 100 ends the loop if the transition never
    // hands over, and the range check below then fails.
    int frames = 15;
    while (Director::instance().getRunningScene() != to && frames < 100) {
        stepFrames(1);
        ++frames;
    }
    // Not before the full 0.5 s, and at most two frames after it, for the start and the hand-over.
    EXPECT_GE(frames, 30);
    EXPECT_LE(frames, 32);
    // One more frame, so that the picture checked is drawn by the incoming scene itself and not by
    // the transition.
    stepFrames(1);
    EXPECT_EQ(countPixels(kRed), 0);
    EXPECT_GT(countPixels(kBlue), allPixels / 2);
    EXPECT_EQ(pixelAt(Vec2(1200, 1600)), Color4B(255, 255, 0, 255));
    // The outgoing scene has left before the incoming one is told that it has finished entering.
    EXPECT_EQ((std::vector<std::string>{"out exit-started", "in enter", "out exit", "in enter-finished"}), steps);
    EXPECT_FALSE(from->isRunning());
    // The transition was a scene on the stack too, and must leave nothing of itself there.
    EXPECT_EQ(Director::instance().getSceneStack(), std::vector<Scene*>{to});
}

INSTANTIATE_TEST_SUITE_P(Looks, EveryTransitionLook, ::testing::ValuesIn(everyLook()),
                         [](const ::testing::TestParamInfo<LookCase>& param) { return param.param.name; });

TEST_F(TransitionTest, EveryLookDiffersFromEveryOtherMidway)
{
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> midway;
    for (const LookCase& look : everyLook()) {
        showScene(outScene());
        Director::instance().replaceScene(TransitionScene::create(look.kind, 1.0f, inScene(), look.options));
        // 20 frames into a full second, a third of the way. Looks that differ merely at their very
        // start or end would not be told apart here.
        stepFrames(20);
        midway.emplace_back(look.name, captureFrame().pixels());
        // Clears the director, so that the next look starts from nothing and not from a transition
        // still under way.
        Director::instance().shutdown();
    }
    for (std::size_t a = 0; a < midway.size(); ++a) {
        // Starting at a + 1 compares each pair once and no look with itself: 34 looks give 561
        // pairs.
        for (std::size_t b = a + 1; b < midway.size(); ++b) {
            EXPECT_NE(midway[a].second, midway[b].second) << midway[a].first << " looks like " << midway[b].first;
        }
    }
}

TEST_F(TransitionTest, InputIsHeldWhileItRuns)
{
    showScene(outScene());
    Scene* to = inScene();
    int touches = 0;
    TouchListener* listener = TouchListener::create();
    listener->onBegan = [&touches](Touch*, Event*) {
        ++touches;
        return true;
    };
    // Listens on the incoming scene, which has already entered while the transition runs and would
    // get touches if they were not held back.
    Director::instance().getEventDispatcher().addListener(listener, to);
    Director::instance().replaceScene(TransitionScene::create(TransitionKind::CrossFade, 0.2f, to));
    stepFrames(2);
    // Began and Ended both fall within the transition's 12 frames, so no finger is still down when
    // it ends.
    Director::instance().getInputQueue().pushTouch(TouchPhase::Began, 1, Vec2(700, 700));
    Director::instance().getInputQueue().pushTouch(TouchPhase::Ended, 1, Vec2(700, 700));
    stepFrames(1);
    EXPECT_EQ(touches, 0);
    stepFrames(20);
    ASSERT_EQ(Director::instance().getRunningScene(), to);
    Director::instance().getInputQueue().pushTouch(TouchPhase::Began, 2, Vec2(700, 700));
    stepFrames(1);
    // Exactly one: the new touch arrives, and the earlier one was dropped, not saved up for later.
    EXPECT_EQ(touches, 1);
}

TEST_F(TransitionTest, APushedTransitionKeepsTheCoveredSceneForItsReturn)
{
    Scene* from = outScene();
    showScene(from);
    Scene* to = inScene();
    // Pushing keeps the scene below on the stack. After the transition its place is taken by the
    // incoming scene, with the covered one still beneath.
    Director::instance().pushScene(TransitionScene::create(TransitionKind::SlideInLeft, 0.1f, to));
    stepFrames(10);
    ASSERT_EQ(Director::instance().getRunningScene(), to);
    EXPECT_EQ(Director::instance().getSceneStack(), (std::vector<Scene*>{from, to}));
    Director::instance().popScene();
    stepFrames(1);
    EXPECT_EQ(Director::instance().getRunningScene(), from);
    EXPECT_GT(countPixels(kRed), 0);
}

TEST_F(TransitionTest, ReplacedBeforeItsEndItLetsBothScenesGoAndTheNewOneEnters)
{
    // Both scenes are held, since replacing the transition midway lets go of them and they are
    // asked about afterwards.
    RefPtr<Scene> from(outScene());
    showScene(from.get());
    RefPtr<Scene> to(inScene());
    Director::instance().replaceScene(TransitionScene::create(TransitionKind::CrossFade, 1.0f, to.get()));
    // Well inside the 60 frames of the transition, so both scenes are still on stage when the next
    // replacement comes.
    stepFrames(5);
    Scene* other = newScene();
    int updates = 0;
    other->schedule([&updates](float) { ++updates; }, "count");
    Director::instance().replaceScene(other);
    stepFrames(3);
    EXPECT_EQ(Director::instance().getRunningScene(), other);
    EXPECT_TRUE(other->isRunning());
    EXPECT_GE(updates, 2) << "the replacing scene entered and runs";
    EXPECT_FALSE(to->isRunning());
    EXPECT_FALSE(from->isRunning());
    // The first two entries come from showing the outgoing scene and are skipped. The incoming
    // scene never finished entering, yet it gets both exit calls, after the outgoing one has left.
    EXPECT_EQ((std::vector<std::string>{"out exit-started", "in enter", "out exit", "in exit-started", "in exit"}),
              std::vector<std::string>(steps.begin() + 2, steps.end()));
}

TEST_F(TransitionTest, WithoutAnIncomingSceneThereIsNoTransition)
{
    EXPECT_EQ(TransitionScene::create(TransitionKind::CrossFade, 1.0f, nullptr), nullptr);
    Scene* running = outScene();
    showScene(running);
    // The running scene can't be its own successor, so asking for that gives null as well.
    EXPECT_EQ(TransitionScene::create(TransitionKind::CrossFade, 1.0f, running), nullptr);
}

TEST_F(TransitionTest, AZeroDurationEndsOnTheFirstUpdate)
{
    showScene(outScene());
    Scene* to = inScene();
    Director::instance().replaceScene(TransitionScene::create(TransitionKind::FlipX, 0.0f, to));
    // One frame to start and one to finish. Progress must not depend on dividing by the duration,
    // or the zero would show here.
    stepFrames(2);
    EXPECT_EQ(Director::instance().getRunningScene(), to);
}

// Has no view or GL, so the tests call the main loop directly. The director is shut down before
// the base fixture's teardown, as it still holds the scenes.
class TransitionWithoutGL : public velmora_test::PoolDrainingTest
{
protected:
    void TearDown() override
    {
        Director::instance().shutdown();
        velmora_test::PoolDrainingTest::TearDown();
    }
};

TEST_F(TransitionWithoutGL, RunsItsTimeAndStepsWhenNothingIsDrawn)
{
    ASSERT_EQ(Director::instance().getRenderer(), nullptr);
    Director& director = Director::instance();
    Scene* from = Scene::create();
    director.runWithScene(from);
    director.mainLoop();
    Scene* to = Scene::create();
    bool entered = false;
    to->setOnEnterFinishedCallback([&entered] { entered = true; });
    // 0.25 s is 15 frames, so after the 14 below the incoming scene must not have finished
    // entering, and the two more that follow must complete it.
    director.replaceScene(TransitionScene::create(TransitionKind::PageTurn, 0.25f, to));
    for (int frame = 0; frame < 14; ++frame) {
        director.mainLoop();
    }
    EXPECT_FALSE(entered);
    director.mainLoop();
    director.mainLoop();
    EXPECT_EQ(director.getRunningScene(), to);
    EXPECT_TRUE(entered);
}

} // namespace
} // namespace engine
