/*
 * Exercises PictureDecoder, which takes encoded bytes and answers through a future holding a
 * picture or nothing. The tests cover three situations: several threads asking at once, bytes that
 * can't be decoded, and a decoder destroyed with work still queued. Each picture's size and red
 * value come from its index, so an answer can be matched to its request.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>
#include <vector>

#include "engine/host/AssetFiles.h"
#include "tests/support/ConsoleCapture.h"
#include "engine/render/PictureDecoder.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

/// PNG bytes of a picture `side` pixels square in one colour.
std::vector<std::uint8_t> pngOf(int side, std::uint8_t red, const velmora_test::TempFolder& folder)
{
    Image picture(side, side);
    for (int i = 0; i < side * side; ++i) {
        picture.pixels()[static_cast<std::size_t>(i) * 4] = red;
        picture.pixels()[static_cast<std::size_t>(i) * 4 + 3] = 255;
    }
    const std::string path = folder.path() + std::to_string(side) + ".png";
    // EXPECT rather than ASSERT, which can't be used in a function that returns a value. The side
    // names the file, so pictures of different sides don't overwrite each other.
    EXPECT_TRUE(picture.savePng(path));
    return AssetFiles::instance().getDataFromFile(path);
}

TEST(PictureDecoderTest, PicturesAskedForFromManyThreadsAreEachDecodedOnce)
{
    const velmora_test::TempFolder folder;
    constexpr int kThreads = 3;
    constexpr int kPerThread = 4;
    std::vector<std::vector<std::uint8_t>> files;
    for (int i = 0; i < kThreads * kPerThread; ++i) {
        // Picture 11, for example, is 19 pixels square with red 110.
        files.push_back(pngOf(8 + i, static_cast<std::uint8_t>(10 * i), folder));
    }
    PictureDecoder decoder(2);
    // Sized up front so that the threads need no lock for it: thread 1 writes slots 4 to 7 only,
    // and the vector never reallocates.
    std::vector<std::future<std::optional<Image>>> results(files.size());
    std::vector<std::thread> askers;
    for (int t = 0; t < kThreads; ++t) {
        askers.emplace_back([&, t] {
            for (int i = t * kPerThread; i < (t + 1) * kPerThread; ++i) {
                results[static_cast<std::size_t>(i)] = decoder.decode(files[static_cast<std::size_t>(i)], "picture");
            }
        });
    }
    for (std::thread& asker : askers) {
        asker.join();
    }
    // Waited for in the reverse order of asking.
    for (int i = static_cast<int>(results.size()) - 1; i >= 0; --i) {
        const std::optional<Image> picture = results[static_cast<std::size_t>(i)].get();
        ASSERT_TRUE(picture.has_value()) << i;
        EXPECT_EQ(picture->width(), 8 + i);
        // (3, 5) lies inside even the smallest picture, which is 8 x 8.
        EXPECT_EQ(picture->pixelAt(3, 5)[0], 10 * i);
    }
}

TEST(PictureDecoderTest, BytesThatAreNoPictureGiveNoneAndOneLogLine)
{
    PictureDecoder decoder(1);
    velmora_test::ConsoleCapture console;
    EXPECT_FALSE(decoder.decode({'n', 'o', 't'}, "broken.png").get().has_value());
    EXPECT_TRUE(console.contains("broken.png"));
    EXPECT_EQ(console.lines().size(), 1u);
}

TEST(PictureDecoderTest, JobsNotStartedWhenTheDecoderGoesGiveNoPicture)
{
    const velmora_test::TempFolder folder;
    // Decoding 512 x 512 pixels takes a while, so some of the eight jobs are likely to be waiting
    // when the scope ends.
    const std::vector<std::uint8_t> large = pngOf(512, 200, folder);
    std::vector<std::future<std::optional<Image>>> results;
    {
        PictureDecoder decoder(1);
        for (int i = 0; i < 8; ++i) {
            results.push_back(decoder.decode(large, "large.png"));
        }
    }
    // Each one is answered, with the picture or with none, and none is a broken promise.
    for (auto& result : results) {
        // The zero wait demands an answer by the time the destructor has returned. An abandoned
        // promise would also count as ready, but get() would then throw and fail the test.
        ASSERT_EQ(result.wait_for(std::chrono::seconds(0)), std::future_status::ready);
        const std::optional<Image> picture = result.get();
        EXPECT_TRUE(!picture || picture->width() == 512);
    }
}

} // namespace
} // namespace engine
