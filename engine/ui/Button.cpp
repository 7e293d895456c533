/*
 * A push button that shows one of three pictures for its state and may carry a title. Picture and
 * title both hang under an inner face node, so the press zoom scales them together while the
 * button's own scale stays untouched. State changes go through showPicture, which picks the
 * texture, and size changes through fitContent, which lays out the face and its children. The
 * title label is made only when first needed; until then its look is kept in m_titleStyle.
 */
#include "engine/ui/Button.h"

#include "engine/actions/IntervalActions.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/ui/TextLooks.h"

namespace engine::ui {

namespace {

constexpr int kZoomActionTag = 0x200A;

} // namespace

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled)
{
    Button* button = make<Button>();
    // The result of loading is not passed on: the button is returned even if a picture is missing,
    // and then simply has none set.
    if (button != nullptr && !normal.empty()) {
        button->loadPictures(normal, pressed, disabled);
    }
    return button;
}

bool Button::init()
{
    if (!Widget::init()) {
        return false;
    }
    m_face = Node::create();
    m_picture = NineSliceSprite::create();
    if (m_face == nullptr || m_picture == nullptr) {
        return false;
    }
    m_face->setAnchorPoint({0.5f, 0.5f});
    m_picture->setAnchorPoint({0.5f, 0.5f});
    m_face->addChild(m_picture);
    addChild(m_face, kInternalZOrder);
    setTouchEnabled(true);
    return true;
}

bool Button::loadPictures(const std::string& normal, const std::string& pressed, const std::string& disabled)
{
    TextureCache& cache = TextureCache::instance();
    Texture2D* normalTexture = cache.addImage(normal);
    // An empty name means the normal picture stands in for that state.
    Texture2D* pressedTexture = pressed.empty() ? normalTexture : cache.addImage(pressed);
    Texture2D* disabledTexture = disabled.empty() ? normalTexture : cache.addImage(disabled);
    // Checked before any member changes, so a failed load leaves the button with its former
    // pictures.
    if (normalTexture == nullptr || pressedTexture == nullptr || disabledTexture == nullptr) {
        return false;
    }
    m_normal = normalTexture;
    m_pressed = pressedTexture;
    m_disabled = disabledTexture;
    m_normalFile = normal;
    m_pressedFile = pressed;
    m_disabledFile = disabled;
    showPicture();
    fitContent();
    return true;
}

void Button::setContentSize(const Size& size)
{
    // From here on the size belongs to the caller, and loading another picture no longer changes
    // it.
    m_fixedSize = true;
    Widget::setContentSize(size);
    fitContent();
}

void Button::fitContent()
{
    if (m_face == nullptr) {
        return;
    }
    const Size pictureSize = m_normal ? m_normal->getContentSize() : Size();
    if (!m_fixedSize) {
        // Calls the base version on purpose: the button's own setContentSize would mark the size
        // as fixed and call back into this method.
        Widget::setContentSize(pictureSize);
    }
    const Size& size = getContentSize();
    m_face->setContentSize(size);
    m_face->setPosition(size.width * 0.5f, size.height * 0.5f);
    m_picture->setPosition(size.width * 0.5f, size.height * 0.5f);
    m_picture->setSize(size);
    if (m_title != nullptr) {
        m_title->setPosition(size.width * 0.5f, size.height * 0.5f);
    }
}

void Button::showPicture()
{
    // Disabled wins over highlighted, so a button disabled while pressed shows the disabled
    // picture.
    Texture2D* texture = !isEnabled() ? m_disabled.get() : isHighlighted() ? m_pressed.get() : m_normal.get();
    if (texture != nullptr && m_picture != nullptr) {
        m_picture->setPicture(texture);
    }
}

void Button::onHighlightChanged(bool highlighted)
{
    showPicture();
    if (!m_pressedZoom) {
        return;
    }
    // A quick press and release would otherwise leave two zooms pulling at the same scale. The new
    // one starts from wherever the old one stopped.
    m_face->stopActionByTag(kZoomActionTag);
    const float target = highlighted ? kPressedZoom : 1.0f;
    if (!isRunning()) {
        // Leaving the scene while pressed: no frames will run the zoom back.
        m_face->setScale(target);
        return;
    }
    if (Action* zoom = ScaleTo::create(kZoomSeconds, target)) {
        zoom->setTag(kZoomActionTag);
        m_face->runAction(zoom);
    }
}

void Button::setCaps(const Caps& caps)
{
    m_picture->setCaps(caps);
}

float Button::getContentZoom() const
{
    return m_face != nullptr ? m_face->getScale() : 1.0f;
}

void Button::setEnabled(bool enabled)
{
    Widget::setEnabled(enabled);
    showPicture();
}

Label* Button::getTitleLabel()
{
    // Made on first use, so a button without a title carries no label. fitContent then centres it,
    // since earlier layouts had no title to place.
    if (m_title == nullptr && m_face != nullptr) {
        m_title = Label::createWithSystemFont(m_titleStyle.text, m_titleStyle.font, m_titleStyle.fontSize);
        if (m_title != nullptr) {
            m_title->setAnchorPoint({0.5f, 0.5f});
            m_face->addChild(m_title, 1);
            fitContent();
        }
    }
    return m_title;
}

void Button::setTitleText(const std::string& text)
{
    // Stored before the label is fetched, so a label made by this very call already starts with
    // the new text. The other title setters follow the same order.
    m_titleStyle.text = text;
    if (Label* title = getTitleLabel()) {
        title->setString(text);
    }
}

std::string Button::getTitleText() const
{
    return m_titleStyle.text;
}

void Button::setTitleFontSize(float size)
{
    m_titleStyle.fontSize = size;
    if (Label* title = getTitleLabel()) {
        title->setSystemFontSize(size);
    }
}

float Button::getTitleFontSize() const
{
    return m_titleStyle.fontSize;
}

void Button::setTitleFontName(const std::string& font)
{
    m_titleStyle.font = font;
    if (Label* title = getTitleLabel()) {
        title->setSystemFontName(font);
    }
}

void Button::setTitleColor(const Color4B& color)
{
    m_titleStyle.color = color;
    if (Label* title = getTitleLabel()) {
        title->setTextColor(color);
    }
}

void Button::applyTitleStyle(const TextLook& style)
{
    m_titleStyle = style;
    // Avoids making a label just to show nothing. An existing label still gets the style, so its
    // text can be cleared this way.
    if (style.text.empty() && m_title == nullptr) {
        return;
    }
    if (Label* title = getTitleLabel()) {
        applyTextLook(*title, style);
    }
}

Node* Button::getRenderer()
{
    return m_picture;
}

void Button::copyPropertiesFrom(const Widget& source)
{
    Widget::copyPropertiesFrom(source);
    const auto* button = dynamic_cast<const Button*>(&source);
    // A source of another widget type gives only what the base class copies.
    if (button == nullptr) {
        return;
    }
    // Set after the base copy and before fitContent, which uses it to decide between keeping the
    // size and taking the picture's.
    m_fixedSize = button->m_fixedSize;
    m_picture->setCaps(button->m_picture->getCaps());
    m_pressedZoom = button->m_pressedZoom;
    m_normal = button->m_normal;
    m_pressed = button->m_pressed;
    m_disabled = button->m_disabled;
    m_normalFile = button->m_normalFile;
    m_pressedFile = button->m_pressedFile;
    m_disabledFile = button->m_disabledFile;
    applyTitleStyle(button->m_titleStyle);
    // The pictures were assigned directly, without loadPictures, so the display and layout have to
    // be refreshed here.
    showPicture();
    fitContent();
}

} // namespace engine::ui
