#include "engine/render/TextureCache.h"

#include "engine/host/AssetFiles.h"
#include "engine/host/Console.h"

namespace engine {

TextureCache& TextureCache::instance()
{
    static TextureCache cache;
    return cache;
}

Texture2D* TextureCache::addImage(const std::string& name)
{
    if (name.empty()) {
        return nullptr;
    }
    const std::string fullPath = AssetFiles::instance().fullPathForFilename(name);
    if (fullPath.empty()) {
        writeConsoleLine("missing picture " + name);
        return nullptr;
    }
    if (auto found = m_textures.find(fullPath); found != m_textures.end()) {
        return found->second.get();
    }
    if (m_unreadable.count(fullPath) != 0) {
        return nullptr;
    }
    std::optional<Image> image = Image::decode(AssetFiles::instance().getDataFromFile(fullPath), name);
    Texture2D* texture = image ? Texture2D::createWithImage(std::move(*image)) : nullptr;
    if (texture == nullptr) {
        if (image) {
            writeConsoleLine("empty picture " + name);
        }
        m_unreadable.insert(fullPath);
        return nullptr;
    }
    m_textures[fullPath] = texture;
    return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& name) const
{
    const std::string fullPath = AssetFiles::instance().fullPathForFilename(name);
    auto found = m_textures.find(fullPath);
    return found == m_textures.end() ? nullptr : found->second.get();
}

void TextureCache::removeAllTextures()
{
    m_textures.clear();
    m_unreadable.clear();
}

} // namespace engine
