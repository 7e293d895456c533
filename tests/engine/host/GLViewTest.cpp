/*
 * Checks the arithmetic that fits a design area into a frame, then the reading back of drawn
 * frames. The first tests need only an offscreen view: they set a frame size and a design
 * resolution and compare the scale, visible area and view port that follow. The FrameReadBack
 * tests draw with a GL context from their fixture and look at the pixels, whose rows GL counts
 * from the bottom and the captured image from the top.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "engine/base/Ref.h"
#include "engine/host/OffscreenGLView.h"
#include "engine/host/AssetFiles.h"
#include "engine/render/GL.h"
#include "engine/render/GLStateCache.h"
#include "engine/scene/Director.h"
#include "tests/support/OffscreenGL.h"

namespace engine {
namespace {

// A frame size in pixels and what a 1536 x 2048 design must give in it. The visible area is in
// design units; the view port is in frame pixels and may start below zero, because the scaled
// design overhangs the frame.
struct NoBorderCase
{
    int frameWidth;
    int frameHeight;
    float scale;
    Size visibleSize;
    Vec2 visibleOrigin;
    Rect viewPort;
};

class NoBorderPolicy : public velmora_test::PoolDrainingTest, public ::testing::WithParamInterface<NoBorderCase>
{
};

TEST_P(NoBorderPolicy, ScalesTheDesignAreaToCoverTheFrame)
{
    const NoBorderCase& c = GetParam();
    RefPtr<OffscreenGLView> view(OffscreenGLView::create("Velmora", c.frameWidth, c.frameHeight));
    ASSERT_TRUE(view);
    view->setDesignResolutionSize(1536, 2048, ResolutionPolicy::NoBorder);

    EXPECT_EQ(view->getFrameSize(), Size(static_cast<float>(c.frameWidth), static_cast<float>(c.frameHeight)));
    // The larger of the two ratios is the scale on both axes. For 540 x 960: 540/1536 is about
    // 0.352 and 960/2048 is 0.46875, so 0.46875 wins; 540/0.46875 = 1152 units of width show,
    // starting at (1536 - 1152)/2 = 192, and the view port is 1536 * 0.46875 = 720 wide from (540
    // - 720)/2 = -90.
    EXPECT_FLOAT_EQ(view->getScaleX(), c.scale);
    EXPECT_FLOAT_EQ(view->getScaleY(), c.scale);
    EXPECT_NEAR(view->getVisibleSize().width, c.visibleSize.width, 0.01);
    EXPECT_NEAR(view->getVisibleSize().height, c.visibleSize.height, 0.01);
    EXPECT_NEAR(view->getVisibleOrigin().x, c.visibleOrigin.x, 0.01);
    EXPECT_NEAR(view->getVisibleOrigin().y, c.visibleOrigin.y, 0.01);
    EXPECT_NEAR(view->getViewPortRect().origin.x, c.viewPort.origin.x, 0.01);
    EXPECT_NEAR(view->getViewPortRect().origin.y, c.viewPort.origin.y, 0.01);
    EXPECT_NEAR(view->getViewPortRect().size.width, c.viewPort.size.width, 0.01);
    EXPECT_NEAR(view->getViewPortRect().size.height, c.viewPort.size.height, 0.01);
}

INSTANTIATE_TEST_SUITE_P(
    FrameShapes, NoBorderPolicy,
    ::testing::Values(
        // The design's own 3:4 shape: everything shows.
        NoBorderCase{768, 1024, 0.5f, {1536, 2048}, {0, 0}, {0, 0, 768, 1024}},
        // A tall phone: the sides are cut off.
        NoBorderCase{540, 960, 0.46875f, {1152, 2048}, {192, 0}, {-90, 0, 720, 960}},
        // A wide window: the top and bottom are cut off.
        NoBorderCase{800, 400, 0.5208333f, {1536, 768}, {0, 640}, {0, -333.3333f, 800, 1066.6667f}}));

using GLViewInput = velmora_test::PoolDrainingTest;

TEST_F(GLViewInput, WindowPixelsBecomeDesignUnitsWithYUp)
{
    RefPtr<OffscreenGLView> view(OffscreenGLView::create("Velmora", 540, 960));
    ASSERT_TRUE(view);
    view->setDesignResolutionSize(1536, 2048, ResolutionPolicy::NoBorder);

    // Window y runs down and design y runs up, so the window's top edge is design y 2048; x starts
    // at 192, the part of the design cut off on the left.
    const Vec2 topLeftOfWindow = view->convertWindowToDesign(Vec2(0, 0));
    EXPECT_NEAR(topLeftOfWindow.x, 192, 0.01);
    EXPECT_NEAR(topLeftOfWindow.y, 2048, 0.01);
    const Vec2 centre = view->convertWindowToDesign(Vec2(270, 480));
    EXPECT_NEAR(centre.x, 768, 0.01);
    EXPECT_NEAR(centre.y, 1024, 0.01);
}

TEST_F(GLViewInput, RejectsADegenerateDesignResolution)
{
    RefPtr<OffscreenGLView> view(OffscreenGLView::create("Velmora", 64, 64));
    ASSERT_TRUE(view);
    view->setDesignResolutionSize(1536, 2048, ResolutionPolicy::NoBorder);
    view->setDesignResolutionSize(0, 2048, ResolutionPolicy::NoBorder);
    EXPECT_EQ(view->getDesignResolutionSize(), Size(1536, 2048));
}

TEST_F(GLViewInput, RefusesAnEmptyFrame)
{
    EXPECT_EQ(OffscreenGLView::create("Velmora", 0, 100), nullptr);
}

TEST_F(GLViewInput, TheDirectorsWindowAndVisibleAreaFollowItsView)
{
    RefPtr<OffscreenGLView> view(OffscreenGLView::create("Velmora", 540, 960));
    ASSERT_TRUE(view);
    Director& director = Director::instance();
    // The view is attached before its design size is set, so the director has to follow later
    // changes, not copy the sizes once.
    director.setOpenGLView(view.get());
    view->setDesignResolutionSize(1536, 2048, ResolutionPolicy::NoBorder);
    EXPECT_EQ(director.getWinSize(), Size(1536, 2048));
    EXPECT_NEAR(director.getVisibleSize().width, 1152, 0.01);
    EXPECT_NEAR(director.getVisibleOrigin().x, 192, 0.01);
    EXPECT_NE(director.getRenderer(), nullptr) << "a view brings a renderer";
    // The director outlives this test, so it must not keep a view that is about to go; its
    // renderer is taken away separately.
    director.setOpenGLView(nullptr);
    director.setRenderer(nullptr);
}

class FrameReadBack : public velmora_test::OffscreenGLTest
{
};

TEST_F(FrameReadBack, TheContextHasTheBitsTheApplicationAskedFor)
{
    const GLContextAttrs asked = GLView::getGLContextAttrs();
    const std::pair<GLenum, int> bits[] = {{GL_RED_BITS, asked.redBits},     {GL_GREEN_BITS, asked.greenBits},
                                           {GL_BLUE_BITS, asked.blueBits},   {GL_ALPHA_BITS, asked.alphaBits},
                                           {GL_DEPTH_BITS, asked.depthBits}, {GL_STENCIL_BITS, asked.stencilBits}};
    for (const auto& [name, wanted] : bits) {
        GLint got = 0;
        glGetIntegerv(name, &got);
        // A driver may give more bits than were asked for, so only fewer is a failure.
        EXPECT_GE(got, wanted) << "GL enum " << name;
    }
    EXPECT_EQ(asked.depthBits, 24);
    EXPECT_EQ(asked.stencilBits, 8);
}

TEST_F(FrameReadBack, ReadsTheWholeFrameBottomRowFirst)
{
    view().beginFrame(Color4F(0, 0, 1, 1));
    // Paint the lowest frame row red so the row order shows.
    glEnable(GL_SCISSOR_TEST);
    // The scissor box limits glClear too, so only this one row turns red over the blue.
    glScissor(0, 0, velmora_test::kFrameWidth, 1);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    // Set behind the engine's back: it must not trust what it remembers.
    gl::invalidateState();

    const std::vector<std::uint8_t> raw = view().readFramePixels();
    ASSERT_EQ(raw.size(), std::size_t{velmora_test::kFrameWidth} * velmora_test::kFrameHeight * 4);
    // Four bytes make a pixel: byte 0 is the red and byte 2 the blue of the first pixel in the
    // bottom row.
    EXPECT_EQ(raw[0], 255);
    EXPECT_EQ(raw[2], 0);

    const Image& frame = captureFrame();
    EXPECT_EQ(framePixel(0, velmora_test::kFrameHeight - 1), Color4B(255, 0, 0, 255));
    EXPECT_EQ(framePixel(0, 0), Color4B(0, 0, 255, 255));
    EXPECT_EQ(frame.width(), velmora_test::kFrameWidth);
}

TEST_F(FrameReadBack, WritesTheFrameAsAPngThatReadsBackTheSame)
{
    view().beginFrame(Color4F(0.2f, 0.6f, 1.0f, 1));
    const Image& frame = captureFrame();
    const std::string path = (std::filesystem::temp_directory_path() / "velmora-frame-test.png").string();
    ASSERT_TRUE(view().saveFrameAsPng(path));

    std::optional<Image> decoded = Image::decode(AssetFiles::instance().getDataFromFile(path), path);
    // The bytes are already in memory; removing the file before the assertions keeps a failed one
    // from leaving it behind.
    std::remove(path.c_str());
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->width(), frame.width());
    EXPECT_EQ(decoded->pixels(), frame.pixels());
}

} // namespace
} // namespace engine
