/*
 * Draws a string through one label that init creates and the widget keeps as an internal child.
 * The setters record their change in m_style as well as on the label, so the style stays a full
 * description that copyPropertiesFrom can replay on a clone. Changes that can alter the drawn size
 * end in fitToLabel, which stops resizing the widget once setContentSize has fixed its size.
 */
#include "engine/ui/Text.h"

#include "engine/scene/Label.h"
#include "engine/ui/TextLooks.h"

namespace engine::ui {

Text* Text::create(const std::string& text, const std::string& font, float fontSize)
{
    Text* widget = make<Text>();
    if (widget != nullptr) {
        TextLook style;
        style.text = text;
        style.font = font;
        style.fontSize = fontSize;
        widget->applyStyle(style);
    }
    return widget;
}

bool Text::init()
{
    if (!Widget::init()) {
        return false;
    }
    m_label = Label::createWithSystemFont(m_style.text, m_style.font, m_style.fontSize);
    if (m_label == nullptr) {
        return false;
    }
    m_label->setAnchorPoint({0.0f, 0.0f});
    addChild(m_label, kInternalZOrder);
    fitToLabel();
    return true;
}

void Text::fitToLabel()
{
    // The base version is called because this class's own override would set m_fixedSize and end
    // the automatic sizing.
    if (!m_fixedSize) {
        Widget::setContentSize(m_label->getContentSizeAfterUpdate());
    }
}

void Text::setContentSize(const Size& size)
{
    m_fixedSize = true;
    Widget::setContentSize(size);
    // Covers a size set before init has made the label.
    if (m_label != nullptr) {
        m_label->setVerticalAlignment(TextVAlignment::Center);
        m_label->setDimensions(size.width, size.height);
    }
}

void Text::setText(const std::string& text)
{
    m_style.text = text;
    m_label->setString(text);
    fitToLabel();
}

void Text::setFontName(const std::string& font)
{
    m_style.font = font;
    m_label->setSystemFontName(font);
    fitToLabel();
}

void Text::setFontSize(float size)
{
    m_style.fontSize = size;
    m_label->setSystemFontSize(size);
    fitToLabel();
}

void Text::setTextColor(const Color4B& color)
{
    m_style.color = color;
    m_label->setTextColor(color);
}

void Text::setAlignment(TextAlignment alignment)
{
    m_style.alignment = alignment;
    // Goes through applyTextLook, which holds the mapping from TextAlignment to the label's own
    // alignment values.
    applyStyle(m_style);
}

void Text::enableOutline(const Color4B& color, int width)
{
    m_style.outline = TextOutline{color, width};
    m_label->enableOutline(color, width);
    fitToLabel();
}

void Text::enableShadow(const Color4B& color, const Vec2& offset, int blur)
{
    m_style.shadow = TextShadow{color, offset, blur};
    m_label->enableShadow(color, Size(offset.x, offset.y), blur);
}

void Text::enableGlow(const Color4B& color)
{
    m_style.glow = color;
    m_label->enableGlow(color);
}

void Text::applyStyle(const TextLook& style)
{
    m_style = style;
    applyTextLook(*m_label, style);
    fitToLabel();
}

Node* Text::getRenderer()
{
    return m_label;
}

void Text::copyPropertiesFrom(const Widget& source)
{
    Widget::copyPropertiesFrom(source);
    if (const auto* text = dynamic_cast<const Text*>(&source)) {
        // The base copy has just called setContentSize on this object, which set m_fixedSize and
        // gave the label the source's size as its dimensions. For an auto-sized source both must
        // be reset before applyStyle, or fitToLabel would not measure the unwrapped text.
        m_fixedSize = text->m_fixedSize;
        if (!m_fixedSize) {
            m_label->setDimensions(0.0f, 0.0f);
        }
        applyStyle(text->m_style);
    }
}

} // namespace engine::ui
