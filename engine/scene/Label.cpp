#include "engine/scene/Label.h"

#include "engine/render/GLProgramCache.h"
#include "engine/render/QuadBuilder.h"
#include "engine/render/Renderer.h"

namespace engine {

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    Label* label = create();
    if (label == nullptr) {
        return nullptr;
    }
    label->setSystemFontName(fontName);
    label->setSystemFontSize(fontSize);
    label->setDimensions(dimensions.width, dimensions.height);
    label->setAlignment(hAlignment, vAlignment);
    label->setString(text);
    return label;
}

Label* Label::create()
{
    return make<Label>();
}

Label::Label()
{
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

bool Label::init()
{
    return Node::init();
}

void Label::setString(const std::string& text)
{
    if (text != m_text) {
        m_text = text;
        markDirty();
        updateContent();
    }
}

void Label::setSystemFontSize(float size)
{
    if (size > 0.0f && size != m_style.fontSize) {
        m_style.fontSize = size;
        markDirty();
        updateContent();
    }
}

void Label::setDimensions(float width, float height)
{
    m_style.dimensions = Size(std::max(0.0f, width), std::max(0.0f, height));
    markDirty();
    updateContent();
}

void Label::setAlignment(TextHAlignment hAlignment)
{
    setHorizontalAlignment(hAlignment);
}

void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    m_style.hAlignment = hAlignment;
    m_style.vAlignment = vAlignment;
    markDirty();
}

void Label::setHorizontalAlignment(TextHAlignment hAlignment)
{
    m_style.hAlignment = hAlignment;
    markDirty();
}

void Label::setVerticalAlignment(TextVAlignment vAlignment)
{
    m_style.vAlignment = vAlignment;
    markDirty();
}

void Label::setTextColor(const Color4B& color)
{
    m_style.textColor = color;
    markDirty();
}

void Label::enableBold()
{
    m_style.bold = true;
    markDirty();
    updateContent();
}

void Label::enableOutline(const Color4B& color, int size)
{
    m_style.outlineColor = color;
    m_style.outlineSize = std::max(0, size);
    markDirty();
    updateContent();
}

void Label::enableShadow(const Color4B& color, const Size& offset, int blur)
{
    m_style.shadow = true;
    m_style.shadowColor = color;
    m_style.shadowOffset = Vec2(offset.width, offset.height);
    m_style.shadowBlur = std::max(0, blur);
    markDirty();
    updateContent();
}

void Label::enableGlow(const Color4B& color)
{
    m_style.glow = true;
    m_style.glowColor = color;
    markDirty();
    updateContent();
}

void Label::disableEffect()
{
    m_style.bold = false;
    m_style.outlineSize = 0;
    m_style.shadow = false;
    m_style.glow = false;
    markDirty();
    updateContent();
}

void Label::updateContent()
{
    if (!m_dirty) {
        return;
    }
    m_dirty = false;
    Image picture = FontRasterizer::instance().render(m_text, m_style);
    if (picture.empty()) {
        m_texture = nullptr;
        setContentSize(m_style.dimensions);
        return;
    }
    setContentSize(Size(static_cast<float>(picture.width()), static_cast<float>(picture.height())));
    if (m_texture) {
        m_texture->updateImage(std::move(picture));
    } else {
        m_texture = Texture2D::createWithImage(std::move(picture));
    }
}

const Size& Label::getContentSizeAfterUpdate()
{
    updateContent();
    return getContentSize();
}

void Label::draw(Renderer& renderer, const Mat4& transform, std::uint32_t /*flags*/)
{
    updateContent();
    if (!m_texture) {
        return;
    }
    Vertex quad[4];
    buildQuad(quad, transform, Rect(Vec2(), getContentSize()), Color4B(getDisplayedColor(), getDisplayedOpacity()));
    renderer.addQuad(getGlobalZOrder(), m_texture.get(), GLProgramCache::instance().getGLProgram(ShaderId::PositionTextureColor),
                     BlendFunc::alphaNonPremultiplied(), quad);
}

} // namespace engine
