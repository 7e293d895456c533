// The built assets hold every picture and frame the game asks for, in the sizes its rules rely
// on, and every frame run really moves.

#include "tests/tools/artgen/BuiltAssetReaders.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>

namespace {

using velmora_test::Pixels;

// Holds the built asset folder against the manifest, which is read once and then shared. Tests
// over the manifest walk its pictures, sheets and frames, while the last two check fixed names and
// sizes of their own. Sheets go through loadSheet, which pairs a parsed property list with its
// decoded texture and keeps both for later callers. The shared data is only read after loading, so
// the tests can run in any order.
const velmora_test::Manifest& manifest()
{
    static const velmora_test::Manifest m = velmora_test::readManifest(VELMORA_ART_MANIFEST);
    return m;
}

std::string built(const std::string& path)
{
    return velmora_test::assetsRoot() + "/" + path;
}

// The rectangle is half open, so x + w and y + h are not read. Alpha up to 16 still counts as
// empty, so a faint haze does not pass for a picture. An empty rectangle is blank.
bool blank(const Pixels& p, const velmora_test::FrameRect& r)
{
    for (int y = r.y; y < r.y + r.h; ++y) {
        for (int x = r.x; x < r.x + r.w; ++x) {
            if (p.alpha(x, y) > 16)
                return false;
        }
    }
    return true;
}

struct LoadedSheet
{
    velmora_test::SheetInfo info;
    Pixels texture;
};

// Returns null when either the property list or its picture cannot be read. The failure is kept as
// an empty optional, so a broken sheet is tried only once. Map nodes do not move, so a returned
// pointer stays valid while other sheets load.
const LoadedSheet* loadSheet(const std::string& path)
{
    static std::map<std::string, std::optional<LoadedSheet>> cache;
    // With only the key given, this inserts an empty optional for a new path and leaves an
    // existing entry alone; fresh tells the two apart.
    auto [it, fresh] = cache.try_emplace(path);
    if (fresh) {
        auto info = velmora_test::readSheet(built(path));
        if (info) {
            // The list names its texture relative to its own folder, not to the asset root.
            const std::string texture =
                (std::filesystem::path(built(path)).parent_path() / info->textureFileName).string();
            if (auto pixels = velmora_test::decodePicture(texture))
                it->second = LoadedSheet{*info, *pixels};
        }
    }
    return it->second ? &*it->second : nullptr;
}

// "fire_down3.png" -> ("fire_down", 3); false for a name without a trailing number.
bool splitRunName(const std::string& frame, std::string& stem, int& index)
{
    const size_t dot = frame.rfind('.');
    size_t start = dot;
    // Walks back from the dot over the digits. For "fire_down3.png" the dot is at 10 and start
    // stops at 9, so the stem is the first 9 characters. The cast is needed because isdigit is
    // undefined for negative char values.
    while (start > 0 && std::isdigit(static_cast<unsigned char>(frame[start - 1])))
        --start;
    if (dot == std::string::npos || start == dot)
        return false;
    stem = frame.substr(0, start);
    index = std::stoi(frame.substr(start, dot - start));
    return true;
}

} // namespace

TEST(BuiltAssets, ManifestNamesTheWholeGame)
{
    ASSERT_FALSE(velmora_test::assetsRoot().empty()) << "VELMORA_ASSETS is not set";
    // The lower bounds catch an empty or cut manifest, with which the loops of the other tests
    // would pass without checking anything.
    EXPECT_GT(manifest().pictures.size(), 150u);
    EXPECT_GT(manifest().frames.size(), 200u);
}

TEST(BuiltAssets, EveryListedPictureDecodesAndShowsSomething)
{
    for (const std::string& path : manifest().pictures) {
        const auto pixels = velmora_test::decodePicture(built(path));
        // An assertion rather than an expectation, because the next lines dereference the
        // optional.
        ASSERT_TRUE(pixels) << path << " is missing or does not decode";
        EXPECT_GT(pixels->width, 0) << path;
        EXPECT_GT(pixels->height, 0) << path;
        EXPECT_FALSE(blank(*pixels, {0, 0, pixels->width, pixels->height})) << path << " is blank";
    }
}

TEST(BuiltAssets, EveryListedSheetHasItsFramesInsideItsPicture)
{
    for (const std::string& path : manifest().sheets) {
        const LoadedSheet* sheet = loadSheet(path);
        ASSERT_TRUE(sheet) << path << " does not parse or its picture is missing";
        EXPECT_EQ(sheet->info.format, 2) << path;
        EXPECT_EQ(sheet->info.width, sheet->texture.width) << path;
        EXPECT_EQ(sheet->info.height, sheet->texture.height) << path;
        EXPECT_LE(sheet->texture.width, 4096) << path;
        EXPECT_LE(sheet->texture.height, 4096) << path;
    }
    for (const auto& [path, frame] : manifest().frames) {
        const LoadedSheet* sheet = loadSheet(path);
        ASSERT_TRUE(sheet) << path;
        const auto found = sheet->info.frames.find(frame);
        ASSERT_NE(found, sheet->info.frames.end()) << path << " lacks " << frame;
        const velmora_test::FrameRect& r = found->second;
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.w > 0 && r.h > 0 && r.x + r.w <= sheet->texture.width &&
                    r.y + r.h <= sheet->texture.height)
            << frame << " lies outside " << path;
        EXPECT_FALSE(blank(sheet->texture, r)) << frame << " of " << path << " is blank";
        EXPECT_TRUE(r.keptX >= 0 && r.keptY >= 0 && r.keptX + r.w <= r.sourceW && r.keptY + r.h <= r.sourceH)
            << frame << " of " << path << " keeps a part outside itself";
        // The engine places the kept part by its offset.
        EXPECT_DOUBLE_EQ(r.offsetX, r.keptX + r.w / 2.0 - r.sourceW / 2.0) << frame << " of " << path;
        // Picture rows count downwards while the offset counts upwards, hence the swapped order.
        // In a source 200 high, a part kept from row 10 and 40 high has its centre at row 30,
        // which gives 100 - 30 = 70.
        EXPECT_DOUBLE_EQ(r.offsetY, r.sourceH / 2.0 - (r.keptY + r.h / 2.0)) << frame << " of " << path;
    }
}

