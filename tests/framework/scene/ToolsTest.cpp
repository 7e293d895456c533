/*
 * Checks the grey look by drawing it and reading a pixel back, and by comparing the GL programs
 * that pictures end up with. The drawing tests fill the window with one picture over one
 * background, switch the look, and then step and capture a frame, in that order. The program tests
 * draw nothing and look at the sprite inside an image widget. A last test covers opacity over a
 * node tree.
 */
#include "framework/scene/Tools.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"
#include "tests/support/OffscreenGL.h"

using engine::Color3B;
using engine::Color4B;

namespace {

class GreyLookTest : public velmora_test::DirectorFrameTest
{
protected:
    /// A sprite of one colour over a background, both covering the window.
    engine::Sprite* showPicture(Color4B picture, Color4B background)
    {
        engine::Scene* scene = newScene();
        scene->addChild(engine::LayerColor::create(background));
        // Four pixels of four bytes each make a 2 by 2 texture. Scaled by 2048 it is 4096 units
        // square, so around (768, 1024) it spans x from -1280 to 2816 and the sampled point lies
        // well inside one flat colour.
        const std::vector<std::uint8_t> pixels = {picture.r, picture.g, picture.b, picture.a,
                                                  picture.r, picture.g, picture.b, picture.a,
                                                  picture.r, picture.g, picture.b, picture.a,
                                                  picture.r, picture.g, picture.b, picture.a};
        engine::Sprite* sprite = engine::Sprite::createWithTexture(engine::Texture2D::createWithData(pixels.data(), 2, 2));
        sprite->setScale(2048.0f);
        sprite->setPosition(768, 1024);
        scene->addChild(sprite);
        showScene(scene);
        return sprite;
    }

    Color4B drawnColour()
    {
        // The look changes what the next frame draws, so a frame has to be stepped before the
        // capture.
        stepFrames(1);
        captureFrame();
        return pixelAt({768, 1024});
    }
};

void expectNear(Color4B actual, Color4B expected, const std::string& what)
{
    // One step of tolerance covers rounding in the shader and in blending. Alpha is not compared;
    // its effect shows in how much background comes through.
    EXPECT_NEAR(actual.r, expected.r, 1) << what;
    EXPECT_NEAR(actual.g, expected.g, 1) << what;
    EXPECT_NEAR(actual.b, expected.b, 1) << what;
}

} // namespace

TEST_F(GreyLookTest, PixelsTurnIntoTheirWeightedSumAndKeepTheirAlpha)
{
    struct Case
    {
        const char* what;
        Color4B picture;
        Color4B background;
        Color3B weights;
        Color4B expected;
    };
    // A weight counts as a fraction of 255, and the weighted channels are summed into one grey.
    // White at 50 each gives 3 * 255 * 50 / 255 = 150. Red at alpha 128 gives grey 50, blended
    // over black to 50 * 128 / 255, about 25. With zero weights the picture is black at alpha 128,
    // so 127 of the white background remains.
    const Case cases[] = {
        {"white at the game's weights", {255, 255, 255, 255}, {0, 0, 0, 255}, {50, 50, 50}, {150, 150, 150, 255}},
        {"red at the game's weights", {255, 0, 0, 255}, {0, 0, 0, 255}, {50, 50, 50}, {50, 50, 50, 255}},
        {"white at a third each stays white", {255, 255, 255, 255}, {0, 0, 0, 255}, {85, 85, 85}, {255, 255, 255, 255}},
        {"zero weights keep the alpha", {255, 255, 255, 128}, {255, 255, 255, 255}, {0, 0, 0}, {127, 127, 127, 255}},
        {"half-transparent red", {255, 0, 0, 128}, {0, 0, 0, 255}, {50, 50, 50}, {25, 25, 25, 255}},
        {"green weighs alone", {0, 255, 0, 255}, {0, 0, 0, 255}, {0, 100, 0}, {100, 100, 100, 255}},
    };
    for (const Case& c : cases) {
        engine::Sprite* sprite = showPicture(c.picture, c.background);
        ruvo::Tools::switchColor(sprite, true, c.weights);
        expectNear(drawnColour(), c.expected, c.what);
    }
    saveCapture();
}

