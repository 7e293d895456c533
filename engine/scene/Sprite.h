#pragma once
// A picture on screen: a texture, or one frame of a sprite sheet, drawn as one quad.
//
// The content size is the frame's untrimmed size, so a trimmed frame sits inside it where the
// sheet's offset puts it. The quad's colour is the displayed colour and opacity (straight alpha).
// Sprites that share texture, program and blend batch into one draw call.
//
// A picture that cannot be loaded leaves an empty sprite (logged): it has no size and draws
// nothing, so a missing file never takes the game down.
//
// Usage:
//     Sprite* ball = Sprite::createWithSpriteFrameName("ball0_1.png");
//     ball->setPosition(768, 1024);
//     layer->addChild(ball, 100);
#include <string>

#include "engine/actions/Animate.h"
#include "engine/render/GLProgram.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

class Sprite : public Node, public AnimationTarget
{
public:
    /// Without a picture (a frame is set later).
    static Sprite* create();
    /// A PNG or JPEG file through the search paths.
    static Sprite* create(const std::string& filename);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    /// A frame of a loaded sheet, by name.
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);

    Sprite();
    bool init() override;
    bool initWithFile(const std::string& filename);
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithTexture(Texture2D* texture, const Rect& rect);

    /// Shows the whole of a picture file (the content size follows it).
    void setTexture(const std::string& filename);
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const;
    void setSpriteFrame(SpriteFrame* frame);
    void setSpriteFrame(const std::string& frameName);
    /// Null for an empty sprite.
    SpriteFrame* getSpriteFrame() const { return m_frame.get(); }

    void setFlippedX(bool flipped);
    void setFlippedY(bool flipped);
    bool isFlippedX() const { return m_flippedX; }
    bool isFlippedY() const { return m_flippedY; }

    /// The sprite keeps the program; null returns to the built-in textured program.
    void setGLProgram(GLProgram* program);
    GLProgram* getGLProgram() const;
    void setBlendFunc(BlendFunc blend) { m_blend = blend; }
    BlendFunc getBlendFunc() const { return m_blend; }

    void draw(Renderer& renderer, const Mat4& transform, std::uint32_t flags) override;
    /// Frame animations show sprite frames; anything else is ignored.
    void showAnimationFrame(Ref* frame) override;

    /// The quad in node space (bottom-left, bottom-right, top-left, top-right), for subclasses
    /// and nodes that draw the sprite's picture differently (progress timers).
    const Vertex (&localQuad() const)[4] { return m_quad; }

protected:
    void updateQuad();

private:
    RefPtr<SpriteFrame> m_frame;
    RefPtr<GLProgram> m_program;
    BlendFunc m_blend = BlendFunc::alphaNonPremultiplied();
    bool m_flippedX = false;
    bool m_flippedY = false;
    Vertex m_quad[4];
};

} // namespace engine
