/*
 * Draws the bar by cropping one child sprite to the filled share of its picture. The setters store
 * their value and end in showFill, which works out the sprite's frame, anchor, position and scale
 * afresh from the stored fields, so they can be called in any order. The sprite is made in init
 * and stays hidden until a picture has loaded.
 */
#include "engine/ui/LoadingBar.h"

#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

#include <algorithm>

namespace engine::ui {

LoadingBar* LoadingBar::create(const std::string& file, float percent)
{
    LoadingBar* bar = make<LoadingBar>();
    if (bar != nullptr) {
        if (!file.empty()) {
            bar->loadPicture(file);
        }
        bar->setPercent(percent);
    }
    return bar;
}

bool LoadingBar::init()
{
    if (!Widget::init()) {
        return false;
    }
    m_picture = Sprite::create();
    if (m_picture == nullptr) {
        return false;
    }
    m_picture->setVisible(false);
    addChild(m_picture, kInternalZOrder);
    return true;
}

bool LoadingBar::loadPicture(const std::string& file)
{
    Texture2D* texture = TextureCache::instance().addImage(file);
    if (texture == nullptr) {
        return false;
    }
    m_file = file;
    m_picture->setTexture(texture);
    m_picture->setVisible(true);
    // The base version is called because the override would set m_fixedSize, and the next picture
    // could then no longer give the bar its own size.
    if (!m_fixedSize) {
        Widget::setContentSize(texture->getContentSize());
    }
    showFill();
    return true;
}

void LoadingBar::setDirection(BarDirection direction)
{
    m_direction = direction;
    showFill();
}

void LoadingBar::setPercent(float percent)
{
    m_percent = std::clamp(percent, 0.0f, 100.0f);
    showFill();
}

void LoadingBar::setContentSize(const Size& size)
{
    m_fixedSize = true;
    Widget::setContentSize(size);
    showFill();
}

void LoadingBar::showFill()
{
    // Also covers calls that come before init has made the sprite.
    Texture2D* texture = m_picture == nullptr ? nullptr : m_picture->getTexture();
    if (texture == nullptr) {
        return;
    }
    const Size full = texture->getContentSize();
    const Size& box = getContentSize();
    const float filled = full.width * m_percent / 100.0f;
    // The filled share of the picture, from the side the bar grows from, stretched as the whole
    // picture is stretched to the box.
    const bool fromLeft = m_direction == BarDirection::LeftToRight;
    // A picture 200 wide at 25 percent has a filled width of 50: the share starts at x 0 from the
    // left, or at x 150 from the right.
    const Rect share(fromLeft ? 0.0f : full.width - filled, 0.0f, filled, full.height);
    if (m_fill) {
        m_fill->init(texture, share, false, Vec2(), share.size);
    } else {
        m_fill = SpriteFrame::create(texture, share);
    }
    m_picture->setSpriteFrame(m_fill.get());
    // The anchor lies on the side the bar grows from, so that edge stays still while the other
    // moves with the percent.
    m_picture->setAnchorPoint({fromLeft ? 0.0f : 1.0f, 0.0f});
    m_picture->setPosition(fromLeft ? 0.0f : box.width, 0.0f);
    // The scale is taken from the whole picture, not from the share: 200 wide in a box of 300
    // gives 1.5, so a share of 50 covers 75, still 25 percent. A side of zero length keeps scale 1
    // to avoid dividing by zero.
    m_picture->setScale(full.width > 0.0f ? box.width / full.width : 1.0f,
                        full.height > 0.0f ? box.height / full.height : 1.0f);
}

Node* LoadingBar::getRenderer()
{
    return m_picture;
}

void LoadingBar::copyPropertiesFrom(const Widget& source)
{
    Widget::copyPropertiesFrom(source);
    const auto* bar = dynamic_cast<const LoadingBar*>(&source);
    if (bar == nullptr) {
        return;
    }
    // These fields go in before loadPicture, which reads m_fixedSize to decide on the box and
    // draws with the direction and percent.
    m_direction = bar->m_direction;
    m_percent = bar->m_percent;
    m_fixedSize = bar->m_fixedSize;
    if (!bar->m_file.empty()) {
        loadPicture(bar->m_file);
    }
}

} // namespace engine::ui
