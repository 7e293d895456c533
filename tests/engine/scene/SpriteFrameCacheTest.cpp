/*
 * Loads sprite sheets from property lists written to a temporary folder and checks the frames the
 * cache makes of them. Each test starts with an empty cache and a valid sheet beside its picture;
 * the test of broken sheets derives most of its variants from the same text. The cache is one
 * object for the whole process, so it is emptied both before and after a test. What matters most
 * is that a sheet is taken whole or not at all, and that a loaded one is not read again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/render/PropertyList.h"
#include "engine/scene/SpriteFrameCache.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/OffscreenGL.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// One frame is trimmed and upright, the other turned. The trimmed one is consistent in itself: the
// 10 x 12 part at (3, 5) has its centre at (8, 11), counted from the top, and the centre of the 14
// x 18 source is (7, 9), which gives the offset (1, -2) with y upwards.
const char* const kSheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>coin_0.png</key><dict>
      <key>frame</key><string>{{2,4},{10,12}}</string>
      <key>offset</key><string>{1,-2}</string>
      <key>rotated</key><false/>
      <key>sourceSize</key><string>{14,18}</string>
      <key>sourceColorRect</key><string>{{3,5},{10,12}}</string>
    </dict>
    <key>coin_1.png</key><dict>
      <key>frame</key><string>{{20,0},{8,6}}</string>
      <key>offset</key><string>{0,0}</string>
      <key>rotated</key><true/>
      <key>sourceSize</key><string>{8,6}</string>
      <key>sourceColorRect</key><string>{{0,0},{8,6}}</string>
    </dict>
  </dict>
  <key>metadata</key><dict>
    <key>format</key><integer>2</integer>
    <key>textureFileName</key><string>coin.png</string>
    <key>size</key><string>{32,32}</string>
  </dict>
</dict></plist>
)";

class SpriteFrameCacheTest : public velmora_test::PoolDrainingTest
{
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run side by side out of each other's folders.
        folder = fs::temp_directory_path() / ("velmora-sheets-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        write("coin.plist", kSheet);
        // 32 x 32 is the size the sheet states, and both frames fit inside it.
        ASSERT_TRUE(Image(32, 32).savePng((folder / "coin.png").string()));
        SpriteFrameCache::instance().removeSpriteFrames();
    }
    void TearDown() override
    {
        // The cache gives up its frames before the base class finishes the tear-down.
        SpriteFrameCache::instance().removeSpriteFrames();
        fs::remove_all(folder);
        velmora_test::PoolDrainingTest::TearDown();
    }
    // The stream is a temporary, so the file is flushed and closed by the end of the statement and
    // can be read at once.
    void write(const std::string& name, const std::string& text) { std::ofstream(folder / name) << text; }
    std::string path(const std::string& name) const { return (folder / name).string(); }

    fs::path folder;
    SpriteFrameCache& cache = SpriteFrameCache::instance();
};

TEST_F(SpriteFrameCacheTest, ReadsEveryFrameWithItsRectangleTurnOffsetAndSourceSize)
{
    ASSERT_TRUE(cache.addSpriteFramesWithFile(path("coin.plist")));
    SpriteFrame* trimmed = cache.getSpriteFrameByName("coin_0.png");
    ASSERT_NE(trimmed, nullptr);
    EXPECT_EQ(trimmed->getRect(), Rect(2, 4, 10, 12));
    EXPECT_EQ(trimmed->getOffset(), Vec2(1, -2));
    EXPECT_EQ(trimmed->getOriginalSize(), Size(14, 18));
    EXPECT_FALSE(trimmed->isRotated());
    // The texture's width comes from the saved picture, which shows that it was found beside the
    // sheet.
    EXPECT_EQ(trimmed->getTexture()->getPixelsWide(), 32);

    SpriteFrame* turned = cache.getSpriteFrameByName("coin_1.png");
    ASSERT_NE(turned, nullptr);
    EXPECT_TRUE(turned->isRotated());
    EXPECT_EQ(turned->getTexture(), trimmed->getTexture()) << "one picture for the whole sheet";
}

TEST_F(SpriteFrameCacheTest, LoadingASheetAgainKeepsTheSameFrames)
{
    ASSERT_TRUE(cache.addSpriteFramesWithFile(path("coin.plist")));
    SpriteFrame* first = cache.getSpriteFrameByName("coin_0.png");
    // Keeps the first frame alive, so that a replacement could not be given the same address and
    // pass the comparison below by chance.
    RefPtr<SpriteFrame> held(first);
    ASSERT_TRUE(cache.addSpriteFramesWithFile(path("coin.plist")));
    EXPECT_TRUE(cache.isSpriteFramesWithFileLoaded(path("coin.plist")));
    EXPECT_EQ(cache.getSpriteFrameByName("coin_0.png"), first);
    EXPECT_EQ(cache.size(), 2u);

    // A loaded sheet is known by its name alone: asking again reads no file.
    fs::remove(folder / "coin.plist");
    velmora_test::ConsoleCapture console;
    EXPECT_TRUE(cache.addSpriteFramesWithFile(path("coin.plist")));
    EXPECT_TRUE(cache.isSpriteFramesWithFileLoaded(path("coin.plist")));
    // No output means that the missing file was not even noticed, which fits an answer from
    // memory.
    EXPECT_TRUE(console.lines().empty());
}

TEST_F(SpriteFrameCacheTest, GeometryBeyondAnyPictureIsKeptFinite)
{
    // 1e39 is beyond the largest float, about 3.4e38, and would turn into infinity. Values are
    // held within 16384 either way, including the large width that a float could still store, and
    // a value that is not a number becomes 0.
    const Rect rect = parsePlistRect("{{1e39,-1e39},{99999999999,nan}}");
    EXPECT_EQ(rect.origin, Vec2(16384, -16384));
    EXPECT_EQ(rect.size, Size(16384, 0));
    EXPECT_EQ(parsePlistPoint("{-inf,1e39}"), Vec2(-16384, 16384));
}

TEST_F(SpriteFrameCacheTest, BrokenSheetsAreRefusedWithoutTouchingTheCache)
{
    // Ends in the middle of the document, so the parser has to fail. The next one is well formed
    // but has no frames.
    write("broken.plist", "<plist><dict><key>frames</key>");
    write("noframes.plist", "<plist version=\"1.0\"><dict><key>metadata</key><dict/></dict></plist>");
    // Searching with the closing tag finds the picture name, since the frame names end in a key
    // tag. The 8 is the length of "coin.png", so only the name is replaced.
    write("nopicture.plist", std::string(kSheet).replace(std::string(kSheet).find("coin.png</string>"), 8, "gone.png"));
    // A picture name that leaves the assets, absolute or through "..", is never read.
    ASSERT_TRUE(Image(32, 32).savePng((folder.parent_path() / "x.png").string()));
    write("climbs.plist", std::string(kSheet).replace(std::string(kSheet).find("coin.png</string>"), 8, "../x.png"));
    // Names a picture that does exist, as "../x.png" does, so the refusal can only come from the
    // path and not from a missing file.
    write("absolute.plist", std::string(kSheet).replace(std::string(kSheet).find("coin.png</string>"), 8,
                                                        (folder / "coin.png").string()));
    for (const char* name :
         {"broken.plist", "noframes.plist", "nopicture.plist", "missing.plist", "climbs.plist", "absolute.plist"}) {
        EXPECT_FALSE(cache.addSpriteFramesWithFile(path(name))) << name;
        EXPECT_FALSE(cache.isSpriteFramesWithFileLoaded(path(name))) << name;
    }
    // A sheet that fails late, for instance over its picture, must not leave frames behind that
    // were already read.
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_EQ(cache.getSpriteFrameByName("coin_0.png"), nullptr);
    // This picture lies beside the test folder, so the tear-down would not remove it.
    fs::remove(folder.parent_path() / "x.png");
}

} // namespace
} // namespace engine
