#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/host/FileUtils.h"
#include "engine/render/TextureArchiveKey.h"
#include "engine/render/TextureCache.h"
#include "tests/support/OffscreenGL.h"
#include "tests/support/Pictures.h"

namespace engine {
namespace {

class TextureCacheTest : public testing::PoolDrainingTest
{
protected:
    void SetUp() override
    {
        folder = std::filesystem::temp_directory_path() / ("velmora-textures-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override
    {
        TextureCache::instance().removeAllTextures();
        std::filesystem::remove_all(folder);
        testing::PoolDrainingTest::TearDown();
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
    AutoreleasePool::instance().drain();
    EXPECT_EQ(TextureCache::instance().addImage(path), first);
    EXPECT_EQ(TextureCache::instance().getTextureForKey(path), first);
}

TEST_F(TextureCacheTest, FindsAJpegBackgroundThroughTheSearchPaths)
{
    // A name the game's own assets never use, so the built assets root cannot answer first.
    std::filesystem::create_directories(folder / "ui" / "map");
    const std::vector<std::uint8_t> jpeg = testing::encodeJpeg(24, 32, 10, 200, 30);
    std::ofstream(folder / "ui" / "map" / "fixture-bg.jpg", std::ios::binary)
        .write(reinterpret_cast<const char*>(jpeg.data()), static_cast<std::streamsize>(jpeg.size()));
    FileUtils::instance().addSearchPath(folder.string());
    Texture2D* background = TextureCache::instance().addImage("ui/map/fixture-bg.jpg");
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getContentSize(), Size(24, 32));
    EXPECT_NEAR(background->getImage().pixelAt(12, 16)[1], 200, 4);
}

TEST_F(TextureCacheTest, MissingOrBrokenPicturesGiveNull)
{
    std::filesystem::path broken = folder / "broken.jpg";
    std::ofstream(broken) << "not a jpeg";
    EXPECT_EQ(TextureCache::instance().addImage((folder / "missing.png").string()), nullptr);
    EXPECT_EQ(TextureCache::instance().addImage(broken.string()), nullptr);
    EXPECT_EQ(TextureCache::instance().addImage(""), nullptr);
    EXPECT_EQ(TextureCache::instance().size(), 0u);
}

TEST_F(TextureCacheTest, TheArchiveKeyComesFromTheBuildSetting)
{
    TextureCache::instance().setArchiveKey(kTextureArchiveKey);
    EXPECT_EQ(TextureCache::instance().getArchiveKey(), kTextureArchiveKey);
    EXPECT_NE(kTextureArchiveKey, (std::array<std::uint32_t, 4>{}));
}

TEST_F(TextureCacheTest, RawPixelsMakeATextureOfThatSize)
{
    std::vector<std::uint8_t> pixels(4 * 3 * 4, 200);
    Texture2D* texture = Texture2D::createWithData(pixels.data(), 4, 3);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getContentSize(), Size(4, 3));
    EXPECT_EQ(Texture2D::createWithData(nullptr, 4, 3), nullptr);
    EXPECT_EQ(Texture2D::createWithData(pixels.data(), 0, 3), nullptr);
}

} // namespace
} // namespace engine
