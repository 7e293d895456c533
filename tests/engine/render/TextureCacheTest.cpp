/*
 * Checks that pictures enter the shared texture cache once and stay there, and that a texture too
 * large for the GL is refused at binding. The cache tests write real files to temporary folders,
 * ask for them by path or through the search paths, and compare pointers and sizes to tell a
 * cached answer from a new load. The cache is one instance that outlives each test, so the fixture
 * empties it afterwards. The upload test needs a GL and so has its own fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/host/AssetFiles.h"
#include "engine/render/TextureArchiveKey.h"
#include "engine/render/TextureCache.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/OffscreenGL.h"
#include "tests/support/Pictures.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

class TextureCacheTest : public velmora_test::PoolDrainingTest
{
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        folder = std::filesystem::temp_directory_path() / ("velmora-textures-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override
    {
        // Textures and remembered failures live in the shared instance, so without this the next
        // test would start with this one's entries.
        TextureCache::instance().removeAllTextures();
        std::filesystem::remove_all(folder);
        velmora_test::PoolDrainingTest::TearDown();
    }
    std::filesystem::path folder;
};

TEST_F(TextureCacheTest, LoadsAPictureOnceAndKeepsIt)
{
    const std::string path = (folder / "bg0.png").string();
    ASSERT_TRUE(Image(20, 10).savePng(path));
    Texture2D* first = TextureCache::instance().addImage(path);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getContentSize(), Size(20, 10));
    // Whatever only the pool still held is gone after this drain, so the two lookups below check
    // that the cache keeps the texture by itself.
    AutoreleasePool::instance().drain();
    EXPECT_EQ(TextureCache::instance().addImage(path), first);
    EXPECT_EQ(TextureCache::instance().getTextureForKey(path), first);
}

TEST_F(TextureCacheTest, AHitTouchesNoFileUntilTheSearchPathsChange)
{
    // Pictures are asked for at every use; a hit answers from memory, so a file gone since still hits.
    const velmora_test::TempFolder rootA;
    const velmora_test::TempFolder rootB;
    // The sizes tell the roots apart: 3x3 can only come from rootA, 5x5 only from rootB.
    ASSERT_TRUE(Image(3, 3).savePng(rootA.path() + "hit.png"));
    ASSERT_TRUE(Image(5, 5).savePng(rootB.path() + "hit.png"));
    const std::string absolute = rootA.path() + "hit.png";
    Texture2D* fromA = nullptr;
    {
        const velmora_test::ScopedAssetsRoot root(rootA.path());
        fromA = TextureCache::instance().addImage("hit.png");
        ASSERT_NE(fromA, nullptr);
        // Both spellings are asked for while the file still exists, and must lead to one texture
        // rather than two copies.
        ASSERT_EQ(TextureCache::instance().addImage(absolute), fromA);
        std::filesystem::remove(absolute);
        EXPECT_EQ(TextureCache::instance().addImage("hit.png"), fromA);
        EXPECT_EQ(TextureCache::instance().addImage(absolute), fromA);
        EXPECT_EQ(TextureCache::instance().getTextureForKey("hit.png"), fromA);
    }
    // Another assets root: the name is looked up again and finds the other picture.
    const velmora_test::ScopedAssetsRoot root(rootB.path());
    Texture2D* fromB = TextureCache::instance().addImage("hit.png");
    ASSERT_NE(fromB, nullptr);
    EXPECT_EQ(fromB->getContentSize(), Size(5, 5));
}

TEST_F(TextureCacheTest, FindsAJpegBackgroundThroughTheSearchPaths)
{
    // A name the game's own assets never use, so the built assets root cannot answer first.
    std::filesystem::create_directories(folder / "ui" / "map");
    const std::vector<std::uint8_t> jpeg = velmora_test::encodeJpeg(24, 32, 10, 200, 30);
    // The temporary stream closes at the end of the statement, so the whole file is written before
    // the cache looks for it.
    std::ofstream(folder / "ui" / "map" / "fixture-bg.jpg", std::ios::binary)
        .write(reinterpret_cast<const char*>(jpeg.data()), static_cast<std::streamsize>(jpeg.size()));
    AssetFiles::instance().addSearchPath(folder.string());
    Texture2D* background = TextureCache::instance().addImage("ui/map/fixture-bg.jpg");
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getContentSize(), Size(24, 32));
    // Samples the centre of the 24x32 picture. Index 1 is the green channel, encoded as 200; JPEG
    // is lossy, so 196 to 204 passes.
    EXPECT_NEAR(background->getImage().pixelAt(12, 16)[1], 200, 4);
}

TEST_F(TextureCacheTest, MissingOrBrokenPicturesGiveNull)
{
    std::filesystem::path broken = folder / "broken.jpg";
    std::ofstream(broken) << "not a jpeg";
    EXPECT_EQ(TextureCache::instance().addImage((folder / "missing.png").string()), nullptr);
    EXPECT_EQ(TextureCache::instance().addImage(broken.string()), nullptr);
    EXPECT_EQ(TextureCache::instance().addImage(""), nullptr);
    // A failed load must not count as a texture, even though the cache remembers the failure.
    EXPECT_EQ(TextureCache::instance().size(), 0u);
}

TEST_F(TextureCacheTest, APictureThatCannotBeReadIsDecodedOnlyOnce)
{
    // One broken picture was decoded again at each of its 22 uses in a run.
    const std::filesystem::path broken = folder / "coin.png";
    // Begins with the real PNG signature, so a look at the first eight bytes alone would not
    // reject the file.
    std::ofstream(broken) << "\x89PNG\r\n\x1a\n but the rest is not";
    velmora_test::ConsoleCapture capture;
    for (int use = 0; use < 3; ++use) {
        EXPECT_EQ(TextureCache::instance().addImage(broken.string()), nullptr);
    }
    const std::vector<std::string> lines = capture.lines();
    // Log lines naming the file stand in for decode attempts: three uses may leave only one line
    // between them.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.find("coin.png") != std::string::npos; }),
              1);

    // Loaded again once the cache is emptied (a mended file).
    TextureCache::instance().removeAllTextures();
    ASSERT_TRUE(Image(2, 2).savePng(broken.string()));
    EXPECT_NE(TextureCache::instance().addImage(broken.string()), nullptr);
}

TEST_F(TextureCacheTest, TheArchiveKeyComesFromTheBuildSetting)
{
    TextureCache::instance().setArchiveKey(kTextureArchiveKey);
    EXPECT_EQ(TextureCache::instance().getArchiveKey(), kTextureArchiveKey);
    EXPECT_NE(kTextureArchiveKey, (std::array<std::uint32_t, 4>{}));
}

TEST_F(TextureCacheTest, RawPixelsMakeATextureOfThatSize)
{
    // 4 wide, 3 high and 4 bytes per pixel: 48 bytes.
    std::vector<std::uint8_t> pixels(4 * 3 * 4, 200);
    Texture2D* texture = Texture2D::createWithData(pixels.data(), 4, 3);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getContentSize(), Size(4, 3));
    EXPECT_EQ(Texture2D::createWithData(nullptr, 4, 3), nullptr);
    EXPECT_EQ(Texture2D::createWithData(pixels.data(), 0, 3), nullptr);
}

class TextureUploadTest : public velmora_test::OffscreenGLTest
{
};

TEST_F(TextureUploadTest, ATextureLargerThanTheGlLimitIsRefusedWithOneLogLine)
{
    const int limit = gl::maxTextureSize();
    ASSERT_GT(limit, 0);
    // One pixel over the limit still makes a texture object; the refusal comes only when it is
    // bound.
    RefPtr<Texture2D> wide = Texture2D::createWithImage(Image(limit + 1, 1));
    ASSERT_NE(wide, nullptr);
    velmora_test::ConsoleCapture capture;
    EXPECT_FALSE(wide->bind());
    // The second bind must fail as well but stay silent, or a texture drawn every frame would fill
    // the log.
    EXPECT_FALSE(wide->bind());
    EXPECT_EQ(wide->getName(), 0u);
    EXPECT_EQ(capture.lines().size(), 1u);
    EXPECT_TRUE(capture.contains("larger than this GL's limit of " + std::to_string(limit)));

    // A picture that fits, put in its place, is drawn.
    wide->updateImage(Image(limit, 1));
    // A width of exactly the limit is still allowed, and the earlier refusal must not stick to the
    // texture once its picture changes.
    EXPECT_TRUE(wide->bind());
    EXPECT_NE(wide->getName(), 0u);
}

} // namespace
} // namespace engine
