/*
 * Draws small test pictures in memory, saves them as PNG files and puts them on the engine's asset
 * search paths together with the fixtures folder beside this source. Each picture is filled pixel
 * by pixel as four bytes, red, green, blue and alpha. The files go into a "fixture" subfolder of
 * the added path, so widgets and layouts name them as "fixture/bar.png". Writing happens on the
 * first install call of a process, while the search paths are added on every call.
 */
#include "tests/engine/ui/UiFixtures.h"

#include "engine/host/AssetFiles.h"
#include "engine/render/Image.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace velmora_test {

engine::Image solidImage(int width, int height, engine::Color4B colour)
{
    engine::Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = image.pixelAt(x, y);
            p[0] = colour.r;
            p[1] = colour.g;
            p[2] = colour.b;
            p[3] = colour.a;
        }
    }
    return image;
}

namespace {

namespace fs = std::filesystem;

/// Ten 20 x 30 glyphs in a row; glyph i is a solid grey of 25 × i.
engine::Image digits()
{
    engine::Image image(200, 30);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 200; ++x) {
            // Integer division picks the glyph: x = 19 is still glyph 0, and x = 199 gives glyph 9
            // with grey 225, which fits in a byte.
            const auto grey = static_cast<std::uint8_t>(25 * (x / 20));
            std::uint8_t* p = image.pixelAt(x, y);
            p[0] = p[1] = p[2] = grey;
            p[3] = 255;
        }
    }
    return image;
}

/// 64 x 64: a border of 16 in the frame colour around a white middle.
engine::Image framed()
{
    engine::Image image = solidImage(64, 64, engine::Color4B::white());
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // Columns and rows 16 to 47 stay white, a middle of 32 x 32.
            if (x < 16 || y < 16 || x >= 48 || y >= 48) {
                std::uint8_t* p = image.pixelAt(x, y);
                p[0] = kFrameColor.r;
                p[1] = kFrameColor.g;
                p[2] = kFrameColor.b;
            }
        }
    }
    return image;
}

fs::path writePictures()
{
    // getenv gives null for an unset variable, so the system's temporary folder stands in.
    const char* data = std::getenv("VELMORA_DATA_DIR");
    const fs::path root = fs::path(data != nullptr ? data : fs::temp_directory_path().string()) / "ui-pictures";
    fs::create_directories(root / "fixture");
    const std::pair<const char*, engine::Image> pictures[] = {
        {"button.png", solidImage(200, 100, kButtonColor)},
        {"button_pressed.png", solidImage(200, 100, kButtonPressedColor)},
        {"button_disabled.png", solidImage(200, 100, {128, 128, 128, 255})},
        {"bg.png", solidImage(64, 64, engine::Color4B::white())},
        {"bar.png", solidImage(400, 40, kBarColor)},
        {"thumb.png", solidImage(40, 40, engine::Color4B::white())},
        {"digits.png", digits()},
        {"frame.png", framed()},
    };
    for (const auto& [name, image] : pictures) {
        // EXPECT, since ASSERT cannot be used in a function that returns a value; a failed save is
        // reported by name and the remaining pictures are still written.
        EXPECT_TRUE(image.savePng((root / "fixture" / name).string())) << name;
    }
    return root;
}

} // namespace

void installUiFixtures()
{
    static const fs::path pictures = writePictures();
    auto& files = engine::AssetFiles::instance();
    files.addSearchPath(pictures.string());
    files.addSearchPath((fs::path(__FILE__).parent_path() / "fixtures").string());
}

} // namespace velmora_test
