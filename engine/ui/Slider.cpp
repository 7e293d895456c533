/*
 * Shows a percent with up to three sprites: the track gives the widget its size, the fill is
 * cropped to the percent and the thumb is moved along the track. loadPictures swaps the sprites as
 * a set, and setPercent stores the value. Both end in showPercent, which places the fill and thumb
 * from the percent and the widget's size.
 */
#include "engine/ui/Slider.h"

#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

#include <algorithm>

namespace engine::ui {

namespace {

/// A sprite of the picture, or null for an empty name.
Sprite* pictureSprite(Texture2D* texture)
{
    return texture != nullptr ? Sprite::createWithTexture(texture) : nullptr;
}

} // namespace

Slider* Slider::create()
{
    return make<Slider>();
}

bool Slider::init()
{
    return Widget::init();
}

bool Slider::loadPictures(const std::string& track, const std::string& fill, const std::string& thumb)
{
    TextureCache& cache = TextureCache::instance();
    Texture2D* trackTexture = cache.addImage(track);
    Texture2D* fillTexture = fill.empty() ? nullptr : cache.addImage(fill);
    Texture2D* thumbTexture = thumb.empty() ? nullptr : cache.addImage(thumb);
    // Everything is checked before the old sprites are touched. An empty fill or thumb name is no
    // failure, but the track has no such exception.
    if (trackTexture == nullptr || (!fill.empty() && fillTexture == nullptr) ||
        (!thumb.empty() && thumbTexture == nullptr)) {
        return false;
    }
    for (Sprite* old : {m_track, m_fill, m_thumb}) {
        if (old != nullptr) {
            old->removeFromParent();
        }
    }
    // A part left out this time becomes null here, so no pointer to its removed sprite stays
    // behind.
    m_track = pictureSprite(trackTexture);
    m_fill = pictureSprite(fillTexture);
    m_thumb = pictureSprite(thumbTexture);
    m_trackFile = track;
    m_fillFile = fill;
    m_thumbFile = thumb;
    // Counts up for each part present, which keeps the fill above the track and the thumb on top.
    int z = kInternalZOrder;
    for (Sprite* part : {m_track, m_fill, m_thumb}) {
        if (part != nullptr) {
            addChild(part, z++);
        }
    }
    if (m_track != nullptr) {
        m_track->setAnchorPoint({0.0f, 0.0f});
        // Has to come before showPercent, which reads this size.
        setContentSize(trackTexture->getContentSize());
    }
    if (m_fill != nullptr) {
        // With the anchor on its left edge the fill grows to the right only.
        m_fill->setAnchorPoint({0.0f, 0.5f});
    }
    if (m_thumb != nullptr) {
        m_thumb->setAnchorPoint({0.5f, 0.5f});
    }
    showPercent();
    return m_track != nullptr;
}

void Slider::setPercent(float percent)
{
    m_percent = std::clamp(percent, 0.0f, 100.0f);
    showPercent();
}

void Slider::showPercent()
{
    const Size& size = getContentSize();
    const float share = m_percent / 100.0f;
    if (m_fill != nullptr) {
        Texture2D* texture = m_fill->getTexture();
        // Read from the texture, since the sprite's frame holds just the share shown last.
        const Size full = texture->getContentSize();
        m_fill->setSpriteFrame(SpriteFrame::create(texture, Rect(0.0f, 0.0f, full.width * share, full.height)));
        // Centres the full fill on the track, not the cropped part, so its left edge stays still.
        // For a track 200 wide and a fill 180 wide at 50 percent, the fill covers x 10 to 100 and
        // the thumb is centred at 100.
        m_fill->setPosition((size.width - full.width) * 0.5f, size.height * 0.5f);
    }
    if (m_thumb != nullptr) {
        m_thumb->setPosition(size.width * share, size.height * 0.5f);
    }
}

Node* Slider::getRenderer()
{
    return m_track != nullptr ? static_cast<Node*>(m_track) : this;
}

Node* Slider::getThumb() const
{
    return m_thumb;
}

void Slider::copyPropertiesFrom(const Widget& source)
{
    Widget::copyPropertiesFrom(source);
    const auto* slider = dynamic_cast<const Slider*>(&source);
    if (slider == nullptr) {
        return;
    }
    // Set first, so that loadPictures already draws with the copied percent.
    m_percent = slider->m_percent;
    if (!slider->m_trackFile.empty()) {
        loadPictures(slider->m_trackFile, slider->m_fillFile, slider->m_thumbFile);
    }
}

} // namespace engine::ui
