// What the scene manager puts on screen, read back from real frames: the pause background, the
// modal layer of a dialog and the toast.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene/LayerColor.h"
#include "framework/scene/UIDialog.h"
#include "framework/scene/UILayer.h"
#include "framework/scene/UIManager.h"
#include "framework/scene/UIScene.h"
#include "tests/support/OffscreenGL.h"

using engine::Color4B;
using engine::Vec2;

namespace {

constexpr Color4B kDim(0, 0, 0, 200);
/// What the dim layer leaves of a channel of 255: 255 x (1 - 200 / 255).
constexpr int kDimmed = 55;

class ScenePixelsTest : public velmora_test::DirectorFrameTest
{
protected:
    void SetUp() override
    {
        DirectorFrameTest::SetUp();
        manager().reset();
    }
    void TearDown() override
    {
        DirectorFrameTest::TearDown();
        manager().reset();
    }

    static ruvo::UIManager& manager() { return *ruvo::UIManager::getIntance(); }

    /// A screen red in its lower half and green in its upper half, opened and drawn.
    ruvo::UIScene* openTwoColourScreen()
    {
        ruvo::UILayer* layer = ruvo::UILayer::create();
        layer->addChild(engine::LayerColor::create(Color4B(255, 0, 0, 255), 1536, 1024));
        engine::LayerColor* top = engine::LayerColor::create(Color4B(0, 255, 0, 255), 1536, 1024);
        top->setPosition(0, 1024);
        layer->addChild(top);
        return openScreen(layer);
    }

    ruvo::UIScene* openScreen(ruvo::UILayer* layer)
    {
        manager().openScene(layer, ruvo::TRANSITION_NONE, ruvo::TransitionParam());
        stepFrames(1);
        return manager().getNowScene();
    }

    void drawAndCapture()
    {
        stepFrames(1);
        captureFrame();
    }

    static void expectColour(Color4B actual, int r, int g, int b, const char* what)
    {
        EXPECT_NEAR(actual.r, r, 2) << what;
        EXPECT_NEAR(actual.g, g, 2) << what;
        EXPECT_NEAR(actual.b, b, 2) << what;
    }
};

} // namespace

TEST_F(ScenePixelsTest, APauseSceneShowsTheLastFrameDimmedTheRightWayUp)
{
    openTwoColourScreen();
    manager().pauseScene(ruvo::UILayer::create(), true, kDim);
    drawAndCapture();
    saveCapture();
    expectColour(pixelAt({768, 300}), kDimmed, 0, 0, "lower half");
    expectColour(pixelAt({768, 1800}), 0, kDimmed, 0, "upper half");
    expectColour(pixelAt({5, 5}), kDimmed, 0, 0, "lower-left corner");
    expectColour(pixelAt({1530, 2040}), 0, kDimmed, 0, "upper-right corner");

    // A pause over the pause shows the first pause scene, dimmed once more.
    manager().pauseScene(ruvo::UILayer::create(), true, kDim);
    drawAndCapture();
    expectColour(pixelAt({768, 300}), kDimmed * kDimmed / 255, 0, 0, "twice dimmed");

    manager().resumeScene();
    manager().resumeScene();
    drawAndCapture();
    expectColour(pixelAt({768, 300}), 255, 0, 0, "back on the root");
}

TEST_F(ScenePixelsTest, APauseWithoutDimShowsTheFrameAsItWas)
{
    openTwoColourScreen();
    manager().pauseScene(ruvo::UIDialog::create(), false, kDim);
    drawAndCapture();
    expectColour(pixelAt({768, 300}), 255, 0, 0, "lower half");
    expectColour(pixelAt({768, 1800}), 0, 255, 0, "upper half");
}

TEST_F(ScenePixelsTest, AModalDialogDimsWhatLiesUnderItAndTakesItsLayerAway)
{
    openTwoColourScreen();
    manager().showDialog(ruvo::UIDialog::create(), false, kDim);
    drawAndCapture();
    expectColour(pixelAt({768, 300}), 255, 0, 0, "under a plain dialog");

    manager().showDialog(ruvo::UIDialog::create(), true, kDim);
    drawAndCapture();
    expectColour(pixelAt({768, 300}), kDimmed, 0, 0, "under a modal dialog");

    manager().closeDialog();
    drawAndCapture();
    expectColour(pixelAt({768, 300}), 255, 0, 0, "after closing it");
}

namespace {

/// What the toast shows at one moment: the brightest pixel around its centre, and the backing
/// just above the text.
struct ToastLook
{
    int brightest = 0;
    int backing = 0;
};

} // namespace

TEST_F(ScenePixelsTest, TheToastFadesInHoldsAndFadesOutOverTwoSeconds)
{
    ruvo::UILayer* screen = ruvo::UILayer::create();
    screen->addChild(engine::LayerColor::create(Color4B(128, 128, 128, 255)));
    openScreen(screen);
    const engine::Rect rect = manager().getToastRect();
    const Vec2 centre(rect.getMidX(), rect.getMidY());
    const float fontSize = manager().getToastDefaultFontSize();

    auto look = [&]() {
        drawAndCapture();
        ToastLook seen;
        for (float dx = -150.0f; dx <= 150.0f; dx += 4.0f) {
            for (float dy = -40.0f; dy <= 40.0f; dy += 4.0f) {
                seen.brightest = std::max<int>(seen.brightest, pixelAt(centre + Vec2(dx, dy)).r);
            }
        }
        // Above the line of text, inside the backing (two lines high).
        seen.backing = pixelAt(centre + Vec2(0, fontSize * 0.95f)).r;
        return seen;
    };

    manager().showToast("Saved", 0);
    const ToastLook start = look();
    EXPECT_LT(start.brightest, 160) << "fading in";
    stepFrames(28); // 0.5 s: shown in full
    const ToastLook full = look();
    EXPECT_GE(full.brightest, 245);
    // (0, 0, 0, 68) over grey 128.
    EXPECT_NEAR(full.backing, 128 * (255 - 68) / 255, 2);
    EXPECT_NEAR(pixelAt(centre + Vec2(-400, 0)).r, 128, 1) << "the backing fits the text";
    saveCapture();

    stepFrames(58); // 1.5 s: still held
    EXPECT_GE(look().brightest, 245);
    stepFrames(38); // 2.15 s: gone
    const ToastLook gone = look();
    EXPECT_NEAR(gone.brightest, 128, 1);
    EXPECT_NEAR(gone.backing, 128, 1);
}