TEST_F(GreyLookTest, SwitchingTheGreyOffBringsTheNormalLookBack)
{
    engine::Sprite* sprite = showPicture({200, 40, 10, 255}, {0, 0, 0, 255});
    ruvo::Tools::switchColor(sprite, true, {50, 50, 50});
    // (200 + 40 + 10) * 50 / 255 is about 49.
    expectNear(drawnColour(), {49, 49, 49, 255}, "grey");
    ruvo::Tools::switchColor(sprite, false, Color3B::gray());
    expectNear(drawnColour(), {200, 40, 10, 255}, "normal");
    // A null node has to be accepted; the call passes by returning.
    ruvo::Tools::switchColor(nullptr, true, {50, 50, 50});
}

TEST(ToolsTest, AWidgetGetsTheProgramOnTheNodeThatDrawsItsPicture)
{
    engine::RefPtr<engine::ui::ImageView> image(engine::ui::ImageView::create());
    // The widget draws through an inner sprite, so a program set on the widget itself would change
    // nothing on screen.
    auto* picture = dynamic_cast<engine::Sprite*>(image->getRenderer());
    ASSERT_NE(picture, nullptr);
    engine::GLProgram* normal = picture->getGLProgram();
    ruvo::Tools::switchColor(image.get(), true, {50, 50, 50});
    EXPECT_NE(picture->getGLProgram(), normal);
    // No frames are stepped in this test, so the autoreleased objects are released by hand.
    engine::AutoreleasePool::instance().drain();
}

TEST(ToolsTest, PicturesOfOneLookShareOneProgramAndOtherLooksHaveTheirOwn)
{
    // Makes a fresh image for each call, so equal pointers mean that two images share one program.
    const auto programAfter = [](bool grey, Color3B color) {
        engine::RefPtr<engine::ui::ImageView> image(engine::ui::ImageView::create());
        ruvo::Tools::switchColor(image.get(), grey, color);
        return dynamic_cast<engine::Sprite*>(image->getRenderer())->getGLProgram();
    };
    engine::GLProgram* lockedGrey = programAfter(true, {50, 50, 50});
    EXPECT_EQ(programAfter(true, {50, 50, 50}), lockedGrey);
    EXPECT_NE(programAfter(true, {85, 85, 85}), lockedGrey);
    // The same colour with grey switched off is a different look, so the flag counts as well as
    // the weights.
    EXPECT_NE(programAfter(false, {50, 50, 50}), lockedGrey);
    EXPECT_EQ(programAfter(false, Color3B::gray()), programAfter(false, Color3B::gray()));
    engine::AutoreleasePool::instance().drain();
}

TEST(ToolsTest, SetOpacityReachesEveryNodeOfTheTree)
{
    engine::RefPtr<engine::Node> root(engine::Node::create());
    engine::Node* branch = engine::Node::create();
    engine::Node* leaf = engine::Node::create();
    engine::Node* deepLeaf = engine::Node::create();
    root->addChild(branch);
    root->addChild(leaf);
    branch->addChild(deepLeaf);
    for (engine::Node* node : {branch, leaf, deepLeaf}) {
        // Without cascading, a parent's opacity does not flow down, so a child can read 90 only if
        // the call visited it. The nested leaf shows that the visit goes deeper than the direct
        // children.
        node->setCascadeOpacityEnabled(false);
    }
    ruvo::Tools::setOpacity(root.get(), 90);
    for (engine::Node* node : {root.get(), branch, leaf, deepLeaf}) {
        EXPECT_EQ(node->getOpacity(), 90);
    }
    EXPECT_EQ(ruvo::Tools::getAnimation("any", 0, 3), nullptr);
    engine::AutoreleasePool::instance().drain();
}
