#pragma once
// Frames of the loaded sprite sheets, by frame name.
//
// A sheet is an XML property list: "frames" maps each frame name to { "frame" "{{x,y},{w,h}}",
// "offset" "{x,y}", "rotated" <true/>|<false/>, "sourceSize" "{w,h}", "sourceColorRect" ... };
// "metadata" holds "format" 2, "textureFileName" and "size". The picture lies beside the sheet.
// Loading a sheet twice is harmless: the second call finds it loaded and changes nothing, so
// frames that callers hold stay the cache's frames.
#include <string>
#include <unordered_map>

#include "engine/base/Ref.h"
#include "engine/host/ResolvedNames.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

class SpriteFrameCache
{
public:
    static SpriteFrameCache& instance();

    /// Adds every frame of the sheet. False (and one log line) when the sheet or its picture is
    /// missing or unreadable; frames read before a bad entry are kept.
    bool addSpriteFramesWithFile(const std::string& plistName);
    /// Starts loading the sheet's picture ahead of `addSpriteFramesWithFile`, its pixels decoded off
    /// the main thread (TextureCache::prefetchImage), so that adding the sheet later costs the
    /// main thread the sheet's frames only. Problems are left for `addSpriteFramesWithFile` to report.
    /// For a loaded sheet whose picture is at rest, wakes the picture the same way.
    void prefetchSpriteFramesWithFile(const std::string& plistName);
    /// Puts the sheet's picture at rest while nothing draws it (TextureCache::restImage): a loaded
    /// sheet keeps its frames, which decode the picture again when drawn unless
    /// `prefetchSpriteFramesWithFile` woke it first; a sheet not loaded yet is then added without
    /// decoding its picture.
    void restSpriteFramesWithFile(const std::string& plistName);
    bool isSpriteFramesWithFileLoaded(const std::string& plistName) const;
    /// Adds or replaces one frame under a name.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    /// Null (and one log line) for a name no loaded sheet has.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    void removeSpriteFrames();
    std::size_t size() const { return m_frames.size(); }

private:
    bool addFramesOf(const std::string& plistName, const std::string& fullPath);
    /// The name of the sheet's picture; empty when the sheet is missing or unreadable.
    std::string pictureOf(const std::string& plistName) const;

    std::unordered_map<std::string, RefPtr<SpriteFrame>> m_frames;
    /// The loaded sheets' pictures, by the sheet's full path.
    std::unordered_map<std::string, std::string> m_loadedSheets;
    /// The names loaded sheets were asked for by (game code asks again at every coin), so that
    /// asking again reads no file.
    ResolvedNames<bool> m_loadedNames;
};

} // namespace engine
