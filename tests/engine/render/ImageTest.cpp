#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "engine/host/FileUtils.h"
#include "engine/render/Image.h"
#include "tests/support/Pictures.h"

namespace engine {
namespace {

using testing::encodeJpeg;

TEST(ImageCodec, PngRoundTripKeepsEveryPixelAndItsAlpha)
{
    Image picture(3, 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            std::uint8_t* p = picture.pixelAt(x, y);
            p[0] = static_cast<std::uint8_t>(x * 100);
            p[1] = static_cast<std::uint8_t>(y * 200);
            p[2] = 7;
            p[3] = static_cast<std::uint8_t>(50 + x * 60);
        }
    }
    const std::string path = (std::filesystem::temp_directory_path() / "velmora-image-test.png").string();
    ASSERT_TRUE(picture.savePng(path));
    std::optional<Image> decoded = Image::decode(FileUtils::instance().getDataFromFile(path), path);
    std::remove(path.c_str());
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->width(), 3);
    EXPECT_EQ(decoded->height(), 2);
    EXPECT_EQ(decoded->pixels(), picture.pixels());
}

TEST(ImageCodec, JpegDecodesToOpaqueRgba)
{
    std::optional<Image> decoded = Image::decode(encodeJpeg(16, 8, 200, 40, 40), "red.jpg");
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->width(), 16);
    EXPECT_EQ(decoded->height(), 8);
    const std::uint8_t* p = decoded->pixelAt(5, 5);
    EXPECT_NEAR(p[0], 200, 4);
    EXPECT_NEAR(p[1], 40, 4);
    EXPECT_EQ(p[3], 255);
}

TEST(ImageCodec, BadBytesGiveNoPictureInsteadOfACrash)
{
    std::vector<std::uint8_t> truncatedJpeg = encodeJpeg(16, 16, 1, 2, 3);
    truncatedJpeg.resize(40);
    std::vector<std::uint8_t> truncatedPng = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13};
    const std::vector<std::vector<std::uint8_t>> cases = {
        {}, {'h', 'e', 'l', 'l', 'o'}, truncatedPng, {0xFF, 0xD8, 0xFF, 0x00, 0x01}};
    for (const auto& bytes : cases) {
        EXPECT_FALSE(Image::decode(bytes, "broken").has_value()) << bytes.size() << " bytes";
    }
    // A JPEG cut short decodes what it has (libjpeg fills the rest) or fails; it never crashes.
    (void)Image::decode(truncatedJpeg, "cut.jpg");
}

TEST(ImageCodec, BottomUpRowsAreTurnedTheRightWayUp)
{
    const std::vector<std::uint8_t> rows = {1, 1, 1, 1, 2, 2, 2, 2};
    const Image image = Image::fromBottomUpRows(1, 2, rows);
    EXPECT_EQ(image.pixelAt(0, 0)[0], 2);
    EXPECT_EQ(image.pixelAt(0, 1)[0], 1);
}

} // namespace
} // namespace engine
