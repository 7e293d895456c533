/*
 * Maps a design area onto a frame of any pixel size and starts and reads back GL frames with that
 * mapping. Setting either size recomputes one scale and one viewport, which the visible area,
 * point conversion and drawing then read. A concrete view supplies the context and reports its
 * pixel size. Captures and PNG files both build on readFramePixels.
 */
#include "engine/host/GLView.h"

#include <algorithm>

#include "engine/render/GL.h"
#include "engine/render/GLContext.h"
#include "engine/render/MatrixStack.h"
#include "engine/scene/Director.h"
#include "engine/host/Console.h"
#include "engine/render/GLStateCache.h"

namespace engine {
namespace {
GLContextAttrs g_contextAttrs;
} // namespace

void GLView::setGLContextAttrs(const GLContextAttrs& attrs)
{
    g_contextAttrs = attrs;
}

GLContextAttrs GLView::getGLContextAttrs()
{
    return g_contextAttrs;
}

GLView::GLView(std::string viewName) : m_viewName(std::move(viewName)) {}

GLView::~GLView() = default;

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy)
{
    if (width <= 0.0f || height <= 0.0f) {
        writeConsoleLine("ignoring a design resolution of " + std::to_string(width) + " x " + std::to_string(height));
        return;
    }
    m_designSize = Size(width, height);
    m_policy = policy;
    m_hasDesignSize = true;
    updateDesignResolution();
    // The director keeps a window size of its own; a view it does not show must leave that alone.
    if (Director::instance().getOpenGLView() == this) {
        Director::instance().setWinSize(m_designSize);
    }
}

void GLView::setFrameSize(float width, float height)
{
    m_frameSize = Size(width, height);
    updateDesignResolution();
}

void GLView::updateDesignResolution()
{
    // Without a design size set, one unit is one pixel, and the design area follows every later
    // frame size.
    if (!m_hasDesignSize) {
        m_designSize = m_frameSize;
    }
    // A zero size would make the ratios below zero or infinite; scale 1 keeps the later divisions
    // by it finite.
    if (m_designSize.width <= 0.0f || m_designSize.height <= 0.0f || m_frameSize.width <= 0.0f ||
        m_frameSize.height <= 0.0f) {
        m_scaleX = m_scaleY = 1.0f;
        m_viewPort = Rect(0, 0, m_frameSize.width, m_frameSize.height);
        return;
    }
    // The larger ratio covers the frame: a 1536 x 2048 design in a 1080 x 1920 frame gives
    // max(0.703, 0.9375) = 0.9375, so the viewport is 1440 x 1920 at x = -180.
    const float scale =
        std::max(m_frameSize.width / m_designSize.width, m_frameSize.height / m_designSize.height);
    m_scaleX = m_scaleY = scale;
    const float viewWidth = m_designSize.width * scale;
    const float viewHeight = m_designSize.height * scale;
    m_viewPort = Rect((m_frameSize.width - viewWidth) * 0.5f, (m_frameSize.height - viewHeight) * 0.5f,
                      viewWidth, viewHeight);
}

Size GLView::getVisibleSize() const
{
    // With that frame, 1080 / 0.9375 = 1152 of 1536 units show. The minimum also stops rounding
    // from exceeding the design size.
    return Size(std::min(m_frameSize.width / m_scaleX, m_designSize.width),
                std::min(m_frameSize.height / m_scaleY, m_designSize.height));
}

Vec2 GLView::getVisibleOrigin() const
{
    const Size visible = getVisibleSize();
    return Vec2((m_designSize.width - visible.width) * 0.5f, (m_designSize.height - visible.height) * 0.5f);
}

Vec2 GLView::convertWindowToDesign(Vec2 windowPixel) const
{
    // The viewport's origin is at the lower left, so y is flipped first. In the same example,
    // window point (0, 0) becomes (192, 2048).
    const float glY = m_frameSize.height - windowPixel.y;
    return Vec2((windowPixel.x - m_viewPort.origin.x) / m_scaleX, (glY - m_viewPort.origin.y) / m_scaleY);
}

void GLView::applyViewport() const
{
    // Adding 0.5 rounds the positive sizes; a product just below 1920 would otherwise lose a pixel
    // in the cast.
    gl::setViewport(static_cast<GLint>(m_viewPort.origin.x), static_cast<GLint>(m_viewPort.origin.y),
                    static_cast<GLsizei>(m_viewPort.size.width + 0.5f),
                    static_cast<GLsizei>(m_viewPort.size.height + 0.5f));
    VELMORA_CHECK_GL("glViewport");
}

void GLView::beginFrame(const Color4F& clearColor)
{
    makeCurrent();
    if (!isOpenGLReady()) {
        return;
    }
    // Bound first, so that the clear reaches this view's buffer; glClear is not limited by the
    // viewport.
    gl::bindFramebuffer(frameBuffer());
    applyViewport();
    MatrixStack::instance().setProjection(
        Mat4::orthographic(0, m_designSize.width, 0, m_designSize.height, -1024.0f, 1024.0f));
    gl::setClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    VELMORA_CHECK_GL("starting a frame");
}

std::vector<std::uint8_t> GLView::readFramePixels()
{
    if (!isOpenGLReady()) {
        return {};
    }
    makeCurrent();
    const auto width = static_cast<GLsizei>(m_frameSize.width);
    const auto height = static_cast<GLsizei>(m_frameSize.height);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    gl::bindFramebuffer(frameBuffer());
    // Rows without padding match the buffer's size; an alignment of 8 would pad odd widths and
    // write past its end.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    VELMORA_CHECK_GL("glReadPixels");
    return pixels;
}

Image GLView::captureFrame()
{
    const std::vector<std::uint8_t> pixels = readFramePixels();
    if (pixels.empty()) {
        return Image();
    }
    return Image::fromBottomUpRows(static_cast<int>(m_frameSize.width), static_cast<int>(m_frameSize.height),
                                   pixels);
}

bool GLView::saveFrameAsPng(const std::string& path)
{
    return captureFrame().savePng(path);
}

void GLView::announceCurrent() const
{
    gl::setCurrentContext(m_contextId);
}

void GLView::assignContextId()
{
    m_contextId = gl::newContextId();
}

void GLView::retireContextId()
{
    // The id is needed here, so it is zeroed only afterwards.
    gl::forgetContext(m_contextId);
    m_contextId = 0;
}

} // namespace engine
