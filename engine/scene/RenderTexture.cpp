/*
 * Lets a caller draw into a texture in mid-frame and then carry on with the outer target.
 * beginWithClear saves the framebuffer, viewport and projection, installs its own and pushes a
 * render queue; end draws that queue and puts the saved state back, so each successful begin needs
 * its end. The framebuffer is made on first need, and again once the GL context has changed.
 */
#include "engine/scene/RenderTexture.h"

#include <cassert>

#include "engine/host/Console.h"
#include "engine/render/GLContext.h"
#include "engine/render/MatrixStack.h"
#include "engine/render/Renderer.h"
#include "engine/render/GLStateCache.h"

namespace engine {

RenderTexture* RenderTexture::create(int pixelWidth, int pixelHeight, const Size& contentSize)
{
    return make<RenderTexture>(pixelWidth, pixelHeight, contentSize);
}

bool RenderTexture::init(int pixelWidth, int pixelHeight, const Size& contentSize)
{
    if (pixelWidth <= 0 || pixelHeight <= 0 || contentSize.width <= 0.0f || contentSize.height <= 0.0f) {
        return false;
    }
    auto* texture = new (std::nothrow) Texture2D();
    if (texture == nullptr || !texture->initAsRenderTarget(pixelWidth, pixelHeight)) {
        delete texture;
        return false;
    }
    // The member takes its reference before the one from new is given up; the other order would
    // destroy the texture in between.
    m_texture = texture;
    texture->release();
    m_pixelWidth = pixelWidth;
    m_pixelHeight = pixelHeight;
    m_contentSize = contentSize;
    return true;
}

RenderTexture::~RenderTexture()
{
    // A framebuffer name has meaning only in the context that made it; elsewhere the delete could
    // hit an unrelated object.
    if (m_framebuffer != 0 && m_context == gl::currentContext()) {
        gl::forgetFramebuffer(m_framebuffer);
        glDeleteFramebuffers(1, &m_framebuffer);
    }
}

bool RenderTexture::ensureFramebuffer()
{
    const std::uint64_t context = gl::currentContext();
    if (context == 0) {
        return false;
    }
    if (context != m_context) {
        // Dropped without a delete call, since the old name belonged to the previous context.
        m_framebuffer = 0;
        m_context = context;
    }
    const GLuint colour = m_texture->getName();
    if (m_framebuffer == 0) {
        glGenFramebuffers(1, &m_framebuffer);
        gl::bindFramebuffer(m_framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            writeConsoleLine("render target: the frame buffer of " + std::to_string(m_pixelWidth) + " x " +
                             std::to_string(m_pixelHeight) + " pixels is not complete");
            gl::forgetFramebuffer(m_framebuffer);
            glDeleteFramebuffers(1, &m_framebuffer);
            m_framebuffer = 0;
            return false;
        }
    }
    return true;
}

bool RenderTexture::beginWithClear(Renderer& renderer, const Color4F& clearColor)
{
    assert(!m_active && "beginWithClear twice without end");
    if (m_active) {
        return false;
    }
    // Read before ensureFramebuffer, which leaves a newly made framebuffer bound; a later query
    // could return the target itself, and end would then restore that.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &m_savedFramebuffer);
    if (!ensureFramebuffer()) {
        return false;
    }
    glGetIntegerv(GL_VIEWPORT, m_savedViewport);
    m_savedProjection = MatrixStack::instance().getProjection();
    gl::bindFramebuffer(m_framebuffer);
    gl::setViewport(0, 0, m_pixelWidth, m_pixelHeight);
    // The projection is in design units, the viewport in pixels: content 100 wide on 200 pixels
    // puts each unit on two pixels.
    MatrixStack::instance().setProjection(
        Mat4::orthographic(0, m_contentSize.width, 0, m_contentSize.height, -1024.0f, 1024.0f));
    gl::setClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    glClear(GL_COLOR_BUFFER_BIT);
    renderer.pushQueue();
    m_active = true;
    return true;
}

void RenderTexture::end(Renderer& renderer)
{
    if (!m_active) {
        return;
    }
    // Must run while the target's framebuffer and viewport are still set, or the queued commands
    // would land in the outer target.
    renderer.render();
    renderer.popQueue();
    gl::bindFramebuffer(static_cast<GLuint>(m_savedFramebuffer));
    gl::setViewport(m_savedViewport[0], m_savedViewport[1], m_savedViewport[2], m_savedViewport[3]);
    MatrixStack::instance().setProjection(m_savedProjection);
    VELMORA_CHECK_GL("drawing into a render target");
    m_active = false;
}

Image RenderTexture::newImage()
{
    if (!ensureFramebuffer()) {
        return Image();
    }
    GLint saved = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &saved);
    gl::bindFramebuffer(m_framebuffer);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(m_pixelWidth) * static_cast<std::size_t>(m_pixelHeight) * 4);
    // Rows must be packed tightly to fit the buffer: under an alignment of 8, three pixels of 4
    // bytes would take 16 bytes, not 12.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m_pixelWidth, m_pixelHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    gl::bindFramebuffer(static_cast<GLuint>(saved));
    return Image::fromBottomUpRows(m_pixelWidth, m_pixelHeight, pixels);
}

} // namespace engine
