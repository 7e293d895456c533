/*
 * Shows small scenes through the director in an offscreen view and checks the pixels read back,
 * along with counts of drawn batches and glyph rasterisations. A test builds its nodes in a new
 * scene, shows it, steps a frame after each change it wants drawn, and captures before sampling.
 * Sample points are in design coordinates, 1536 by 2048 with y upwards, not in frame pixels. The
 * director, font rasteriser and glyph atlas are shared singletons, so counts are compared with a
 * baseline, and a swapped view or drawing switch is put back within the test.
 */
#include <gtest/gtest.h>

#include "engine/render/FontRasterizer.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/RenderTexture.h"
#include "tests/support/OffscreenGL.h"

namespace engine {
namespace {

const Color4B kBlack(0, 0, 0, 255);

// One channel above 40 is enough, so faint antialiased edges count as dark. Alpha is ignored,
// because an opaque black background has alpha 255 too.
bool lit(Color4B c)
{
    return c.r > 40 || c.g > 40 || c.b > 40;
}

class DrawablesTest : public velmora_test::DirectorFrameTest
{
protected:
    /// Lit frame pixels inside and outside a design rectangle (with a one-pixel margin outside).
    std::pair<int, int> litInsideAndOutside(const Rect& box)
    {
        // The frame shows the design through a view port that may start off the frame, so its
        // origin has to be subtracted before dividing by the scale. The x scale serves for both
        // axes, which needs a uniform scale.
        const Rect viewPort = view().getViewPortRect();
        const float scale = view().getScaleX();
        int inside = 0;
        int outside = 0;
        const Image& frame = captureFrame();
        for (int y = 0; y < frame.height(); ++y) {
            for (int x = 0; x < frame.width(); ++x) {
                // Samples the pixel's centre, hence the half. Image rows run downwards and design
                // y runs upwards, so y is flipped: row 0 of a frame 100 high is sampled at 99.5
                // from the bottom.
                const Vec2 design((x + 0.5f - viewPort.origin.x) / scale,
                                  (frame.height() - y - 0.5f - viewPort.origin.y) / scale);
                const bool in = box.containsPoint(design);
                // One frame pixel is 1 / scale design units. The box grows by that much on each
                // side, so a lit pixel blended across the border counts neither as inside nor as
                // outside.
                const Rect grown(box.origin - Vec2(1 / scale, 1 / scale),
                                 Size(box.size.width + 2 / scale, box.size.height + 2 / scale));
                if (!lit(framePixel(x, y))) {
                    continue;
                }
                if (in) {
                    ++inside;
                } else if (!grown.containsPoint(design)) {
                    ++outside;
                }
            }
        }
        return {inside, outside};
    }
};

TEST_F(DrawablesTest, LabelGlyphsLieInsideItsBoxAndNowhereElse)
{
    Label* label = Label::createWithSystemFont("Hello 42", "", 120);
    ASSERT_NE(label, nullptr);
    label->setPosition(700, 1200);
    label->setScale(1.5f);
    Scene* scene = newScene();
    scene->addChild(label);
    showScene(scene);

    const Size size = label->getContentSize();
    EXPECT_GT(size.width, 300);
    EXPECT_GE(size.height, 120);
    // The position is the label's centre, so the box starts half the scaled size away: 1.5 / 2 =
    // 0.75 of the content size. A width of 400 would give a box from 400 to 1000.
    const Rect box(700 - size.width * 0.75f, 1200 - size.height * 0.75f, size.width * 1.5f, size.height * 1.5f);
    const auto [inside, outside] = litInsideAndOutside(box);
    EXPECT_GT(inside, 300);
    EXPECT_EQ(outside, 0);
}

TEST_F(DrawablesTest, ChineseLabelDrawsGlyphPixelsAndTextColourShows)
{
    Label* label = Label::createWithSystemFont("欢迎回来", "", 100, Size(800, 300), TextHAlignment::Center,
                                               TextVAlignment::Center);
    label->setTextColor(Color4B(169, 207, 14, 255));
    label->setPosition(768, 1024);
    Scene* scene = newScene();
    scene->addChild(label);
    showScene(scene);
    // With explicit dimensions the content size is the given box, however little of it the text
    // fills.
    EXPECT_EQ(label->getContentSize(), Size(800, 300));
    // The 800 x 300 box centred on (768, 1024): 768 - 400 = 368 and 1024 - 150 = 874.
    const auto [inside, outside] = litInsideAndOutside(Rect(368, 874, 800, 300));
    EXPECT_GT(inside, 300);
    EXPECT_EQ(outside, 0);
    bool sawTextColour = false;
    // Walks the middle row of the box in steps of 4 until one sample is close to (169, 207, 14).
    // Glyph edges blend with the black behind them and come out too dark, so the hit has to fall
    // inside a stroke.
    for (int x = 368; x < 1168 && !sawTextColour; x += 4) {
        const Color4B c = pixelAt(Vec2(static_cast<float>(x), 1024));
        sawTextColour = c.g > 190 && c.r > 150 && c.r < 185 && c.b < 40;
    }
    EXPECT_TRUE(sawTextColour);
}

TEST_F(DrawablesTest, ChangingTheTextRedrawsItAndEmptyTextDrawsNothing)
{
    Label* label = Label::createWithSystemFont("1", "", 120);
    label->setPosition(768, 1024);
    Scene* scene = newScene();
    scene->addChild(label);
    showScene(scene);
    const float narrow = label->getContentSize().width;
    label->setString("1000");
    // The new size must be there straight after setString, with no frame stepped in between. Four
    // digits are about four times as wide as one; asking for more than three leaves room for
    // spacing.
    EXPECT_GT(label->getContentSize().width, narrow * 3);
    label->setString("");
    stepFrames(1);
    // An empty string must not merely look blank, it must cost no batch at all.
    EXPECT_EQ(Director::instance().getRenderer()->getDrawnBatches(), 0u);
}

TEST_F(DrawablesTest, ANumberThatChangesNeverRasterisesAgainOnceOneDigitOfItsStyleIsDrawn)
{
    // A counter or a ball's number shows new digits in later frames; none of them may cost a
    // rasterisation then. Bold at an odd size, so no other test has drawn this style before.
    Label* counter = Label::createWithSystemFont("7", "", 97);
    counter->enableBold();
    counter->setPosition(768, 1024);
    Scene* scene = newScene();
    scene->addChild(counter);
    showScene(scene);
    // The baseline is taken once the 7 has been drawn, so whatever that first digit caused to be
    // rasterised is already counted.
    const std::uint64_t afterFirstDigit = FontRasterizer::instance().getRenderCount();
    for (const char* number : {"0", "12", "345", "6789", "7.5"}) {
        counter->setString(number);
        stepFrames(1);
        // Digits must add nothing to the baseline; only "7.5" brings a new glyph, the point, and
        // so one more rasterisation. For "0" number[1] is the terminating zero, which is still
        // within the string. "7.5" has to stay last, since a number after it would find the count
        // already raised by one.
        EXPECT_EQ(FontRasterizer::instance().getRenderCount(), afterFirstDigit + (number[1] == '.' ? 1 : 0))
            << "drawing " << number;
    }
}

TEST_F(DrawablesTest, GlyphPagesKeepNoPixelsInMemoryAndALaterContextDrawsTheSameText)
{
    // Scaled up, so filtering reads each glyph's edges; outlined, so both layers of a glyph show.
    Label* label = Label::createWithSystemFont("Glyphs 42", "", 89);
    label->enableOutline(Color4B(20, 40, 200, 255), 3);
    label->setTextColor(Color4B(250, 220, 40, 255));
    label->setPosition(768, 1024);
    label->setScale(2.5f);
    Scene* scene = newScene();
    scene->addChild(label);
    showScene(scene);
    // Held by value, because the comparison comes after another view has been drawn and captured.
    const Image first = captureFrame();
    // Looks the G up under the label's own style, outline included, so this is the entry of the
    // text just drawn.
    const GlyphAtlas::Glyph& glyph = GlyphAtlas::instance().glyph(U'G', label->getTextStyle());
    for (const GlyphAtlas::Cell* cell : {&glyph.body, &glyph.effects}) {
        ASSERT_NE(cell->texture, nullptr);
        EXPECT_FALSE(cell->texture->hasPixelsInMemory()) << "GL has the page, and its glyphs can be drawn again";
    }

    // A context made later (the first one lost) gets the glyphs drawn anew: the same frame.
    RefPtr<OffscreenGLView> later(
        OffscreenGLView::create("Velmora", velmora_test::kFrameWidth, velmora_test::kFrameHeight));
    ASSERT_NE(later, nullptr);
    // The new context has to be current before the director draws with it, since GL calls go to
    // whichever context is current.
    later->makeCurrent();
    later->setDesignResolutionSize(1536, 2048, ResolutionPolicy::NoBorder);
    Director::instance().setOpenGLView(later.get());
    stepFrames(1);
    const Image second = later->captureFrame();
    // Goes back to the fixture's view while the later one still exists. Its RefPtr lets go at the
    // end of the test, and the director must not be left pointing at it.
    view().makeCurrent();
    Director::instance().setOpenGLView(&view());
    EXPECT_EQ(second.pixels(), first.pixels());
}

TEST_F(DrawablesTest, ColourLayerCoversItsRectangleWithItsColourAndOpacity)
{
    LayerColor* dim = LayerColor::create(Color4B(0, 0, 0, 200));
    // Without a size the layer takes the whole design area.
    EXPECT_EQ(dim->getContentSize(), Size(1536, 2048));
    LayerColor* white = LayerColor::create(Color4B(255, 255, 255, 255), 400, 300);
    white->setPosition(100, 200);
    Scene* scene = newScene();
    scene->addChild(white);
    // Both layers have the same z order, so the one added later is drawn on top and dims the
    // white.
    scene->addChild(dim);
    showScene(scene);
    captureFrame();
    const Color4B dimmed = pixelAt(Vec2(300, 350));
    // White under black of opacity 200 keeps 255 * (1 - 200 / 255) = 55; the tolerance of 2 allows
    // for rounding in the blend.
    EXPECT_NEAR(dimmed.r, 55, 2) << "white under (0, 0, 0, 200)";
    // The white layer spans x 100 to 500 and y 200 to 500, its position being the lower-left
    // corner. This point lies to its right and the next one above it, so both show only black.
    EXPECT_EQ(pixelAt(Vec2(600, 350)), kBlack);
    EXPECT_EQ(pixelAt(Vec2(300, 550)), kBlack);
    EXPECT_EQ(pixelAt(Vec2(300, 350)).a, 255) << "the frame stays opaque for read-backs";
}

TEST_F(DrawablesTest, FramesThatDrawNothingStillRunTheSceneAndKeepTheLastPicture)
{
    LayerColor* layer = LayerColor::create(Color4B(255, 0, 0, 255), 400, 300);
    Scene* scene = newScene();
    scene->addChild(layer);
    showScene(scene);
    int ticks = 0;
    // An interval of 0 calls the timer on each frame. It is scheduled after the scene is shown, so
    // the count starts with the frames stepped below.
    scene->schedule([&ticks](float) { ++ticks; }, 0.0f, "count");

    Director::instance().setDrawsFrames(false);
    // Changed while drawing is off: the frame must stay red for now, and the blue must turn up
    // with the first frame drawn again.
    layer->setColor(Color3B(0, 0, 255));
    stepFrames(3);
    captureFrame();
    EXPECT_EQ(ticks, 3) << "timers run";
    EXPECT_EQ(pixelAt(Vec2(200, 150)), Color4B(255, 0, 0, 255)) << "the last drawn picture stays";

    Director::instance().setDrawsFrames(true);
    stepFrames(1);
    captureFrame();
    EXPECT_EQ(pixelAt(Vec2(200, 150)), Color4B(0, 0, 255, 255));
}

TEST_F(DrawablesTest, RadialProgressTimerShowsTheSweptPartClockwiseFromTwelve)
{
    Sprite* ring = Sprite::create();
    Image white(100, 100);
    // Fills the alpha bytes too, which makes the picture opaque white, so that a dark sample can
    // only mean a part that was not swept.
    for (std::size_t i = 0; i < white.pixels().size(); ++i) {
        white.pixels()[i] = 255;
    }
    ring->setTexture(Texture2D::createWithImage(white));
    ProgressTimer* timer = ProgressTimer::create(ring);
    ASSERT_NE(timer, nullptr);
    timer->setType(ProgressTimer::Type::Radial);
    timer->setPosition(768, 1024);
    timer->setScale(8);   // 800 x 800 around the centre
    timer->setPercentage(25);
    Scene* scene = newScene();
    scene->addChild(timer);
    showScene(scene);
    captureFrame();
    // The samples lie 200 units from the centre (768, 1024) along each axis, one per quarter and
    // well inside the 800 x 800 square. 25 percent sweeps from twelve to three o'clock, which is
    // the upper right quarter alone.
    EXPECT_TRUE(lit(pixelAt(Vec2(968, 1224)))) << "upper right quarter";
    EXPECT_FALSE(lit(pixelAt(Vec2(568, 1224)))) << "upper left";
    EXPECT_FALSE(lit(pixelAt(Vec2(968, 824)))) << "lower right";

    timer->setPercentage(75);
    stepFrames(1);
    captureFrame();
    // 75 percent runs on through the lower right and lower left quarters and stops at nine
    // o'clock, so only the upper left stays dark.
    EXPECT_TRUE(lit(pixelAt(Vec2(968, 824))));
    EXPECT_TRUE(lit(pixelAt(Vec2(568, 824))));
    EXPECT_FALSE(lit(pixelAt(Vec2(568, 1224))));

    // Reversed, the sweep still starts at twelve but runs the other way, so 25 percent now fills
    // the upper left quarter.
    timer->setReverseDirection(true);
    timer->setPercentage(25);
    stepFrames(1);
    captureFrame();
    EXPECT_TRUE(lit(pixelAt(Vec2(568, 1224))));
    EXPECT_FALSE(lit(pixelAt(Vec2(968, 1224))));

    timer->setPercentage(0);
    stepFrames(1);
    // At 0 percent there is no shape left to draw, so the timer must not submit a batch.
    EXPECT_EQ(Director::instance().getRenderer()->getDrawnBatches(), 0u);
}

TEST_F(DrawablesTest, RenderTargetHoldsWhatWasDrawnIntoIt)
{
    // Half the design width, so the left half of the target should turn red and the right half
    // keep the clear colour.
    LayerColor* red = LayerColor::create(Color4B(255, 0, 0, 255), 768, 2048);
    Scene* scene = newScene();
    scene->addChild(red);
    showScene(scene);

    Renderer& renderer = *Director::instance().getRenderer();
    view().beginFrame();
    // The target has 96 x 128 pixels for a 1536 x 2048 design, a scale of 1/16. The red edge at
    // 768 therefore falls on pixel 48, between the samples at 10 and 80.
    RefPtr<RenderTexture> target(RenderTexture::create(96, 128, Size(1536, 2048)));
    // What is visited between begin and end goes into the target instead of the frame. The image
    // is read only after end, when the drawing into the target is complete.
    ASSERT_TRUE(target->beginWithClear(renderer, Color4F(0, 0, 1, 1)));
    scene->visit(renderer, Mat4::identity(), 0);
    target->end(renderer);
    const Image picture = target->newImage();
    ASSERT_EQ(picture.width(), 96);
    EXPECT_EQ(velmora_test::pixelOf(picture, 10, 64), Color4B(255, 0, 0, 255));
    EXPECT_EQ(velmora_test::pixelOf(picture, 80, 64), Color4B(0, 0, 255, 255));
}

} // namespace
} // namespace engine
