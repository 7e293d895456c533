/*
 * Draws the background layer of map 0 into a real frame and compares single frame pixels with the
 * picture files behind it. One frame pixel shows a square block of design units, so the expected
 * colour is the mean of that block in the separately decoded picture, within a tolerance. The
 * scene has to be shown and a frame captured before pixels are read.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/host/AssetFiles.h"
#include "engine/render/Image.h"
#include "game/play/GameBgLayer.h"
#include "tests/support/OffscreenGL.h"

namespace {

/// Design units per frame pixel on each axis.
constexpr int kScale = 2048 / velmora_test::kFrameHeight;

class GameBgLayerDrawing : public velmora_test::DirectorFrameTest
{
protected:
    // A failed decode is reported with EXPECT, because ASSERT needs a function that returns void.
    // The caller then gets an empty image and has to check empty() before reading pixels from it.
    static engine::Image picture(const std::string& name)
    {
        const std::vector<unsigned char> bytes = engine::AssetFiles::instance().getDataFromFile(name);
        std::optional<engine::Image> image =
            engine::Image::decode(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), name);
        EXPECT_TRUE(image.has_value()) << name;
        return image.value_or(engine::Image());
    }

    /// The picture's mean colour over the block of design pixels that one frame pixel shows.
    static engine::Color4B meanOfBlock(const engine::Image& image, int left, int top)
    {
        // The sums take the first three channels and ignore alpha, so the mean matches the screen
        // only where the picture is opaque. The block must lie wholly inside the picture, as
        // nothing here clips it.
        int sum[3] = {0, 0, 0};
        for (int y = top; y < top + kScale; ++y) {
            for (int x = left; x < left + kScale; ++x) {
                const std::uint8_t* pixel = image.pixelAt(x, y);
                for (int channel = 0; channel < 3; ++channel) {
                    sum[channel] += pixel[channel];
                }
            }
        }
        const int count = kScale * kScale;
        return engine::Color4B(sum[0] / count, sum[1] / count, sum[2] / count, 255);
    }

    static void expectNear(engine::Color4B drawn, engine::Color4B expected)
    {
        EXPECT_LE(std::abs(drawn.r - expected.r), 24);
        EXPECT_LE(std::abs(drawn.g - expected.g), 24);
        EXPECT_LE(std::abs(drawn.b - expected.b), 24);
    }
};

TEST_F(GameBgLayerDrawing, TheFloorPieceCoversTheMapAtTheBottomAndTheMapShowsAbove)
{
    engine::Scene* scene = newScene();
    GameBgLayer* layer = GameBgLayer::create(nullptr, 0);
    ASSERT_NE(layer, nullptr);
    scene->addChild(layer, -1);
    showScene(scene);
    captureFrame();

    const engine::Image top = picture("ui/map/bg0.jpg");
    const engine::Image bottom = picture("ui/map/bg0_1.png");
    ASSERT_FALSE(top.empty());
    ASSERT_FALSE(bottom.empty());

    // Within the opaque part of the floor piece (up to 355 above its bottom edge), where the
    // two pictures differ most, the floor piece shows.
    int bestColumn = 0;
    int bestRow = 0;
    int bestDifference = -1;
    // Rows count upwards from the bottom edge in frame pixels. Stopping at 340 design units keeps
    // the blocks below the 355 limit.
    for (int row = 0; row < 340 / kScale; ++row) {
        for (int column = 0; column < velmora_test::kFrameWidth; column += 8) {
            const engine::Color4B floor = meanOfBlock(bottom, column * kScale, bottom.height() - (row + 1) * kScale);
            const engine::Color4B map = meanOfBlock(top, column * kScale, top.height() - (row + 1) * kScale);
            const int difference = std::abs(floor.r - map.r) + std::abs(floor.g - map.g) + std::abs(floor.b - map.b);
            if (difference > bestDifference) {
                bestDifference = difference;
                bestColumn = column;
                bestRow = row;
            }
        }
    }
    // A sum above 72, which is 3 channels times 24, means at least one channel differs by more
    // than 24. The map's mean colour could then not pass expectNear in place of the floor's.
    ASSERT_GT(bestDifference, 72) << "the two pictures look alike; the case cannot tell which one is in front";
    // Frame rows count from the top, so search row 0 is frame row kFrameHeight - 1, and its block
    // starts kScale rows above the picture's bottom edge.
    expectNear(framePixel(bestColumn, velmora_test::kFrameHeight - 1 - bestRow),
               meanOfBlock(bottom, bestColumn * kScale, bottom.height() - (bestRow + 1) * kScale));

    // High above the floor piece only the map shows.
    const int mapRow = 200;
    const int mapColumn = 96;
    expectNear(framePixel(mapColumn, mapRow), meanOfBlock(top, mapColumn * kScale, mapRow * kScale));
}

} // namespace
