/*
 * Queues quads and custom commands on a Renderer, draws them into an offscreen GL view and checks
 * the pixels read back along with the batch counters. Positions are design units on a 1536 x 2048
 * surface with y pointing up. The first tests cover ordering by z and the merging of quads into
 * draw calls. The later ones follow textures through loading, prefetching, uploading in parts,
 * resting and the change to another context, using small files in a temporary folder. Those tests
 * share the one TextureCache, so they empty it when they finish.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>

#include "tests/support/ConsoleCapture.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/MatrixStack.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shaders.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "tests/support/OffscreenGL.h"
#include "tests/support/Pictures.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WaitUntil.h"

namespace engine {
namespace {

void solidQuad(const Rect& r, Color4B color, Vertex (&quad)[4])
{
    // Corners run bottom left, bottom right, top left, top right. v is 1 at the bottom and 0 at
    // the top, so the first row of a picture lands at the upper edge: corner 2 is (min x, max y)
    // with u 0 and v 0.
    const float xs[4] = {r.getMinX(), r.getMaxX(), r.getMinX(), r.getMaxX()};
    const float ys[4] = {r.getMinY(), r.getMinY(), r.getMaxY(), r.getMaxY()};
    for (int i = 0; i < 4; ++i) {
        quad[i].x = xs[i];
        quad[i].y = ys[i];
        quad[i].color = color;
        quad[i].u = (i % 2 == 0) ? 0.0f : 1.0f;
        quad[i].v = (i < 2) ? 1.0f : 0.0f;
    }
}

/// A 1 x 2 picture saved in `folder`, red above blue; its full path.
std::string savedMarksIn(const velmora_test::TempFolder& folder, const std::string& name)
{
    Image marks(1, 2);
    // Eight bytes make two RGBA pixels. The temporary array lives until the end of the statement,
    // so the pointer stays valid during the copy.
    std::copy_n(std::array<std::uint8_t, 8>{255, 0, 0, 255, 0, 0, 255, 255}.data(), 8, marks.pixels().data());
    EXPECT_TRUE(marks.savePng(folder.path() + name));
    return folder.path() + name;
}

class RendererTest : public velmora_test::OffscreenGLTest
{
protected:
    // Queues a quad without drawing it. With the default white texture the vertex colour comes out
    // unchanged; with white as the colour, the texture's own pixels do.
    void addSolid(float z, const Rect& r, Color4B color, Texture2D* texture = Renderer::whiteTexture())
    {
        Vertex quad[4];
        solidQuad(r, color, quad);
        renderer.addQuad(z, texture, textured(), BlendFunc::alphaNonPremultiplied(), quad);
    }
    static GLProgram* textured() { return GLProgramCache::instance().getGLProgram(ShaderId::PositionTextureColor); }
    void drawFrame()
    {
        // The counters are reset just before rendering, so they describe this frame alone. The
        // capture comes last because pixelAt reads the captured frame. Rendering also empties the
        // queue, which lets a test queue and count a second frame.
        view().beginFrame();
        renderer.resetStatistics();
        renderer.render();
        captureFrame();
    }

    Renderer renderer;
    const Color4B red{255, 0, 0, 255};
    const Color4B blue{0, 0, 255, 255};
};

TEST_F(RendererTest, HigherGlobalZDrawsOnTopWhateverTheQueueOrder)
{
    // Red is queued first but has the higher z. The quads overlap from 400 to 800 on both axes, so
    // (600, 600) shows which one won, (1000, 1000) is blue alone and the last point is background.
    addSolid(1.0f, Rect(0, 0, 800, 800), red);
    addSolid(0.0f, Rect(400, 400, 800, 800), blue);
    drawFrame();
    EXPECT_EQ(pixelAt(Vec2(600, 600)), red);
    EXPECT_EQ(pixelAt(Vec2(1000, 1000)), blue);
    EXPECT_EQ(pixelAt(Vec2(1400, 1900)), Color4B(0, 0, 0, 255));
}

TEST_F(RendererTest, EqualZKeepsTheQueueOrder)
{
    addSolid(0.0f, Rect(0, 0, 800, 800), red);
    // The same overlap with equal z: the later quad must cover the earlier one, so the sort has to
    // be stable.
    addSolid(0.0f, Rect(400, 400, 800, 800), blue);
    drawFrame();
    EXPECT_EQ(pixelAt(Vec2(600, 600)), blue);
}

TEST_F(RendererTest, MergesRunsOfTheSameTextureProgramAndBlend)
{
    RefPtr<Texture2D> other(Texture2D::createWithData(std::vector<std::uint8_t>(4, 255).data(), 1, 1));
    for (int i = 0; i < 500; ++i) {
        addSolid(0.0f, Rect(static_cast<float>(i), 0, 2, 2), red);
    }
    drawFrame();
    EXPECT_EQ(renderer.getDrawnBatches(), 1u);
    // 500 quads of four vertices each.
    EXPECT_EQ(renderer.getDrawnVertices(), 2000u);

    // Alternating textures share a draw call, each sampled from a unit of its own.
    for (int i = 0; i < 6; ++i) {
        addSolid(0.0f, Rect(0, 0, 2, 2), red, i % 2 == 0 ? Renderer::whiteTexture() : other.get());
    }
    drawFrame();
    EXPECT_EQ(renderer.getDrawnBatches(), 1u);
}

TEST_F(RendererTest, TexturesBeyondTheBatchUnitsStartANewDrawCallAndEachKeepsItsPixels)
{
    // Nine one-pixel textures of different colours, one quad each side by side.
    std::vector<RefPtr<Texture2D>> textures;
    for (int i = 0; i < 9; ++i) {
        // Quad 8, for instance, is (160, 95, 100). No two textures share a colour, so a quad drawn
        // with a neighbour's texture unit fails the check below.
        const std::uint8_t pixel[4] = {static_cast<std::uint8_t>(20 * i), static_cast<std::uint8_t>(255 - 20 * i), 100, 255};
        textures.emplace_back(Texture2D::createWithData(pixel, 1, 1));
    }
    for (int i = 0; i < 9; ++i) {
        addSolid(0.0f, Rect(static_cast<float>(150 * i), 0, 150, 150), Color4B::white(), textures[static_cast<std::size_t>(i)].get());
    }
    drawFrame();
    // Nine textures don't fit one draw call but do fit two, so a batch takes between five and
    // eight of them.
    EXPECT_EQ(renderer.getDrawnBatches(), 2u);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(pixelAt(Vec2(150.0f * i + 75.0f, 75.0f)),
                  Color4B(static_cast<std::uint8_t>(20 * i), static_cast<std::uint8_t>(255 - 20 * i), 100, 255))
            << "quad " << i;
    }

    // Another program draws per texture as before.
    RefPtr<GLProgram> plain(GLProgram::createWithSources(shaders::kPositionTextureColorVert, shaders::kPositionTextureColorFrag));
    // Textures alternate 0, 1, 0, 1 and this program doesn't mix them in a batch, so each change
    // starts a draw call.
    for (int i = 0; i < 4; ++i) {
        Vertex quad[4];
        solidQuad(Rect(0, 0, 2, 2), red, quad);
        renderer.addQuad(0.0f, textures[static_cast<std::size_t>(i % 2)].get(), plain.get(), BlendFunc::alphaNonPremultiplied(), quad);
    }
    drawFrame();
    EXPECT_EQ(renderer.getDrawnBatches(), 4u);
}

TEST_F(RendererTest, AQueueSortedByZStillDrawsEachQuadWithItsOwnTextureAndShape)
{
    // Queued back to front with a custom command among them: sorting moves every command, and each
    // quad must keep its own corners and the unit of its own texture.
    std::vector<RefPtr<Texture2D>> textures;
    for (int i = 0; i < 10; ++i) {
        const std::uint8_t pixel[4] = {static_cast<std::uint8_t>(25 * i), 90, static_cast<std::uint8_t>(250 - 25 * i), 255};
        textures.emplace_back(Texture2D::createWithData(pixel, 1, 1));
    }
    int customRuns = 0;
    for (int i = 9; i >= 0; --i) {
        // Size and position both follow from i. Quad 9 is 140 wide and 190 tall and starts at x
        // 1350; quad 0 is 50 by 100 at x 0.
        const float width = 100.0f + 10.0f * static_cast<float>(i);
        addSolid(static_cast<float>(i), Rect(150.0f * static_cast<float>(i), 0, width - 50.0f, width), Color4B::white(),
                 textures[static_cast<std::size_t>(i)].get());
        if (i == 5) {
            // z 4.5 puts the command between quads 4 and 5 once sorted, although it's queued after
            // quad 5. It doesn't report a draw call, so it isn't in the batch count.
            renderer.addCustomCommand(4.5f, [&customRuns] { ++customRuns; });
        }
    }
    drawFrame();
    EXPECT_EQ(customRuns, 1);
    // Five quads before the custom command, five after: one draw call each side.
    EXPECT_EQ(renderer.getDrawnBatches(), 2u);
    for (int i = 0; i < 10; ++i) {
        const float width = 100.0f + 10.0f * static_cast<float>(i);
        const Color4B expected(static_cast<std::uint8_t>(25 * i), 90, static_cast<std::uint8_t>(250 - 25 * i), 255);
        // Read 10 units below the quad's own top edge, then 10 above it. Quad 3 is 130 tall, so y
        // 120 must have its colour and y 140 the background.
        EXPECT_EQ(pixelAt(Vec2(150.0f * static_cast<float>(i) + 20.0f, width - 10.0f)), expected) << "quad " << i;
        EXPECT_EQ(pixelAt(Vec2(150.0f * static_cast<float>(i) + 20.0f, width + 10.0f)), Color4B(0, 0, 0, 255))
            << "above quad " << i;
    }
}

TEST_F(RendererTest, BatchesLargerThanSixteenBitIndicesAreSplit)
{
    // 20,000 quads have 80,000 vertices, while a 16-bit index reaches 65,536 of them, or 16,384
    // quads. One batch is too few and two are enough.
    for (int i = 0; i < 20000; ++i) {
        addSolid(0.0f, Rect(0, 0, 4, 4), red);
    }
    drawFrame();
    EXPECT_EQ(renderer.getDrawnBatches(), 2u);
    EXPECT_EQ(pixelAt(Vec2(2, 2)), red);
}

TEST_F(RendererTest, CustomCommandRunsAtItsZAndSplitsTheBatch)
{
    addSolid(0.0f, Rect(0, 0, 1536, 2048), red);
    addSolid(2.0f, Rect(1000, 1000, 400, 400), red);
    renderer.addCustomCommand(1.0f, [this] {
        GLProgram* program = GLProgramCache::instance().getGLProgram(ShaderId::PositionUColor);
        // The program must be current before its uniforms are set, because glUniform calls act on
        // the program in use. ASSERT leaves only this lambda, not the test.
        ASSERT_TRUE(program->use());
        // The matrix has to be on the stack while setUniformsForBuiltins reads it, and is popped
        // at once so that later commands don't inherit it. It moves the square from 0..600 to
        // 600..1200 on both axes.
        MatrixStack::instance().pushModelView(Mat4::translation(600, 600));
        program->setUniformsForBuiltins();
        MatrixStack::instance().popModelView();
        glUniform4f(glGetUniformLocation(program->getProgram(), "u_color"), 0, 1, 0, 1);
        const GLfloat square[] = {0, 0, 600, 0, 0, 600, 600, 600};
        // The square comes from client memory, which needs the default vertex array. Leaving
        // another one bound would also let the attribute calls below change its setup.
        gl::unbindVertexArray();
        gl::enableVertexAttributes(kVertexAttribFlagPosition);
        glVertexAttribPointer(GLProgram::kVertexAttribPosition, 2, GL_FLOAT, GL_FALSE, 0, square);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        // The renderer can't see draw calls made directly through GL, so the command reports its
        // own. The total of 3 is the quad below, this square and the quad above.
        renderer.addDrawnBatches(1);
    });
    drawFrame();
    EXPECT_EQ(pixelAt(Vec2(300, 300)), red);
    EXPECT_EQ(pixelAt(Vec2(800, 800)), Color4B(0, 255, 0, 255)) << "the custom drawing at its model-view";
    EXPECT_EQ(pixelAt(Vec2(1100, 1100)), red) << "z 2 lies above the custom drawing at z 1";
    EXPECT_EQ(renderer.getDrawnBatches(), 3u);
}

TEST_F(RendererTest, APictureTextureIsSampledTopRowFirst)
{
    // Only red or blue and alpha are written, so the exact colour checks rely on a new Image
    // starting with zeros.
    Image picture(1, 2);
    picture.pixelAt(0, 0)[0] = 255;   // top: red
    picture.pixelAt(0, 0)[3] = 255;
    picture.pixelAt(0, 1)[2] = 255;   // bottom: blue
    picture.pixelAt(0, 1)[3] = 255;
    RefPtr<Texture2D> texture(Texture2D::createWithImage(picture));
    addSolid(0.0f, Rect(0, 0, 1536, 2048), Color4B::white(), texture.get());
    drawFrame();
    EXPECT_EQ(pixelAt(Vec2(768, 1900)), red);
    EXPECT_EQ(pixelAt(Vec2(768, 100)), blue);
}

TEST_F(RendererTest, APictureFromAFileLeavesMemoryOnceUploadedAndIsReadAgainForANewContext)
{
    const velmora_test::TempFolder folder;
    const std::string file = folder.path() + "marks.png";
    Image marks(1, 2);
    std::copy_n(std::array<std::uint8_t, 8>{255, 0, 0, 255, 0, 0, 255, 255}.data(), 8, marks.pixels().data());
    ASSERT_TRUE(marks.savePng(file));
    RefPtr<Texture2D> fromFile(TextureCache::instance().addImage(file));
    ASSERT_NE(fromFile, nullptr);
    RefPtr<Texture2D> inMemory(Texture2D::createWithImage(marks));
    // Draws both pictures side by side in the current context and reads the frame back.
    const auto drawBoth = [&](OffscreenGLView& target, Renderer& drawer) {
        // One draw shows both kinds of texture: the one read from a file in the left half and the
        // one made in memory in the right.
        for (Texture2D* texture : {fromFile.get(), inMemory.get()}) {
            Vertex quad[4];
            solidQuad(Rect(texture == fromFile.get() ? 0.0f : 768.0f, 0, 768, 2048), Color4B::white(), quad);
            drawer.addQuad(0.0f, texture, textured(), BlendFunc::alphaNonPremultiplied(), quad);
        }
        target.beginFrame();
        drawer.render();
        const Image frame = target.captureFrame();
        // These are pixels of the captured frame, not design units, and its rows count from the
        // top: row 64 lies in the upper, red part and row 448 in the lower, blue one.
        for (int x : {96, 288}) {
            EXPECT_EQ(velmora_test::pixelOf(frame, x, 64), red) << "x " << x;
            EXPECT_EQ(velmora_test::pixelOf(frame, x, 448), blue) << "x " << x;
        }
    };
    drawBoth(view(), renderer);
    EXPECT_FALSE(fromFile->hasPixelsInMemory()) << "GL has them; the file has them again";
    EXPECT_TRUE(inMemory->hasPixelsInMemory()) << "a picture made in memory has no other copy";

    {
        // A context made later (the first one lost) gets the same pixels, read from the file anew.
        RefPtr<OffscreenGLView> later(OffscreenGLView::create("Velmora", velmora_test::kFrameWidth,
                                                              velmora_test::kFrameHeight));
        ASSERT_NE(later, nullptr);
        // GL calls go to the current context, so the switch has to come before anything is drawn
        // or uploaded for this view. The same design size then keeps the quads in the same place.
        later->makeCurrent();
        later->setDesignResolutionSize(1536, 2048, ResolutionPolicy::NoBorder);
        Renderer laterRenderer;
        drawBoth(*later, laterRenderer);
        EXPECT_FALSE(fromFile->hasPixelsInMemory());

        // The file gone by the time another context needs it: one log line, and nothing drawn.
        std::filesystem::remove(file);
        RefPtr<OffscreenGLView> last(OffscreenGLView::create("Velmora", 8, 8));
        ASSERT_NE(last, nullptr);
        last->makeCurrent();
        velmora_test::ConsoleCapture console;
        // Asked twice on purpose: both binds fail, but the second must not log again, or a texture
        // drawn every frame would flood the console.
        EXPECT_FALSE(fromFile->bind());
        EXPECT_FALSE(fromFile->bind());
        EXPECT_EQ(console.lines().size(), 1u);
    }
    // Back to the fixture's own context before the textures are released, since deleting GL
    // objects acts on whichever context is current.
    view().makeCurrent();
    TextureCache::instance().removeAllTextures();
}

TEST_F(RendererTest, APrefetchedPictureIsThereAtOnceAndUploadedOnceItsPixelsArrive)
{
    const velmora_test::TempFolder folder;
    const auto savedMarks = [&folder](const std::string& name) { return savedMarksIn(folder, name); };
    TextureCache& cache = TextureCache::instance();

    // Drawn at once: the draw waits for the pixels.
    const std::string drawn = savedMarks("drawn.png");
    cache.prefetchImage(drawn);
    // The full path is the key. The texture exists as soon as prefetchImage returns, whether or
    // not its pixels have been decoded.
    Texture2D* texture = cache.getTextureForKey(drawn);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getContentSize(), Size(1, 2)) << "from the file's header";
    // Asking for a prefetched file hands back the same texture instead of loading a second one.
    EXPECT_EQ(cache.addImage(drawn), texture);
    addSolid(0.0f, Rect(0, 0, 1536, 2048), Color4B::white(), texture);
    drawFrame();
    EXPECT_EQ(pixelAt(Vec2(768, 1900)), red);
    EXPECT_EQ(pixelAt(Vec2(768, 100)), blue);
    EXPECT_FALSE(texture->isDecoding());
    EXPECT_FALSE(texture->hasPixelsInMemory());

    // Not drawn: uploaded by the frame's upload step once the pixels are in.
    const std::string waiting = savedMarks("waiting.png");
    cache.prefetchImage(waiting);
    Texture2D* later = cache.getTextureForKey(waiting);
    ASSERT_NE(later, nullptr);
    // The pixels arrive from another thread, so the test polls until they're in. The upload itself
    // happens here, on the thread that owns the GL context.
    ASSERT_TRUE(velmora_test::waitUntil([&] { return later->isReadyToUpload(); }));
    while (cache.waitingUploads() > 0) {
        cache.uploadArrivedPictures();
    }
    EXPECT_FALSE(later->isDecoding());
    EXPECT_FALSE(later->hasPixelsInMemory());
    EXPECT_NE(later->getName(), 0u);
    EXPECT_GT(engine::Director::instance().getFramesToHeapRelease(), 0)
        << "the decoded pixels the uploads freed go back to the system soon after";

    // A JPEG comes ahead as well; a file that is no picture is left to addImage, which reports it.
    const std::vector<std::uint8_t> jpeg = velmora_test::encodeJpeg(4, 4, 0, 200, 0);
    // The temporary stream closes at the end of the statement, so the file is complete before
    // prefetchImage looks at it. The text file below is written the same way.
    std::ofstream(folder.path() + "photo.jpg", std::ios::binary)
        .write(reinterpret_cast<const char*>(jpeg.data()), static_cast<std::streamsize>(jpeg.size()));
    cache.prefetchImage(folder.path() + "photo.jpg");
    Texture2D* photo = cache.getTextureForKey(folder.path() + "photo.jpg");
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->getContentSize(), Size(4, 4));
    std::ofstream(folder.path() + "notes.png") << "no picture";
    cache.prefetchImage(folder.path() + "notes.png");
    // No placeholder is left under the key, so the addImage call that follows still gets to try
    // the file and report it.
    EXPECT_EQ(cache.getTextureForKey(folder.path() + "notes.png"), nullptr);
    // Made after the prefetch, so the one line counted belongs to addImage.
    velmora_test::ConsoleCapture console;
    EXPECT_EQ(cache.addImage(folder.path() + "notes.png"), nullptr);
    EXPECT_EQ(console.lines().size(), 1u);
    cache.removeAllTextures();
}

TEST_F(RendererTest, APictureAtRestLeavesMemoryAndComesBackWithItsPixelsWhenDrawnOrWoken)
{
    const velmora_test::TempFolder folder;
    const auto savedMarks = [&folder](const std::string& name) { return savedMarksIn(folder, name); };
    TextureCache& cache = TextureCache::instance();
    // Filling the whole surface and checking both halves proves that the right pixels came back,
    // not merely that the texture counts as loaded.
    const auto drawsTheMarks = [&](Texture2D* texture) {
        addSolid(0.0f, Rect(0, 0, 1536, 2048), Color4B::white(), texture);
        drawFrame();
        EXPECT_EQ(pixelAt(Vec2(768, 1900)), red);
        EXPECT_EQ(pixelAt(Vec2(768, 100)), blue);
    };

    // Drawn, then at rest: no GL copy and no pixels; the next draw reads the file again.
    const std::string drawn = savedMarks("drawn.png");
    Texture2D* texture = cache.addImage(drawn);
    ASSERT_NE(texture, nullptr);
    drawsTheMarks(texture);
    cache.restImage(drawn);
    EXPECT_TRUE(texture->isResting());
    EXPECT_EQ(cache.addImage(drawn), texture) << "the same texture: what holds it keeps working";
    EXPECT_EQ(texture->getContentSize(), Size(1, 2));
    // No explicit wake is needed: drawing binds the texture, which loads it from the file.
    // Afterwards it's neither resting nor holding pixels in memory.
    drawsTheMarks(texture);
    EXPECT_FALSE(texture->isResting());
    EXPECT_FALSE(texture->hasPixelsInMemory());

    // Woken ahead: decoded off the main thread and uploaded by the frame's upload step.
    cache.restImage(drawn);
    // On a resting texture a prefetch starts decoding again, and the texture object stays the
    // same.
    cache.prefetchImage(drawn);
    EXPECT_TRUE(texture->isDecoding());
    ASSERT_TRUE(velmora_test::waitUntil([&] { return texture->isReadyToUpload(); }));
    // A loop because one step needn't send everything that's waiting.
    while (cache.waitingUploads() > 0) {
        cache.uploadArrivedPictures();
    }
    EXPECT_FALSE(texture->isDecoding());
    EXPECT_FALSE(texture->isResting());
    drawsTheMarks(texture);

    // Put at rest while its pixels are on their way: they are dropped, and nothing waits for them.
    cache.restImage(drawn);
    cache.prefetchImage(drawn);
    cache.restImage(drawn);
    EXPECT_TRUE(texture->isResting());
    // Without dropping the job, the upload list would keep an entry for a texture that no longer
    // wants its pixels.
    EXPECT_EQ(cache.waitingUploads(), 0u);

    // Not loaded yet: made at rest from the file's header, and a sheet's addImage takes it undecoded.
    const std::string ahead = savedMarks("ahead.png");
    cache.restImage(ahead);
    Texture2D* resting = cache.getTextureForKey(ahead);
    ASSERT_NE(resting, nullptr);
    EXPECT_TRUE(resting->isResting());
    EXPECT_EQ(resting->getContentSize(), Size(1, 2));
    // addImage alone doesn't wake a resting texture. It stays without pixels until the draw below
    // needs them.
    EXPECT_EQ(cache.addImage(ahead), resting);
    EXPECT_TRUE(resting->isResting());
    drawsTheMarks(resting);

    // A picture made in memory has no file to come back from: it stays.
    RefPtr<Texture2D> inMemory(Texture2D::createWithImage(Image(1, 2)));
    // rest() has no effect here, because giving up the pixels would lose the only copy.
    inMemory->rest();
    EXPECT_FALSE(inMemory->isResting());
    EXPECT_TRUE(inMemory->hasPixelsInMemory());

    // The file gone while at rest: the draw logs once and draws nothing.
    cache.restImage(drawn);
    // The order matters: at rest the texture has neither a GL copy nor pixels, so the file was its
    // last source.
    std::filesystem::remove(drawn);
    velmora_test::ConsoleCapture console;
    EXPECT_FALSE(texture->bind());
    EXPECT_FALSE(texture->bind());
    EXPECT_EQ(console.lines().size(), 1u);
    cache.removeAllTextures();
}

TEST_F(RendererTest, ALargePrefetchedPictureGoesUpOverSeveralFramesAndIsWholeWhenDrawnMidway)
{
    const velmora_test::TempFolder folder;
    // 4 MiB of pixels, more than a frame sends: red rows over blue rows.
    const auto savedHalves = [&folder](const std::string& name) {
        Image halves(1024, 1024);
        for (int y = 0; y < 1024; ++y) {
            for (int x = 0; x < 1024; ++x) {
                const std::array<std::uint8_t, 4> colour =
                    y < 512 ? std::array<std::uint8_t, 4>{255, 0, 0, 255} : std::array<std::uint8_t, 4>{0, 0, 255, 255};
                std::copy_n(colour.data(), 4, halves.pixelAt(x, y));
            }
        }
        EXPECT_TRUE(halves.savePng(folder.path() + name));
        return folder.path() + name;
    };
    TextureCache& cache = TextureCache::instance();
    // Starts the prefetch and returns once the pixels are decoded but not yet uploaded, which is
    // the state both halves of this test begin from.
    const auto arrived = [&cache](const std::string& file) {
        cache.prefetchImage(file);
        Texture2D* texture = cache.getTextureForKey(file);
        EXPECT_NE(texture, nullptr);
        // EXPECT_NE doesn't stop on a null texture, so the pointer is tested again before it's
        // used. The caller then ends the test with ASSERT_NE.
        EXPECT_TRUE(texture != nullptr && velmora_test::waitUntil([&] { return texture->isReadyToUpload(); }));
        return texture;
    };
    const auto expectDrawnWhole = [this](Texture2D* texture) {
        addSolid(0.0f, Rect(0, 0, 1536, 2048), Color4B::white(), texture);
        drawFrame();
        // Three columns in both the upper and the lower half, so a part that was never sent shows
        // as a wrong colour.
        for (float x : {100.0f, 768.0f, 1400.0f}) {
            EXPECT_EQ(pixelAt(Vec2(x, 1900)), red) << "x " << x;
            EXPECT_EQ(pixelAt(Vec2(x, 100)), blue) << "x " << x;
        }
        EXPECT_FALSE(texture->isPartlyUploaded());
        EXPECT_FALSE(texture->hasPixelsInMemory());
    };

    // Drawn after its first part went up: the draw sends the rest.
    Texture2D* drawnMidway = arrived(savedHalves("midway.png"));
    ASSERT_NE(drawnMidway, nullptr);
    // One step sends only part of the 4 MiB, so the texture stays on the waiting list.
    cache.uploadArrivedPictures();
    EXPECT_TRUE(drawnMidway->isPartlyUploaded());
    EXPECT_EQ(cache.waitingUploads(), 1u);
    expectDrawnWhole(drawnMidway);
    // The draw has already sent the rest, so this step only has to take the finished texture off
    // the list.
    cache.uploadArrivedPictures();
    EXPECT_EQ(cache.waitingUploads(), 0u);

    // Not drawn: the frames' upload steps send it all, in more than one frame.
    Texture2D* inFrames = arrived(savedHalves("frames.png"));
    ASSERT_NE(inFrames, nullptr);
    int frames = 0;
    // Each pass stands for one frame. The cap of 100 ends the loop if the list never empties, and
    // the check below then fails instead of the test hanging.
    for (; frames < 100 && cache.waitingUploads() > 0; ++frames) {
        cache.uploadArrivedPictures();
    }
    EXPECT_GT(frames, 1);
    EXPECT_EQ(cache.waitingUploads(), 0u);
    expectDrawnWhole(inFrames);
    cache.removeAllTextures();
}

TEST_F(RendererTest, AProgramThatDoesNotCompileDrawsNothingAndDoesNotStopTheFrame)
{
    // The fragment source uses an undeclared name, so it can't compile. The quad at z 1 is drawn
    // afterwards and shows that the frame carries on past the bad program.
    RefPtr<GLProgram> broken(GLProgram::createWithSources(shaders::kPositionTextureColorVert, "void main() { gl_FragColor = missing; }"));
    Vertex quad[4];
    solidQuad(Rect(0, 0, 800, 800), red, quad);
    renderer.addQuad(0.0f, Renderer::whiteTexture(), broken.get(), BlendFunc::alphaNonPremultiplied(), quad);
    addSolid(1.0f, Rect(1000, 1000, 200, 200), blue);
    drawFrame();
    EXPECT_EQ(pixelAt(Vec2(400, 400)), Color4B(0, 0, 0, 255));
    EXPECT_EQ(pixelAt(Vec2(1100, 1100)), blue);
    EXPECT_EQ(broken->getProgram(), 0u);
}

TEST_F(RendererTest, UniformsSetByNameSurviveUntilTheProgramIsUsed)
{
    // Keeps the declarations of the stock fragment shader and replaces everything from "void main"
    // to the end. The position is found in a second copy of the same text, so it fits the first.
    const std::string tinted = std::string(shaders::kPositionTextureColorFrag)
                                   .replace(std::string(shaders::kPositionTextureColorFrag).find("void main"),
                                            std::string::npos,
                                            "uniform vec3 u_tint;\nvoid main() { gl_FragColor = vec4(u_tint, 1.0); }\n");
    RefPtr<GLProgram> program(GLProgram::createWithSources(shaders::kPositionTextureColorVert, tinted));
    // The program hasn't been used yet, and GL sets uniforms on the program in use, so the value
    // must be kept until then. The quad is red and the shader ignores it: green can only come from
    // this call.
    program->setUniform3f("u_tint", 0, 1, 0);
    Vertex quad[4];
    solidQuad(Rect(0, 0, 1536, 2048), red, quad);
    renderer.addQuad(0.0f, Renderer::whiteTexture(), program.get(), BlendFunc::alphaNonPremultiplied(), quad);
    drawFrame();
    EXPECT_EQ(pixelAt(Vec2(768, 1024)), Color4B(0, 255, 0, 255));
}

TEST_F(RendererTest, NestedQueueDrawsOnItsOwnAndLeavesTheOuterOneAlone)
{
    addSolid(0.0f, Rect(0, 0, 100, 100), red);
    renderer.pushQueue();
    // The count describes the innermost queue, so it's 0 although the outer queue holds the red
    // quad.
    EXPECT_EQ(renderer.queuedCommandCount(), 0u);
    addSolid(0.0f, Rect(0, 0, 100, 100), blue);
    // Empties only the nested queue. If it reached the outer one, the count after popQueue would
    // be 0 instead of 1.
    renderer.clear();
    renderer.popQueue();
    EXPECT_EQ(renderer.queuedCommandCount(), 1u);
}

} // namespace
} // namespace engine