// Frames that differ only in their last number form a run; each must differ from the one before.
TEST(BuiltAssets, EveryFrameRunAnimates)
{
    std::map<std::string, std::vector<std::pair<int, std::string>>> runs;
    for (const auto& [path, frame] : manifest().frames) {
        std::string stem;
        int index = 0;
        // The sheet path is part of the key, so equal stems in two sheets stay separate runs.
        if (splitRunName(frame, stem, index))
            runs[path + " " + stem].emplace_back(index, frame);
    }
    ASSERT_FALSE(runs.empty());
    for (auto& [run, frames] : runs) {
        if (frames.size() < 2)
            continue;
        // Sorts by the number, not the text, so frame 10 follows frame 9 instead of frame 1.
        std::sort(frames.begin(), frames.end());
        // Takes the path back out of the key up to the first space, so sheet paths must not
        // contain one.
        const LoadedSheet* sheet = loadSheet(run.substr(0, run.find(' ')));
        ASSERT_TRUE(sheet) << run;
        for (size_t i = 1; i < frames.size(); ++i) {
            // Compares whole frames rather than the packed rectangles, so a drawing that only
            // shifts inside its frame counts as movement.
            const Pixels a = velmora_test::wholeFrame(sheet->texture, sheet->info.frames.at(frames[i - 1].second));
            const Pixels b = velmora_test::wholeFrame(sheet->texture, sheet->info.frames.at(frames[i].second));
            EXPECT_FALSE(a.width == b.width && a.height == b.height && a.rgba == b.rgba)
                << frames[i].second << " repeats " << frames[i - 1].second;
        }
    }
}

// The game derives bodies and placement from picture sizes; these are the sizes it was tuned for.
TEST(BuiltAssets, PicturesHaveTheSizesTheRulesExpect)
{
    struct Expected
    {
        const char* path;
        int width, height;
    };
    // For bosses, vehicles and maps the first and the last number stand for the whole family.
    const Expected table[] = {
        {"ui/ball/boss0.png", 500, 500},        {"ui/ball/boss6.png", 500, 500},
        {"ui/ball/plane0.png", 300, 300},       {"ui/ball/plane9.png", 300, 300},
        {"ui/map/bg0.jpg", 1536, 2048},         {"ui/map/bg10.jpg", 1536, 2048},
        {"ui/map/bg0_1.png", 1536, 520},        {"ui/common/digits_white.png", 640, 88},
        {"ui/common/atlas_star.png", 200, 100}, {"ui/common/atlas_dot.png", 96, 48},
    };
    for (const Expected& e : table) {
        const auto pixels = velmora_test::decodePicture(built(e.path));
        ASSERT_TRUE(pixels) << e.path;
        EXPECT_EQ(pixels->width, e.width) << e.path;
        EXPECT_EQ(pixels->height, e.height) << e.path;
    }
}

// A ball's body radius is 150 x its scale, so the drawn ball must fill its 300 px frame.
TEST(BuiltAssets, OrdinaryBallsFillTheirFrame)
{
    for (int map = 0; map <= 10; ++map) {
        const std::string path = "ui/ball/ball" + std::to_string(map) + ".plist";
        const LoadedSheet* sheet = loadSheet(path);
        ASSERT_TRUE(sheet) << path;
        for (int tier = 1; tier <= 8; ++tier) {
            const std::string name = "ball" + std::to_string(map) + "_" + std::to_string(tier) + ".png";
            const Pixels ball = velmora_test::wholeFrame(sheet->texture, sheet->info.frames.at(name));
            ASSERT_EQ(ball.width, 300) << name;
            ASSERT_EQ(ball.height, 300) << name;
            // Starts inverted, so a row without solid pixels gives a width of -300 and fails the
            // check below.
            int left = ball.width, right = -1;
            for (int x = 0; x < ball.width; ++x) {
                if (ball.alpha(x, ball.height / 2) > 128) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
            // The balls are drawn with radius 146, about 292 px across, which leaves a few pixels
            // for the soft edge.
            EXPECT_GE(right - left + 1, 288) << name << " is drawn too small for its body";
            EXPECT_EQ(ball.alpha(2, 2), 0) << name << " spills into its corner";
        }
    }
}
