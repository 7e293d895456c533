/*
 * Checks how Image turns bytes into RGBA pixels and back: a PNG round trip, JPEG decoding, damaged
 * input, size queries and the flipping of bottom-up rows. PNG bytes come from savePng into the
 * temporary folder and are read back through AssetFiles, while JPEG bytes come from a test helper.
 * Two functions then patch the size fields of such genuine files, so that a header can claim a
 * giant picture while the rest stays well formed.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "engine/host/AssetFiles.h"
#include "engine/render/Image.h"
#include "tests/support/Pictures.h"

namespace engine {
namespace {

using velmora_test::encodeJpeg;

TEST(ImageCodec, PngRoundTripKeepsEveryPixelAndItsAlpha)
{
    Image picture(3, 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            std::uint8_t* p = picture.pixelAt(x, y);
            // Each pixel gets its own values, (200, 200, 7, 170) at (2, 1) for example, so swapped
            // rows, columns or channels show up. The partial alphas 50, 110 and 170 would also
            // reveal colours that were multiplied by alpha on the way.
            p[0] = static_cast<std::uint8_t>(x * 100);
            p[1] = static_cast<std::uint8_t>(y * 200);
            p[2] = 7;
            p[3] = static_cast<std::uint8_t>(50 + x * 60);
        }
    }
    const std::string path = (std::filesystem::temp_directory_path() / "velmora-image-test.png").string();
    ASSERT_TRUE(picture.savePng(path));
    std::optional<Image> decoded = Image::decode(AssetFiles::instance().getDataFromFile(path), path);
    // Removed before the assertions, so a failed decode doesn't leave the file behind.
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
    // JPEG is lossy, hence the allowance of 4. It stores no alpha, so the decoder has to fill in
    // 255.
    EXPECT_NEAR(p[0], 200, 4);
    EXPECT_NEAR(p[1], 40, 4);
    EXPECT_EQ(p[3], 255);
}

TEST(ImageCodec, BadBytesGiveNoPictureInsteadOfACrash)
{
    std::vector<std::uint8_t> truncatedJpeg = encodeJpeg(16, 16, 1, 2, 3);
    truncatedJpeg.resize(40);
    // The full eight-byte signature and a chunk length of 13, then nothing: it passes for a PNG
    // until the header chunk is read.
    std::vector<std::uint8_t> truncatedPng = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13};
    const std::vector<std::vector<std::uint8_t>> cases = {
        {}, {'h', 'e', 'l', 'l', 'o'}, truncatedPng, {0xFF, 0xD8, 0xFF, 0x00, 0x01}};
    for (const auto& bytes : cases) {
        EXPECT_FALSE(Image::decode(bytes, "broken").has_value()) << bytes.size() << " bytes";
    }
    // A JPEG cut short decodes what it has (libjpeg fills the rest) or fails; it never crashes.
    (void)Image::decode(truncatedJpeg, "cut.jpg");
}

/// Rewrites the width and height in a baseline JPEG's frame header; the pixel data is left alone.
std::vector<std::uint8_t> withClaimedJpegSize(std::vector<std::uint8_t> jpeg, std::uint16_t width, std::uint16_t height)
{
    // Finds the baseline frame header, FF C0. Two length bytes and one precision byte follow the
    // marker, so height is at offsets 5 and 6 and width at 7 and 8, high byte first: 60000 becomes
    // EA 60. The bound keeps the last write inside the data, and without a marker the bytes come
    // back unchanged.
    for (std::size_t i = 0; i + 8 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
            jpeg[i + 5] = static_cast<std::uint8_t>(height >> 8);
            jpeg[i + 6] = static_cast<std::uint8_t>(height & 0xFF);
            jpeg[i + 7] = static_cast<std::uint8_t>(width >> 8);
            jpeg[i + 8] = static_cast<std::uint8_t>(width & 0xFF);
            break;
        }
    }
    return jpeg;
}

/// Rewrites the width and height in a PNG's header chunk, with the chunk's check sum made to fit.
std::vector<std::uint8_t> withClaimedPngSize(std::vector<std::uint8_t> png, std::uint32_t width, std::uint32_t height)
{
    const std::size_t header = 12; // after the signature and the chunk's length
    for (int shift = 24, i = 0; shift >= 0; shift -= 8, ++i) {
        // The chunk type fills bytes 12 to 15, width 16 to 19 and height 20 to 23, high byte
        // first. 900000 is written as 00 0D BB A0. The input must hold the whole header chunk, 33
        // bytes with the signature.
        png[header + 4 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(width >> shift);
        png[header + 8 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(height >> shift);
    }
    std::uint32_t crc = 0xFFFFFFFFu;
    // The check sum covers the four type bytes and the 13 data bytes, 17 in all, and is stored
    // right after them. Left stale, it would give a decoder another reason to refuse the file, and
    // the size limit would go untested.
    for (std::size_t i = header; i < header + 17; ++i) {
        crc ^= png[i];
        for (int bit = 0; bit < 8; ++bit) {
            // 0 - 1 is a mask of all ones and 0 - 0 is zero, so the polynomial is applied only
            // when the lowest bit is set.
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    crc ^= 0xFFFFFFFFu;
    for (int shift = 24, i = 0; shift >= 0; shift -= 8, ++i) {
        png[header + 17 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(crc >> shift);
    }
    return png;
}

TEST(ImageCodec, AHeaderClaimingAGiantPictureIsRefusedBeforeAnythingIsAllocated)
{
    const std::string path = (std::filesystem::temp_directory_path() / "velmora-giant-test.png").string();
    ASSERT_TRUE(Image(2, 2).savePng(path));
    const std::vector<std::uint8_t> png = AssetFiles::instance().getDataFromFile(path);
    std::remove(path.c_str());
    ASSERT_TRUE(Image::decode(withClaimedPngSize(png, 2, 2), "same.png").has_value()) << "the rewrite itself is sound";

    const std::vector<std::uint8_t> jpeg = encodeJpeg(16, 16, 1, 2, 3);
    // The wide one has just 1.8 million pixels, so a limit on area alone could let it through. At
    // 60000 x 60000 the RGBA data would be 14.4 billion bytes, more than 32 bits can count.
    const std::pair<const char*, std::vector<std::uint8_t>> giants[] = {
        {"wide.png", withClaimedPngSize(png, 900000, 2)},
        {"huge.png", withClaimedPngSize(png, 60000, 60000)},
        {"huge.jpg", withClaimedJpegSize(jpeg, 60000, 60000)},
    };
    for (const auto& [name, bytes] : giants) {
        EXPECT_FALSE(Image::decode(bytes, name).has_value()) << name;
        EXPECT_FALSE(Image::sizeOf(bytes).has_value()) << name;
    }
}

TEST(ImageCodec, TheSizeIsReadFromTheHeaderAlone)
{
    const std::string path = (std::filesystem::temp_directory_path() / "velmora-size-test.png").string();
    ASSERT_TRUE(Image(5, 3).savePng(path));
    std::vector<std::uint8_t> png = AssetFiles::instance().getDataFromFile(path);
    std::remove(path.c_str());
    const std::vector<std::uint8_t> jpeg = encodeJpeg(24, 8, 1, 2, 3);
    EXPECT_EQ(Image::sizeOf(png), std::make_pair(5, 3));
    EXPECT_EQ(Image::sizeOf(jpeg), std::make_pair(24, 8));
    // The header is all it reads: a picture cut short after it still tells its size.
    png.resize(40);
    EXPECT_EQ(Image::sizeOf(png), std::make_pair(5, 3));
    // Twenty PNG bytes end just after the width, with the height cut off. Four JPEG bytes end
    // before any frame header.
    const std::vector<std::uint8_t> bad[] = {{}, {png.begin(), png.begin() + 20}, {jpeg.begin(), jpeg.begin() + 4},
                                             {'G', 'I', 'F', '8'}};
    for (const std::vector<std::uint8_t>& bytes : bad) {
        EXPECT_FALSE(Image::sizeOf(bytes).has_value()) << bytes.size() << " bytes";
    }
}

TEST(ImageCodec, BottomUpRowsAreTurnedTheRightWayUp)
{
    const std::vector<std::uint8_t> rows = {1, 1, 1, 1, 2, 2, 2, 2};
    // The input's first row, the ones, is the bottom of the picture, so it must end up in row 1.
    const Image image = Image::fromBottomUpRows(1, 2, rows);
    EXPECT_EQ(image.pixelAt(0, 0)[0], 2);
    EXPECT_EQ(image.pixelAt(0, 1)[0], 1);
}

} // namespace
} // namespace engine
