#include "game/app/SharedSheets.h"

#include "engine/scene/SpriteFrameCache.h"
#include "framework/tools/StringTools.h"

namespace {

std::vector<std::string> numbered(const char* pattern, int count)
{
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        names.push_back(ruvo::StringTools::format(pattern, i));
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
    static const std::vector<Step> steps{
        {5, numbered("texiao/fire_mad-%d.plist", 5)},
        {10, numbered("texiao/light-%d.plist", 4)},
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
        engine::SpriteFrameCache::instance().prefetchSpriteFramesWithFile(sheet);
    });
}
