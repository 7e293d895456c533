/*
 * Opens a GL ES 2 context on EGL's surfaceless platform and draws into a pbuffer instead of a
 * window. init() builds display, configuration, surface and context in that order, since each
 * needs the ones before it, then makes the context current. The three handles are the state the
 * methods share: null means absent, which turns makeCurrent() and swapBuffers() into no-ops and
 * tells end() what there is to release.
 */
#include "engine/host/OffscreenGLView.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include "engine/host/Console.h"
#include "engine/render/GL.h"

namespace engine {
namespace {

// The entry point belongs to an EGL extension, so it is looked up at run time; without it the
// caller gets EGL_NO_DISPLAY.
EGLDisplay surfacelessDisplay()
{
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay == nullptr) {
        return EGL_NO_DISPLAY;
    }
    return getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
}

// eglGetError() reports on the latest EGL call of this thread and resets the error, so call this
// once, straight after the failing step.
std::string eglErrorText(const char* step)
{
    return std::string("offscreen GL view: ") + step + " failed (EGL error " + std::to_string(eglGetError()) + ")";
}

} // namespace

OffscreenGLView::OffscreenGLView() : GLView("") {}

OffscreenGLView::~OffscreenGLView()
{
    // Within a destructor this runs this class's own end(), which returns at once if the view has
    // already ended.
    end();
}

OffscreenGLView* OffscreenGLView::create(const std::string& viewName, int width, int height)
{
    return make<OffscreenGLView>(viewName, width, height);
}

// A failing step returns false without undoing the earlier ones. Their handles are already in the
// members by then, so end() can release them.
bool OffscreenGLView::init(const std::string& viewName, int width, int height)
{
    setViewName(viewName);
    if (width <= 0 || height <= 0) {
        writeConsoleLine("offscreen GL view: a frame of " + std::to_string(width) + " x " + std::to_string(height) +
                  " pixels cannot be made");
        return false;
    }
    EGLDisplay display = surfacelessDisplay();
    if (display == EGL_NO_DISPLAY || eglInitialize(display, nullptr, nullptr) != EGL_TRUE) {
        writeConsoleLine(eglErrorText("opening the surfaceless display"));
        return false;
    }
    m_display = display;
    eglBindAPI(EGL_OPENGL_ES_API);

    const GLContextAttrs attrs = getGLContextAttrs();
    // The bit sizes are minimums, so the chosen configuration may have more than was asked for.
    const EGLint configAttribs[] = {EGL_SURFACE_TYPE,    EGL_PBUFFER_BIT,  EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
                                    EGL_RED_SIZE,        attrs.redBits,    EGL_GREEN_SIZE,      attrs.greenBits,
                                    EGL_BLUE_SIZE,       attrs.blueBits,   EGL_ALPHA_SIZE,      attrs.alphaBits,
                                    EGL_DEPTH_SIZE,      attrs.depthBits,  EGL_STENCIL_SIZE,    attrs.stencilBits,
                                    EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configCount = 0;
    // EGL reports success even when no configuration matches, so the count has to be checked as
    // well.
    if (eglChooseConfig(display, configAttribs, &config, 1, &configCount) != EGL_TRUE || configCount == 0) {
        writeConsoleLine(eglErrorText("choosing a frame-buffer configuration"));
        return false;
    }
    const EGLint surfaceAttribs[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    m_surface = eglCreatePbufferSurface(display, config, surfaceAttribs);
    if (m_surface == EGL_NO_SURFACE) {
        writeConsoleLine(eglErrorText("making the pbuffer"));
        return false;
    }
    const EGLint contextAttribs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    m_context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttribs);
    if (m_context == EGL_NO_CONTEXT) {
        writeConsoleLine(eglErrorText("making the GL ES 2 context"));
        return false;
    }
    // The id is assigned before makeCurrent(), which announces this view.
    assignContextId();
    setFrameSize(static_cast<float>(width), static_cast<float>(height));
    makeCurrent();
    return isOpenGLReady();
}

// Tells whether the handles exist, not whether the context is current on the calling thread. EGL's
// "no surface" and "no context" values are null, so a failed creation counts as not ready.
bool OffscreenGLView::isOpenGLReady() const
{
    return m_context != nullptr && m_surface != nullptr;
}

void OffscreenGLView::makeCurrent()
{
    if (!isOpenGLReady()) {
        return;
    }
    if (eglMakeCurrent(m_display, m_surface, m_surface, m_context) != EGL_TRUE) {
        writeConsoleLine(eglErrorText("making the context current"));
        return;
    }
    announceCurrent();
}

// glFinish() acts on the context current on the calling thread, so this view must be current
// there.
void OffscreenGLView::swapBuffers()
{
    if (!isOpenGLReady()) {
        return;
    }
    // A pbuffer has a single buffer, so nothing is shown; but the driver holds every command given
    // since the last flush, and without one per frame it would keep all the frames ever drawn.
    // Waiting for the frame (not only flushing it) also keeps a software rasteriser's threads from
    // queueing frames faster than they draw them.
    glFinish();
}

void OffscreenGLView::end()
{
    if (m_display == nullptr) {
        return;
    }
    // EGL puts off destroying a context or surface that is still current, so both are unbound
    // first. This affects the calling thread only.
    eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (m_context != nullptr) {
        eglDestroyContext(m_display, m_context);
    }
    if (m_surface != nullptr) {
        eglDestroySurface(m_display, m_surface);
    }
    // The display stays initialised: EGL shares one per platform, and other views may use it.
    m_context = nullptr;
    m_surface = nullptr;
    // A null display makes a second end() return early, so nothing is destroyed and no id retired
    // twice.
    m_display = nullptr;
    retireContextId();
}

} // namespace engine
