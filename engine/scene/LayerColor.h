#pragma once
// A layer filled with one colour: the modal and dim layers behind dialogs, the toast's backing.
// Its colour and opacity are the node's (setColor, setOpacity); its size is the window's unless
// given. Like every layer it is placed by its lower-left corner until told otherwise.
#include "engine/render/RenderTypes.h"
#include "engine/scene/Layer.h"

namespace engine {

class LayerColor : public Layer
{
public:
    /// Transparent black, the size of the window.
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);

    bool init() override;
    bool initWithColor(const Color4B& color);
    bool initWithColor(const Color4B& color, float width, float height);

    void changeWidth(float width);
    void changeHeight(float height);
    void changeWidthAndHeight(float width, float height);
    void setBlendFunc(BlendFunc blend) { m_blend = blend; }

    void draw(Renderer& renderer, const Mat4& transform, std::uint32_t flags) override;

private:
    BlendFunc m_blend = BlendFunc::alphaNonPremultiplied();
};

} // namespace engine
