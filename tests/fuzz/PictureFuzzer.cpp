// Feeds arbitrary bytes to the picture decoder (PNG and JPEG) and makes a texture of whatever it
// decodes, as the texture cache does.
#include "engine/base/Ref.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<std::uint8_t> bytes(data, data + size);
    std::optional<engine::Image> image = engine::Image::decode(bytes, "the input");
    if (image) {
        const std::size_t expected = static_cast<std::size_t>(image->width()) * static_cast<std::size_t>(image->height()) * 4;
        if (image->pixels().size() != expected) {
            __builtin_trap(); // the decoder gave fewer or more pixels than its size says
        }
        if (engine::Texture2D* texture = engine::Texture2D::createWithImage(std::move(*image))) {
            (void)texture->getContentSize();
        }
    }
    engine::AutoreleasePool::instance().drain();
    return 0;
}
