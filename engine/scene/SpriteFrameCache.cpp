/*
 * Loads sprite sheets and serves their frames by name from one shared cache. Adding a sheet
 * resolves its name to a full path, parses the list, loads the picture and then stores the frames.
 * Loaded sheets are remembered twice: by full path together with their picture, and by each name
 * they were requested under, which spares repeated requests the path lookup. Prefetching and
 * resting need only the picture's name, so they also work for a sheet that is not loaded yet.
 */
#include "engine/scene/SpriteFrameCache.h"

#include "engine/host/AssetFiles.h"
#include "engine/render/PropertyList.h"
#include "engine/host/Console.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

std::string folderOf(const std::string& name)
{
    // The slash is kept so a file name can be appended directly: "ui/ball.plist" gives "ui/", and
    // a name without a folder gives an empty string.
    const std::size_t slash = name.find_last_of('/');
    return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

/// The sheet's picture beside it; empty (with a log line) for a name that would leave the assets.
std::string pictureNameOf(const std::string& plistName, const PlistValue* metadata)
{
    const PlistValue* fileName = metadata != nullptr ? metadata->find("textureFileName") : nullptr;
    if (fileName != nullptr && !fileName->text.empty()) {
        // Checks the name as the sheet gives it, before the sheet's folder is put in front.
        if (!AssetFiles::isAssetName(fileName->text)) {
            writeConsoleLine("sprite sheet " + plistName + " names its picture \"" + fileName->text +
                             "\", which is not a name inside the assets (relative, without \"..\")");
            return std::string();
        }
        return folderOf(plistName) + fileName->text;
    }
    // Without a picture name in the metadata, the sheet's own name decides: "ui/ball.plist" leads
    // to "ui/ball.png".
    const std::size_t dot = plistName.find_last_of('.');
    return plistName.substr(0, dot) + ".png";
}

std::string textOf(const PlistValue& frame, const char* key)
{
    // A missing key reads as empty text, which addFramesOf relies on to notice an absent
    // sourceSize.
    const PlistValue* value = frame.find(key);
    return value != nullptr ? value->text : std::string();
}

} // namespace

SpriteFrameCache& SpriteFrameCache::instance()
{
    static SpriteFrameCache cache;
    return cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistName)
{
    if (m_loadedNames.find(plistName) != nullptr) {
        return true;
    }
    const std::string fullPath = AssetFiles::instance().fullPathForFilename(plistName);
    if (fullPath.empty()) {
        writeConsoleLine("missing sprite sheet " + plistName);
        return false;
    }
    // When another name already loaded the same file, only the new name is recorded. Failures are
    // not recorded, so a later call tries again.
    if (m_loadedSheets.count(fullPath) == 0 && !addFramesOf(plistName, fullPath)) {
        return false;
    }
    m_loadedNames.remember(plistName, true);
    return true;
}

void SpriteFrameCache::prefetchSpriteFramesWithFile(const std::string& plistName)
{
    TextureCache::instance().prefetchImage(pictureOf(plistName));
}

void SpriteFrameCache::restSpriteFramesWithFile(const std::string& plistName)
{
    TextureCache::instance().restImage(pictureOf(plistName));
}

std::string SpriteFrameCache::pictureOf(const std::string& plistName) const
{
    const std::string fullPath = AssetFiles::instance().fullPathForFilename(plistName);
    // A loaded sheet answers from memory. Otherwise the sheet is read and parsed just for its
    // picture's name, and nothing is stored. An empty path finds nothing here, as only resolved
    // paths are ever entered.
    if (auto loaded = m_loadedSheets.find(fullPath); loaded != m_loadedSheets.end()) {
        return loaded->second;
    }
    const std::vector<std::uint8_t> bytes =
        fullPath.empty() ? std::vector<std::uint8_t>() : AssetFiles::instance().getDataFromFile(fullPath);
    if (bytes.empty()) {
        return std::string();
    }
    const std::optional<PlistValue> sheet = parsePropertyList(std::string(bytes.begin(), bytes.end()), plistName);
    return sheet ? pictureNameOf(plistName, sheet->find("metadata")) : std::string();
}

bool SpriteFrameCache::addFramesOf(const std::string& plistName, const std::string& fullPath)
{
    const std::vector<std::uint8_t> bytes = AssetFiles::instance().getDataFromFile(fullPath);
    std::optional<PlistValue> sheet = parsePropertyList(std::string(bytes.begin(), bytes.end()), plistName);
    if (!sheet) {
        return false;
    }
    const PlistValue* frames = sheet->find("frames");
    if (frames == nullptr || !frames->isDictionary()) {
        writeConsoleLine("sprite sheet " + plistName + " has no \"frames\" dictionary");
        return false;
    }
    const std::string pictureName = pictureNameOf(plistName, sheet->find("metadata"));
    Texture2D* texture = pictureName.empty() ? nullptr : TextureCache::instance().addImage(pictureName);
    // The last check that can reject the whole sheet; it comes before any frame is stored, so a
    // rejected sheet leaves the cache's frames as they were.
    if (texture == nullptr) {
        writeConsoleLine("sprite sheet " + plistName + " cannot load its picture " + pictureName);
        return false;
    }
    for (const auto& [name, frame] : frames->entries) {
        if (!frame.isDictionary() || frame.find("frame") == nullptr) {
            writeConsoleLine("sprite sheet " + plistName + ": frame " + name + " has no rectangle; skipped");
            continue;
        }
        const Rect rect = parsePlistRect(textOf(frame, "frame"));
        const PlistValue* rotated = frame.find("rotated");
        // Without a source size the picture counts as untrimmed, and its original size is that of
        // the rectangle.
        const std::string sourceSize = textOf(frame, "sourceSize");
        SpriteFrame* spriteFrame =
            SpriteFrame::create(texture, rect, rotated != nullptr && rotated->asBool(),
                                parsePlistPoint(textOf(frame, "offset")),
                                sourceSize.empty() ? rect.size : parsePlistSize(sourceSize));
        // The first frame under a name wins, even across sheets, so pointers handed out earlier
        // still match the cache. Only addSpriteFrame replaces an existing one.
        if (m_frames.count(name) == 0) {
            m_frames[name] = spriteFrame;
        }
    }
    // Entered only once the frames are stored, since this entry is what makes later calls skip
    // loading.
    m_loadedSheets[fullPath] = pictureName;
    return true;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plistName) const
{
    if (m_loadedNames.find(plistName) != nullptr) {
        return true;
    }
    // Catches a sheet that was loaded under a different name for the same file.
    const std::string fullPath = AssetFiles::instance().fullPathForFilename(plistName);
    return !fullPath.empty() && m_loadedSheets.count(fullPath) != 0;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name)
{
    if (frame != nullptr) {
        m_frames[name] = frame;
    }
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const
{
    auto found = m_frames.find(name);
    if (found == m_frames.end()) {
        writeConsoleLine("no sprite frame named " + name);
        return nullptr;
    }
    // The cache keeps its own reference; a caller that needs the frame beyond removeSpriteFrames
    // must retain it.
    return found->second.get();
}

void SpriteFrameCache::removeSpriteFrames()
{
    // All three tables must be emptied together: a sheet still listed as loaded would make
    // addSpriteFramesWithFile return true without bringing its frames back. Frames that sprites
    // hold live on through their own references.
    m_frames.clear();
    m_loadedSheets.clear();
    m_loadedNames.clear();
}

} // namespace engine
