/*
 * Builds one looping sprite for each edge of the visible area and gathers the textures its frames
 * come from. init calls makeEdge once per side, which looks the frames up by name, so the sheets
 * must be loaded before create is called. The gathered textures are what restPictures and
 * wakePictures work on, letting the owner free and decode them around a buff while the sprites
 * stay in place.
 */
#include "game/play/UIGameBuffAnimation.h"

#include <algorithm>
#include <new>
#include <utility>
#include <vector>

#include "engine/actions/Animate.h"
#include "engine/actions/RepeatForever.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "framework/log/Log.h"

namespace {

// With kFrameDelay at 0.05 seconds, one loop of a side takes 4 * 0.05 = 0.2 seconds.
constexpr int kFramesPerSide = 4;

/// The frame name of `format` with its "%s" replaced by the side and its "%d" by the index. Done
/// by hand so that a format with other conversions can never read past its arguments.
std::string frameName(const std::string& format, const char* side, int index)
{
    // For example "fire_%s%d.png" with "down" and 2 gives "fire_down2.png". The first of each mark
    // is replaced, and a format lacking one is left as it is there.
    std::string name = format;
    const std::size_t sidePos = name.find("%s");
    if (sidePos != std::string::npos) {
        name.replace(sidePos, 2, side);
    }
    const std::size_t indexPos = name.find("%d");
    if (indexPos != std::string::npos) {
        name.replace(indexPos, 2, std::to_string(index));
    }
    return name;
}

} // namespace

UIGameBuffAnimation* UIGameBuffAnimation::create(std::string sheet, std::string frameFormat)
{
    return engine::makeConstructed<UIGameBuffAnimation>(std::move(sheet), std::move(frameFormat));
}

UIGameBuffAnimation::UIGameBuffAnimation(std::string sheet, std::string frameFormat)
    : m_strSheet(std::move(sheet)), m_strFrameFormat(std::move(frameFormat))
{
}

// Succeeds even when edges are missing, so each sprite pointer may be null afterwards.
bool UIGameBuffAnimation::init()
{
    if (!ruvo::UILayer::init()) {
        return false;
    }
    const engine::Director& director = engine::Director::instance();
    const engine::Vec2 origin = director.getVisibleOrigin();
    const engine::Size visible = director.getVisibleSize();
    const float midX = origin.x + visible.width * 0.5f;
    const float midY = origin.y + visible.height * 0.5f;

    // Each anchor lies on the sprite's outer side, so the picture touches its edge and reaches
    // inward. With origin (0, 0) and a visible size of 1080 x 1920, "down" stands at (540, 0) and
    // "up" at (540, 1920).
    m_pDown = makeEdge("down", engine::Vec2(0.5f, 0.0f), engine::Vec2(midX, origin.y));
    m_pLeft = makeEdge("left", engine::Vec2(0.0f, 0.5f), engine::Vec2(origin.x, midY));
    m_pRight = makeEdge("right", engine::Vec2(1.0f, 0.5f), engine::Vec2(origin.x + visible.width, midY));
    m_pUp = makeEdge("up", engine::Vec2(0.5f, 1.0f), engine::Vec2(midX, origin.y + visible.height));
    return true;
}

engine::Sprite* UIGameBuffAnimation::makeEdge(const char* side, engine::Vec2 anchor, engine::Vec2 position)
{
    const engine::SpriteFrameCache& cache = engine::SpriteFrameCache::instance();
    std::vector<engine::Ref*> frames;
    for (int index = 0; index < kFramesPerSide; ++index) {
        frames.push_back(cache.getSpriteFrameByName(frameName(m_strFrameFormat, side, index)));
    }
    // Only the first frame decides whether the side is built; the loop below passes over a later
    // one that is missing.
    if (frames.front() == nullptr) {
        RUVO_LOG("UIGameBuffAnimation::makeEdge", "frame %s of %s is not loaded; the %s edge stays empty",
                 frameName(m_strFrameFormat, side, 0).c_str(), m_strSheet.c_str(), side);
        return nullptr;
    }
    for (engine::Ref* frame : frames) {
        auto* spriteFrame = static_cast<engine::SpriteFrame*>(frame);
        engine::Texture2D* picture = spriteFrame != nullptr ? spriteFrame->getTexture() : nullptr;
        const auto isIt = [picture](const engine::RefPtr<engine::Texture2D>& known) {
            return known.get() == picture;
        };
        // Frames packed on one sheet share a texture, and it is listed once: 16 frames spread over
        // two sheets give two entries. The list is shared by all four sides, and its references
        // keep the textures alive with this layer.
        if (picture != nullptr && std::none_of(m_pictures.begin(), m_pictures.end(), isIt)) {
            m_pictures.emplace_back(picture);
        }
    }
    engine::Sprite* edge = engine::Sprite::createWithSpriteFrame(static_cast<engine::SpriteFrame*>(frames.front()));
    if (edge == nullptr) {
        return nullptr;
    }
    edge->setAnchorPoint(anchor);
    edge->setPosition(position);
    addChild(edge);
    edge->runAction(engine::RepeatForever::create(engine::Animate::create(engine::Animation::create(frames, kFrameDelay))));
    return edge;
}

// The owner hides the layer first, since a visible edge would have its picture decoded again at
// the next draw.
void UIGameBuffAnimation::restPictures()
{
    for (const engine::RefPtr<engine::Texture2D>& picture : m_pictures) {
        engine::TextureCache::instance().restTexture(*picture);
    }
}

// Meant for the time before the layer is shown; it does not change visibility.
void UIGameBuffAnimation::wakePictures()
{
    for (const engine::RefPtr<engine::Texture2D>& picture : m_pictures) {
        engine::TextureCache::instance().wakeTexture(*picture);
    }
}
