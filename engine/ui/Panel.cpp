/*
 * Adds a colour layer and a nine-slice picture to a widget as internal children, each made on
 * first use at the panel's current size. From then on setContentSize passes every new size to
 * them, so they keep filling the panel. Copying goes through the same setters, which gives the
 * copy its own layer and sprite.
 */
#include "engine/ui/Panel.h"

#include "engine/render/TextureCache.h"
#include "engine/scene/LayerColor.h"

namespace engine::ui {

Panel* Panel::create(const Size& size)
{
    Panel* panel = make<Panel>();
    if (panel != nullptr) {
        panel->setContentSize(size);
    }
    return panel;
}

bool Panel::init()
{
    if (!Widget::init()) {
        return false;
    }
    setAnchorPoint({0.0f, 0.0f});
    return true;
}

void Panel::setContentSize(const Size& size)
{
    Widget::setContentSize(size);
    if (m_colorLayer != nullptr) {
        m_colorLayer->setContentSize(size);
    }
    if (m_picture != nullptr) {
        m_picture->setSize(size);
    }
}

void Panel::setBackgroundColor(const Color4B& color)
{
    if (m_colorLayer == nullptr) {
        m_colorLayer = LayerColor::create(color, getContentSize().width, getContentSize().height);
        // On failure the stored colour stays untouched, so the getter does not report a colour
        // that has no layer.
        if (m_colorLayer == nullptr) {
            return;
        }
        addChild(m_colorLayer, kInternalZOrder);
    }
    m_backgroundColor = color;
    // A new layer already has this colour, but an existing one needs it. Alpha is passed
    // separately, as the layer's opacity.
    m_colorLayer->setColor(color.rgb());
    m_colorLayer->setOpacity(color.a);
}

void Panel::removeBackgroundColor()
{
    m_backgroundColor.reset();
    if (m_colorLayer != nullptr) {
        m_colorLayer->removeFromParent();
        // Cleared because the layer may be gone once it has left its parent; a null pointer also
        // makes the next setBackgroundColor build a new one.
        m_colorLayer = nullptr;
    }
}

NineSliceSprite* Panel::backgroundSprite()
{
    // Created on demand for both the picture and the caps, so caps can be set before a picture is
    // loaded and are kept when it arrives.
    if (m_picture == nullptr) {
        m_picture = NineSliceSprite::create();
        if (m_picture == nullptr) {
            return nullptr;
        }
        m_picture->setAnchorPoint({0.0f, 0.0f});
        m_picture->setSize(getContentSize());
        addChild(m_picture, kInternalZOrder + 1);
    }
    return m_picture;
}

bool Panel::setBackgroundPicture(const std::string& file)
{
    Texture2D* texture = TextureCache::instance().addImage(file);
    // The sprite is requested only once the texture is there. A failed first load thus adds no
    // empty sprite, which getRenderer would otherwise return in place of the panel.
    NineSliceSprite* sprite = texture != nullptr ? backgroundSprite() : nullptr;
    if (sprite == nullptr) {
        return false;
    }
    m_backgroundFile = file;
    sprite->setPicture(texture);
    return true;
}

void Panel::setBackgroundCaps(const Caps& caps)
{
    if (NineSliceSprite* sprite = backgroundSprite()) {
        sprite->setCaps(caps);
    }
}

Node* Panel::getRenderer()
{
    return m_picture != nullptr ? static_cast<Node*>(m_picture) : this;
}

void Panel::copyPropertiesFrom(const Widget& source)
{
    Widget::copyPropertiesFrom(source);
    const auto* panel = dynamic_cast<const Panel*>(&source);
    if (panel == nullptr) {
        return;
    }
    // A source without a colour or picture leaves this panel's own as it is.
    if (panel->m_backgroundColor) {
        setBackgroundColor(*panel->m_backgroundColor);
    }
    if (panel->m_picture != nullptr) {
        setBackgroundCaps(panel->m_picture->getCaps());
        setBackgroundPicture(panel->m_backgroundFile);
    }
}

} // namespace engine::ui
