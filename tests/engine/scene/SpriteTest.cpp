/*
 * Draws sprites from small generated pictures into an offscreen frame and checks single pixels,
 * content sizes and batch counts. SetUp() writes the pictures into a temporary folder, sceneWith()
 * wraps a node in a scene, showScene() puts the scene up, and captureFrame() must run before
 * pixelAt() can read what was drawn. Positions and probe points are in design units with y growing
 * upwards, while rows of an Image grow downwards, so the top row of a picture lands at the highest
 * y. The sheet fixture builds on the plain one and adds packed frames. The texture and frame
 * caches are singletons shared by the tests, so TearDown() empties them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/render/GLProgram.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shaders.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "tests/support/OffscreenGL.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Fully opaque and at the ends of the channel range, so an untinted sprite can be compared for
// exact equality. Black is what a probe reads where no sprite covers the frame.
const Color4B kRed(255, 0, 0, 255);
const Color4B kGreen(0, 255, 0, 255);
const Color4B kBlue(0, 0, 255, 255);
const Color4B kYellow(255, 255, 0, 255);
const Color4B kBlack(0, 0, 0, 255);

// Fills the half-open box from (x0, y0) up to but without (x1, y1), so neighbouring boxes share an
// edge without overlapping: 0..20 and 20..40 fill columns 0 to 19 and 20 to 39. The box must lie
// inside the image, as no coordinate is clamped here.
void fill(Image& image, int x0, int y0, int x1, int y1, Color4B c)
{
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            std::uint8_t* p = image.pixelAt(x, y);
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    }
}

class SpriteTest : public velmora_test::DirectorFrameTest
{
protected:
    void SetUp() override
    {
        velmora_test::DirectorFrameTest::SetUp();
        // The process id keeps test processes that run at the same time from writing into, or
        // deleting, one another's pictures.
        folder = fs::temp_directory_path() / ("velmora-sprites-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        // Quadrants as the picture is seen: red top-left, green top-right, blue and yellow below.
        Image quadrants(40, 20);
        fill(quadrants, 0, 0, 20, 10, kRed);
        fill(quadrants, 20, 0, 40, 10, kGreen);
        fill(quadrants, 0, 10, 20, 20, kBlue);
        fill(quadrants, 20, 10, 40, 20, kYellow);
        // A fatal failure in SetUp() makes the test framework skip the test body, so no test goes
        // on to look for a picture that was not written.
        ASSERT_TRUE(quadrants.savePng(path("quadrants.png")));
    }
    void TearDown() override
    {
        // The caches outlive the test, and a later one could otherwise find a frame or texture of
        // this one by name. They are emptied before the base fixture takes down what it set up,
        // and the folder goes last.
        SpriteFrameCache::instance().removeSpriteFrames();
        TextureCache::instance().removeAllTextures();
        velmora_test::DirectorFrameTest::TearDown();
        fs::remove_all(folder);
    }
    std::string path(const std::string& name) const { return (folder / name).string(); }
    // The caller may add further children to the returned scene before showing it.
    Scene* sceneWith(Node* child)
    {
        Scene* scene = newScene();
        scene->addChild(child);
        return scene;
    }

    fs::path folder;
};

TEST_F(SpriteTest, IsDrawnWherePositionAnchorAndScalePutIt)
{
    Sprite* sprite = Sprite::create(path("quadrants.png"));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(40, 20));
    sprite->setPosition(600, 800);
    // 40 x 20 times 10 makes 400 x 200. No anchor is set, so the probes below also prove that the
    // default one is the centre.
    sprite->setScale(10);
    showScene(sceneWith(sprite));
    captureFrame();

    // Covers x 400..800, y 700..900 with its centre at the position.
    EXPECT_EQ(pixelAt(Vec2(450, 880)), kRed);
    EXPECT_EQ(pixelAt(Vec2(750, 880)), kGreen);
    EXPECT_EQ(pixelAt(Vec2(450, 720)), kBlue);
    EXPECT_EQ(pixelAt(Vec2(750, 720)), kYellow);
    // The four points lie 20 units beyond the left, right, bottom and top edge, each level with
    // the centre, so an error in size or place along either axis shows up.
    for (Vec2 outside : {Vec2(380, 800), Vec2(820, 800), Vec2(600, 680), Vec2(600, 920)}) {
        EXPECT_EQ(pixelAt(outside), kBlack) << outside.x << ", " << outside.y;
    }
}

TEST_F(SpriteTest, ASceneDrawnAheadHasItsPicturesInGLBeforeItsFirstFrameWhichShowsTheSame)
{
    // The texture is asked for by its key right after the prefetch, so it may still be decoding
    // when the sprite is made from it. drawSceneAhead() has to finish that work.
    TextureCache::instance().prefetchImage(path("quadrants.png"));
    Texture2D* picture = TextureCache::instance().getTextureForKey(path("quadrants.png"));
    ASSERT_NE(picture, nullptr);
    Sprite* sprite = Sprite::createWithTexture(picture);
    sprite->setPosition(600, 800);
    sprite->setScale(10);
    Scene* scene = sceneWith(sprite);
    Director::instance().runWithScene(scene);
    // Read after runWithScene() and before the drawing ahead, so that a change could come from
    // drawSceneAhead() alone.
    const std::uint64_t framesBefore = Director::instance().getFrameCount();

    Director::instance().drawSceneAhead();
    EXPECT_FALSE(picture->isDecoding());
    EXPECT_FALSE(picture->hasPixelsInMemory()) << "uploaded, as a file's picture lets its pixels go then";
    EXPECT_FALSE(scene->isRunning()) << "drawn, not entered";
    EXPECT_EQ(Director::instance().getFrameCount(), framesBefore);

    // The scene becomes the running one here. The same pixels as in the plain drawing test show
    // that being drawn early left no trace in the first real frame.
    stepFrames(1);
    captureFrame();
    EXPECT_EQ(pixelAt(Vec2(450, 880)), kRed);
    EXPECT_EQ(pixelAt(Vec2(750, 880)), kGreen);
    EXPECT_EQ(pixelAt(Vec2(450, 720)), kBlue);
    EXPECT_EQ(pixelAt(Vec2(750, 720)), kYellow);
    EXPECT_EQ(pixelAt(Vec2(380, 800)), kBlack);
}

TEST_F(SpriteTest, AnchorAtTheCornerPlacesTheCornerAndFlipsMirror)
{
    Sprite* corner = Sprite::create(path("quadrants.png"));
    corner->setAnchorPoint(Vec2(0, 0));
    corner->setPosition(100, 100);
    // Uneven scales turn 40 x 20 into 160 x 160, so with its lower left corner at (100, 100) the
    // sprite covers 100..260 on both axes. The probes below lie 10 units inside or outside those
    // edges.
    corner->setScale(4, 8);
    Sprite* flipped = Sprite::create(path("quadrants.png"));
    flipped->setPosition(1000, 1500);
    flipped->setScale(10);
    // This sprite covers x 800..1200 and y 1400..1600. Flipping mirrors the picture inside that
    // box and must not move the box itself.
    flipped->setFlippedY(true);
    Scene* scene = sceneWith(corner);
    scene->addChild(flipped);
    showScene(scene);
    captureFrame();

    EXPECT_EQ(pixelAt(Vec2(110, 110)), kBlue);
    EXPECT_EQ(pixelAt(Vec2(250, 250)), kGreen);
    EXPECT_EQ(pixelAt(Vec2(90, 110)), kBlack);
    EXPECT_EQ(pixelAt(Vec2(270, 110)), kBlack);
    EXPECT_EQ(pixelAt(Vec2(110, 270)), kBlack);
    // Flipped vertically: blue now shows at the top left.
    EXPECT_EQ(pixelAt(Vec2(850, 1580)), kBlue);
    EXPECT_EQ(pixelAt(Vec2(850, 1420)), kRed);
}

TEST_F(SpriteTest, ColourAndOpacityTintThePicture)
{
    Sprite* sprite = Sprite::create(path("quadrants.png"));
    sprite->setPosition(768, 1024);
    sprite->setScale(20);
    sprite->setColor(Color3B(255, 0, 0));
    sprite->setOpacity(128);
    showScene(sceneWith(sprite));
    captureFrame();
    // The sprite covers x 368..1168 and y 824..1224, so this point is in the yellow quadrant. The
    // red tint keeps red at 255 and takes green to 0, then opacity 128 over black leaves 255 x 128
    // / 255 = 128. The tolerance of 2 allows for rounding in the blend.
    const Color4B yellowTintedHalf = pixelAt(Vec2(1000, 900));
    EXPECT_NEAR(yellowTintedHalf.r, 128, 2);
    EXPECT_EQ(yellowTintedHalf.g, 0);
    EXPECT_EQ(pixelAt(Vec2(500, 900)), kBlack) << "blue tinted red is black";
}

TEST_F(SpriteTest, MissingPictureLeavesAnEmptySpriteThatDrawsNothing)
{
    Sprite* sprite = Sprite::create(path("missing.png"));
    // A picture that can't be loaded still gives a sprite, so callers need not test for null. It
    // has zero size and no texture.
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size());
    EXPECT_EQ(sprite->getTexture(), nullptr);
    Scene* scene = sceneWith(sprite);
    // A sprite made without any picture goes through the same path. Neither of the two may cost a
    // batch.
    scene->addChild(Sprite::create());
    showScene(scene);
    EXPECT_EQ(Director::instance().getRenderer()->getDrawnBatches(), 0u);
}

TEST_F(SpriteTest, AScreenshotOfTheFrameShownFlippedAndUnscaledGivesTheSameFrame)
{
    Sprite* sprite = Sprite::create(path("quadrants.png"));
    sprite->setPosition(500, 700);
    sprite->setScale(12);
    Scene* scene = sceneWith(sprite);
    showScene(scene);
    // Held as an image of its own, because a second frame is captured below and compared with it.
    const Image original = captureFrame();

    // As the pause screen does it: the raw frame buffer, a texture of it, a flipped sprite.
    const std::vector<std::uint8_t> raw = view().readFramePixels();
    const Size frame = view().getFrameSize();
    Texture2D* shot = Texture2D::createWithData(raw.data(), static_cast<int>(frame.width), static_cast<int>(frame.height));
    ASSERT_NE(shot, nullptr);
    Sprite* screenshot = Sprite::createWithTexture(shot);
    // The texture is as large as the frame buffer, while the sprite is measured in design units.
    // Dividing by the view's scale undoes the scaling at drawing: at a view scale of 0.5 the
    // sprite is drawn at 2, and one texel meets one pixel again.
    screenshot->setScale(1.0f / view().getScaleX(), 1.0f / view().getScaleY());
    // GL hands back the bottom row of the frame first, whereas a texture's first row is drawn at
    // the top, so without the flip the shot would stand on its head.
    screenshot->setFlippedY(true);
    screenshot->setPosition(768, 1024);
    Scene* paused = newScene();
    paused->addChild(screenshot);
    showScene(paused);
    // Compares the whole frame byte by byte, which holds only if texels and pixels line up
    // exactly. Half a pixel of shift or a slight scale error would blur the edges and fail.
    EXPECT_EQ(captureFrame().pixels(), original.pixels());
}

TEST_F(SpriteTest, AProgramOfItsOwnDrawsItAndOnlyIt)
{
    // A grey look like the locked buttons': every pixel's colour dotted with a weight.
    const char* grey = R"(
#ifdef GL_ES
precision lowp float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform vec3 u_weight;
void main()
{
    vec4 c = v_fragmentColor * texture2D(u_texture, v_texCoord);
    float g = dot(c.rgb, u_weight);
    gl_FragColor = vec4(g, g, g, c.a);
}
)";
    GLProgram* program = GLProgram::createWithSources(shaders::kPositionTextureColorVert, grey);
    // GL takes attribute locations into account when it links, so the binding comes before link().
    // Uniforms have locations only in a linked program, so updateUniforms() and setUniform3f()
    // come after it.
    program->bindAttribLocation(GLProgram::kAttributePosition, GLProgram::kVertexAttribPosition);
    program->link();
    program->updateUniforms();
    program->setUniform3f("u_weight", 50 / 255.0f, 50 / 255.0f, 50 / 255.0f);
    Sprite* greyed = Sprite::create(path("quadrants.png"));
    greyed->setGLProgram(program);
    greyed->setPosition(500, 1000);
    greyed->setScale(10);
    Sprite* normal = Sprite::create(path("quadrants.png"));
    normal->setPosition(1100, 1000);
    normal->setScale(10);
    Scene* scene = sceneWith(greyed);
    scene->addChild(normal);
    showScene(scene);
    captureFrame();
    // The greyed sprite covers x 300..700 and y 900..1100, so this point is yellow in the picture.
    // Its red and green each add 50 and its blue adds nothing.
    const Color4B yellowGreyed = pixelAt(Vec2(650, 920));
    EXPECT_NEAR(yellowGreyed.r, 100, 2) << "(255 + 255) x 50 / 255";
    EXPECT_EQ(yellowGreyed.r, yellowGreyed.g);
    EXPECT_EQ(yellowGreyed.g, yellowGreyed.b);
    // The neighbour's yellow quadrant keeps its colour, so the program set on one sprite doesn't
    // leak into the next one drawn.
    EXPECT_EQ(pixelAt(Vec2(1250, 920)), kYellow);
    EXPECT_EQ(Director::instance().getRenderer()->getDrawnBatches(), 2u) << "another program, another batch";
}

class SpriteSheetTest : public SpriteTest
{
protected:
    void SetUp() override
    {
        SpriteTest::SetUp();
        // A turned frame: 20 x 10 picture (red left half, green right half) stored turned
        // clockwise as 10 x 20 at (0, 0); a trimmed frame: a blue 10 x 10 square at (20, 0)
        // inside a 30 x 30 source, its centre 10 right of the source's centre.
        Image sheet(64, 64);
        // Turning the picture clockwise brings its left half to the top, so red fills the upper 10
        // rows of the stored frame and green the lower 10. The plist still gives the unturned
        // size, 20 x 10.
        fill(sheet, 0, 0, 10, 10, kRed);
        fill(sheet, 0, 10, 10, 20, kGreen);
        fill(sheet, 20, 0, 30, 10, kBlue);
        ASSERT_TRUE(sheet.savePng(path("sheet.png")));
        // The stream is a temporary that closes at the end of this statement, so the plist is
        // complete on disk before the cache reads it below.
        std::ofstream(path("sheet.plist")) << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>frames</key><dict>
<key>turned.png</key><dict><key>frame</key><string>{{0,0},{20,10}}</string><key>offset</key><string>{0,0}</string>
<key>rotated</key><true/><key>sourceSize</key><string>{20,10}</string><key>sourceColorRect</key><string>{{0,0},{20,10}}</string></dict>
<key>trimmed.png</key><dict><key>frame</key><string>{{20,0},{10,10}}</string><key>offset</key><string>{10,0}</string>
<key>rotated</key><false/><key>sourceSize</key><string>{30,30}</string><key>sourceColorRect</key><string>{{20,10},{10,10}}</string></dict>
</dict><key>metadata</key><dict><key>format</key><integer>2</integer><key>textureFileName</key><string>sheet.png</string>
<key>size</key><string>{64,64}</string></dict></dict></plist>
)";
        ASSERT_TRUE(SpriteFrameCache::instance().addSpriteFramesWithFile(path("sheet.plist")));
    }
};

TEST_F(SpriteSheetTest, TurnedAndTrimmedFramesShowTheirPicturesTheRightWayRound)
{
    Sprite* turned = Sprite::createWithSpriteFrameName("turned.png");
    turned->setPosition(400, 1000);
    turned->setScale(20);   // 400 x 200: x 200..600, y 900..1100
    Sprite* trimmed = Sprite::createWithSpriteFrameName("trimmed.png");
    trimmed->setAnchorPoint(Vec2(0, 0));
    trimmed->setPosition(900, 300);
    trimmed->setScale(20);  // content 600 x 600; the square at x 1300..1500, y 500..700
    Scene* scene = sceneWith(turned);
    scene->addChild(trimmed);
    showScene(scene);
    captureFrame();

    EXPECT_EQ(turned->getContentSize(), Size(20, 10));
    // Left and right probes at one height tell the turn's direction: turned back the wrong way,
    // the two colours would swap, and not turned back at all, they would lie one above the other.
    EXPECT_EQ(pixelAt(Vec2(300, 1000)), kRed);
    EXPECT_EQ(pixelAt(Vec2(500, 1000)), kGreen);
    EXPECT_EQ(trimmed->getContentSize(), Size(30, 30));
    EXPECT_EQ(pixelAt(Vec2(1400, 600)), kBlue);
    // These three points are inside the 600 x 600 content but outside the blue square, to its
    // left, above and below. The trimmed margin counts for size and anchor, yet nothing is drawn
    // there.
    EXPECT_EQ(pixelAt(Vec2(1000, 600)), kBlack);
    EXPECT_EQ(pixelAt(Vec2(1400, 800)), kBlack);
    EXPECT_EQ(pixelAt(Vec2(1400, 400)), kBlack);
}

TEST_F(SpriteSheetTest, AThousandSpritesOfOneSheetTakeOneDrawCall)
{
    Scene* scene = newScene();
    for (int i = 0; i < 1000; ++i) {
        Sprite* sprite = Sprite::createWithSpriteFrameName(i % 2 == 0 ? "turned.png" : "trimmed.png");
        // Integer division gives the row, so sprite 85 lands in column 5 of row 2, at (190, 160).
        // The last row is 24, at y 1920.
        sprite->setPosition(static_cast<float>(i % 40) * 38.0f, static_cast<float>(i / 40) * 80.0f);
        // Mixed z orders shuffle the two frames in the drawing order. They still merge, because
        // both come from one texture.
        scene->addChild(sprite, i % 7);
    }
    showScene(scene);
    EXPECT_EQ(Director::instance().getRenderer()->getDrawnBatches(), 1u);
    // Four vertices for each of the 1000 sprites, so none was left out to get the single batch.
    EXPECT_EQ(Director::instance().getRenderer()->getDrawnVertices(), 4000u);
}

TEST_F(SpriteSheetTest, AFrameAnimationShowsEachFrameInTurn)
{
    Sprite* sprite = Sprite::create();
    showScene(sceneWith(sprite));
    SpriteFrameCache& frames = SpriteFrameCache::instance();
    Animation* animation =
        Animation::create({frames.getSpriteFrameByName("turned.png"), frames.getSpriteFrameByName("trimmed.png")}, 0.05f);
    sprite->runAction(Animate::create(animation));
    // One step is enough to put the first frame on a sprite that had none.
    stepFrames(1);
    EXPECT_EQ(sprite->getSpriteFrame(), frames.getSpriteFrameByName("turned.png"));
    // With steps of a sixtieth of a second, four steps make about 0.067 s, past the 0.05 s of the
    // first frame and before the end at 0.1 s.
    stepFrames(3);
    EXPECT_EQ(sprite->getSpriteFrame(), frames.getSpriteFrameByName("trimmed.png"));
    // The content size follows the frame shown, so it changes while the animation runs.
    EXPECT_EQ(sprite->getContentSize(), Size(30, 30));
}

} // namespace
} // namespace engine
