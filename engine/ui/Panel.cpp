#include "engine/ui/Panel.h"

#include "engine/render/GLProgramCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace engine::ui {

namespace {

std::uint8_t multiply(std::uint8_t a, std::uint8_t b)
{
    return static_cast<std::uint8_t>(a * b / 255);
}

/// One quad covering (0, 0)-(size) of the node, the whole texture stretched over it.
void drawQuad(Renderer& renderer, const Mat4& transform, float globalZOrder, Texture2D* texture, Size size,
              Color4B color)
{
    const Vec2 corners[4] = {{0.0f, 0.0f}, {size.width, 0.0f}, {0.0f, size.height}, {size.width, size.height}};
    const float us[4] = {0.0f, 1.0f, 0.0f, 1.0f};
    const float vs[4] = {1.0f, 1.0f, 0.0f, 0.0f};
    Vertex quad[4];
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = transform.transformPoint(corners[i]);
        quad[i] = Vertex{p.x, p.y, 0.0f, color, us[i], vs[i]};
    }
    renderer.addQuad(globalZOrder, texture, GLProgramCache::instance().getGLProgram(kShaderPositionTextureColor),
                     BlendFunc::alphaNonPremultiplied(), quad);
}

} // namespace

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

bool Panel::setBackgroundPicture(const std::string& file)
{
    Texture2D* texture = TextureCache::instance().addImage(file);
    if (texture == nullptr) {
        return false;
    }
    m_backgroundFile = file;
    m_backgroundPicture = texture;
    return true;
}

void Panel::draw(Renderer& renderer, const Mat4& transform, std::uint32_t)
{
    const Size& size = getContentSize();
    if (size.width <= 0.0f || size.height <= 0.0f) {
        return;
    }
    const Color3B tint = getDisplayedColor();
    const std::uint8_t opacity = getDisplayedOpacity();
    if (m_backgroundColor) {
        const Color4B& c = *m_backgroundColor;
        drawQuad(renderer, transform, getGlobalZOrder(), Renderer::whiteTexture(), size,
                 {multiply(c.r, tint.r), multiply(c.g, tint.g), multiply(c.b, tint.b), multiply(c.a, opacity)});
    }
    if (m_backgroundPicture) {
        drawQuad(renderer, transform, getGlobalZOrder(), m_backgroundPicture.get(), size, Color4B(tint, opacity));
    }
}

void Panel::copyPropertiesFrom(const Widget& source)
{
    Widget::copyPropertiesFrom(source);
    if (const auto* panel = dynamic_cast<const Panel*>(&source)) {
        m_backgroundColor = panel->m_backgroundColor;
        m_backgroundFile = panel->m_backgroundFile;
        m_backgroundPicture = panel->m_backgroundPicture;
    }
}

} // namespace engine::ui
