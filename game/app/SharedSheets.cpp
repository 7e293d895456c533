/*
 * Holds the one list of shared sheets, grouped by loading step, and walks it to rest or wake their
 * pictures. Loading reads the same list, so a sheet added here is covered by all three.
 */
#include "game/app/SharedSheets.h"

#include "engine/scene/SpriteFrameCache.h"

namespace {

constexpr const char* kMadSheets = "texiao/fire_mad-";
constexpr const char* kCoinDoubleSheets = "texiao/light-";

/// "<prefix>0.plist" ... for `count` sheets.
std::vector<std::string> numbered(const std::string& prefix, int count)
{
    // For the mad prefix and a count of 5 this gives "texiao/fire_mad-0.plist" to
    // "texiao/fire_mad-4.plist".
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        names.push_back(prefix + std::to_string(i) + ".plist");
    }
    return names;
}

template <class Visit> void forEachSheet(Visit visit)
{
    for (const SharedSheets::Step& step : SharedSheets::byStep()) {
        for (const std::string& sheet : step.sheets) {
            visit(sheet);
        }
    }
}

} // namespace

const std::vector<SharedSheets::Step>& SharedSheets::byStep()
{
    // The loading scene compares steps for equality while counting 5, 10, 15 up to 100, so a step
    // of 12 would never load.
    static const std::vector<Step> steps{
        {5, numbered(kMadSheets, 5)},
        {10, numbered(kCoinDoubleSheets, 4)},
        {15,
         {"texiao/bullets_bomb.plist", "texiao/coin.plist", "texiao/down_bomb.plist",
          "texiao/element_bomb.plist", "texiao/warning.plist"}},
        {20, {"ui/ball/ball_special.plist"}},
    };
    return steps;
}

void SharedSheets::restPictures()
{
    forEachSheet([](const std::string& sheet) {
        engine::SpriteFrameCache::instance().restSpriteFramesWithFile(sheet);
    });
}

void SharedSheets::wakePictures()
{
    forEachSheet([](const std::string& sheet) {
        if (!isBuffSheet(sheet)) {
            engine::SpriteFrameCache::instance().prefetchSpriteFramesWithFile(sheet);
        }
    });
}

bool SharedSheets::isBuffSheet(const std::string& sheet)
{
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    return sheet.rfind(kMadSheets, 0) == 0 || sheet.rfind(kCoinDoubleSheets, 0) == 0;
}
