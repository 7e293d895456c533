/*
 * Draws one solid rectangle over the node's content size. It stores no colour of its own:
 * initWithColor splits the given colour into the node's colour and opacity, so later setters and
 * the parent's cascade affect it as they do other nodes. draw reads the displayed values each
 * time, so nothing has to be rebuilt after a change.
 */
#include "engine/scene/LayerColor.h"

#include "engine/render/GLProgramCache.h"
#include "engine/render/QuadBuilder.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace engine {

LayerColor* LayerColor::create()
{
    return make<LayerColor>();
}

LayerColor* LayerColor::create(const Color4B& color)
{
    const Size window = Director::instance().getWinSize();
    return create(color, window.width, window.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height)
{
    LayerColor* layer = make<LayerColor>();
    if (layer != nullptr) {
        // Runs after make, so the given colour and size replace whatever defaults the layer had by
        // then.
        layer->initWithColor(color, width, height);
    }
    return layer;
}

bool LayerColor::init()
{
    if (!Layer::init()) {
        return false;
    }
    setColor(Color3B::black());
    // With opacity 0 draw returns early, so the layer shows nothing until an opacity is set.
    setOpacity(0);
    return true;
}

bool LayerColor::initWithColor(const Color4B& color)
{
    const Size window = Director::instance().getWinSize();
    return initWithColor(color, window.width, window.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height)
{
    setColor(color.rgb());
    setOpacity(color.a);
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::changeWidth(float width)
{
    setContentSize(Size(width, getContentSize().height));
}

void LayerColor::changeHeight(float height)
{
    setContentSize(Size(getContentSize().width, height));
}

void LayerColor::changeWidthAndHeight(float width, float height)
{
    setContentSize(Size(width, height));
}

void LayerColor::draw(Renderer& renderer, const Mat4& transform, std::uint32_t /*flags*/)
{
    const Size size = getContentSize();
    // The displayed opacity includes the parent's share, so a fully faded parent that cascades its
    // opacity also saves this quad.
    if (size.width <= 0.0f || size.height <= 0.0f || getDisplayedOpacity() == 0) {
        return;
    }
    Vertex quad[4];
    // All corners sample the middle of the white texture, so the vertex colour alone decides the
    // result and the quad can use the same program as textured ones.
    buildQuad(quad, transform, Rect(Vec2(), size), Color4B(getDisplayedColor(), getDisplayedOpacity()),
              TexRect{0.5f, 0.5f, 0.5f, 0.5f});
    renderer.addQuad(getGlobalZOrder(), Renderer::whiteTexture(),
                     GLProgramCache::instance().getGLProgram(ShaderId::PositionTextureColor), m_blend, quad);
}

} // namespace engine
