// Feeds arbitrary files to the sprite-sheet reader, next to a picture it can use, and makes a
// sprite of every frame it accepts, as the effects and balls do.
#include "engine/base/Ref.h"
#include "engine/render/Image.h"
#include "engine/render/PropertyList.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "tests/fuzz/FuzzFolder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The sheet names its picture, or falls back to the picture of its own name.
    static const bool pictureWritten = engine::Image(64, 64).savePng(velmora_test::scratchFolder() + "sheet.png") &&
                                       engine::Image(8, 8).savePng(velmora_test::scratchFolder() + "coin.png");
    if (!pictureWritten) {
        std::abort();
    }
    const std::string path = velmora_test::writeInput("sheet.plist", data, size);
    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::instance();
    if (cache.addSpriteFramesWithFile(path)) {
        const std::optional<engine::PlistValue> sheet =
            engine::parsePropertyList(std::string(reinterpret_cast<const char*>(data), size), "the input");
        const engine::PlistValue* frames = sheet ? sheet->find("frames") : nullptr;
        if (frames == nullptr) {
            __builtin_trap(); // the cache took a sheet without frames
        }
        for (const auto& entry : frames->entries) {
            if (engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(entry.first)) {
                (void)sprite->getContentSize();
            }
        }
    }
    cache.removeSpriteFrames();
    engine::TextureCache::instance().removeAllTextures();
    engine::AutoreleasePool::instance().drain();
    return 0;
}
