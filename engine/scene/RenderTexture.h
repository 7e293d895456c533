#pragma once
// A texture that a subtree is drawn into, for effects that compose whole scenes (transitions).
//
// Usage (inside a visit, with a GL context current):
//     target->beginWithClear(renderer, Color4F(0, 0, 0, 1));
//     scene->visit(renderer, Mat4::identity(), 0);
//     target->end(renderer);            // drawn now; the outer frame goes on as before
//     ... queue quads that show target->getTexture() ...
//
// The target covers `contentSize` design units with its pixels; its rows run bottom-up (as GL
// draws them), so v = 0 samples the bottom of the content.
#include <cstdint>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Mat4.h"
#include "engine/base/Ref.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

namespace engine {

class Renderer;

class RenderTexture : public Ref
{
public:
    /// Autoreleased; null for an empty size.
    static RenderTexture* create(int pixelWidth, int pixelHeight, const Size& contentSize);
    bool init(int pixelWidth, int pixelHeight, const Size& contentSize);

    /// Redirects drawing into the target and clears it. False (nothing redirected) without GL.
    bool beginWithClear(Renderer& renderer, const Color4F& clearColor);
    /// Draws what was queued since begin into the target and restores the outer target.
    void end(Renderer& renderer);

    Texture2D* getTexture() const { return m_texture.get(); }
    const Size& getContentSize() const { return m_contentSize; }
    /// The target's pixels, the top row first; empty without GL.
    Image newImage();

    ~RenderTexture() override;

private:
    bool ensureFramebuffer();

    RefPtr<Texture2D> m_texture;
    Size m_contentSize;
    int m_pixelWidth = 0;
    int m_pixelHeight = 0;
    GLuint m_framebuffer = 0;
    std::uint64_t m_context = 0;
    bool m_active = false;
    GLint m_savedFramebuffer = 0;
    GLint m_savedViewport[4] = {0, 0, 0, 0};
    Mat4 m_savedProjection;
};

} // namespace engine
