/*
 * Shows the game in an SDL window with a GL ES 2 context. init() opens the window and the context;
 * end() takes them down in reverse order. A frame is drawn into the target that frameBuffer()
 * makes at the frame's size; swapBuffers() copies it to the window, swaps, and binds it again.
 * pollEvents() drains SDL's queue and passes keys and touches to the director's input queue, with
 * positions converted by toDesign(). The mouse handlers share m_mouseDown, which keeps a press and
 * its release paired. A request to close only sets a flag.
 */
#include "engine/host/WindowGLView.h"

#include "engine/host/Application.h"
#include "engine/host/Console.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/MatrixStack.h"
#include "engine/render/QuadBuilder.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/render/GLStateCache.h"

namespace engine {
namespace {

// Finger ids start above the mouse's 0.
constexpr int kFirstFingerId = 1;

// SDL_GetError() holds SDL's latest message, so call this right after the failing step, before any
// clean-up that goes through SDL.
void reportSdl(const std::string& step)
{
    writeConsoleLine("window: " + step + " failed: " + SDL_GetError());
}

} // namespace

// Letters, digits and function keys are contiguous ranges in SDL's key codes, so they are
// converted by offset: SDLK_c is 2 past SDLK_a and gives 'A' + 2 = 'C'.
KeyCode keyCodeFromSdl(SDL_Keycode key)
{
    if (key >= SDLK_a && key <= SDLK_z) {
        return letterKey(static_cast<char>('A' + (key - SDLK_a)));
    }
    if (key >= SDLK_0 && key <= SDLK_9) {
        return digitKey(static_cast<int>(key - SDLK_0));
    }
    // The number passed on counts from zero: F1 gives 0 and F12 gives 11.
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        return functionKey(static_cast<int>(key - SDLK_F1));
    }
    switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return KeyCode::Escape;
    case SDLK_MENU:
    case SDLK_APPLICATION: return KeyCode::Menu;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Enter;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_AUDIOPLAY: return KeyCode::MediaPlayPause;
    // pollEvents() queues these presses too, as Unknown.
    default: return KeyCode::Unknown;
    }
}

WindowGLView* WindowGLView::create(const std::string& viewName, int width, int height)
{
    return make<WindowGLView>(viewName, width, height);
}

WindowGLView::WindowGLView() : GLView("") {}

// end() skips what is already gone, so a view that was ended earlier can still be destroyed.
WindowGLView::~WindowGLView()
{
    end();
}

bool WindowGLView::init(const std::string& viewName, int width, int height)
{
    setViewName(viewName);
    if (width <= 0 || height <= 0) {
        writeConsoleLine("window: a window of " + std::to_string(width) + " x " + std::to_string(height) +
                         " pixels cannot be made");
        return false;
    }
    // SDL's own SIGINT/SIGTERM handlers would only queue a quit event; the host handles them.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        reportSdl("starting SDL video");
        return false;
    }
    const GLContextAttrs attrs = getGLContextAttrs();
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attrs.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attrs.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attrs.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attrs.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attrs.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attrs.stencilBits);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    m_window = SDL_CreateWindow(viewName.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (m_window == nullptr) {
        reportSdl("opening the window");
        end();
        return false;
    }
    m_context = SDL_GL_CreateContext(m_window);
    if (m_context == nullptr) {
        reportSdl("making the GL ES 2 context");
        // m_context is still null here, so end() skips the GL part, destroys the window and closes
        // the video subsystem.
        end();
        return false;
    }
    // With interval 0 a swap does not wait for the screen's refresh, so swapBuffers() does not set
    // the pace of the frames.
    SDL_GL_SetSwapInterval(0);
    assignContextId();
    refreshFrameSize();
    makeCurrent();
    return true;
}

bool WindowGLView::isOpenGLReady() const
{
    return m_window != nullptr && m_context != nullptr;
}

// The context is announced only when SDL really made it current; a failure leaves things as they
// were.
void WindowGLView::makeCurrent()
{
    if (isOpenGLReady() && SDL_GL_MakeCurrent(m_window, m_context) == 0) {
        announceCurrent();
    }
}

// Returns the target for the current frame size and rebuilds it when that size has changed, for
// example from 800 x 600 to 1024 x 768. A new target is left bound. The result 0 names the
// window's own buffer and is given when there is no context or the target cannot be made.
GLuint WindowGLView::frameBuffer()
{
    if (!isOpenGLReady()) {
        return 0;
    }
    const int width = static_cast<int>(getFrameSize().width);
    const int height = static_cast<int>(getFrameSize().height);
    if (m_frameTarget != 0 && m_frameColour->getPixelsWide() == width && m_frameColour->getPixelsHigh() == height) {
        return m_frameTarget;
    }
    if (m_frameTarget != 0) {
        // GL may hand out a deleted name again. The cached binding is dropped first, or a new
        // target with the same number could pass for one already bound.
        gl::forgetFramebuffer(m_frameTarget);
        glDeleteFramebuffers(1, &m_frameTarget);
        glDeleteRenderbuffers(1, &m_frameDepthStencil);
        m_frameTarget = 0;
    }
    auto* colour = new (std::nothrow) Texture2D();
    if (colour == nullptr || !colour->initAsRenderTarget(width, height)) {
        delete colour;
        // m_frameTarget is 0 by now, so swapBuffers() will swap the window's own buffer without a
        // copy.
        return 0;
    }
    m_frameColour = colour;
    // m_frameColour holds its own reference, so the one that came with new is given up here.
    colour->release();
    glGenFramebuffers(1, &m_frameTarget);
    gl::bindFramebuffer(m_frameTarget);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_frameColour->getName(), 0);
    glGenRenderbuffers(1, &m_frameDepthStencil);
    glBindRenderbuffer(GL_RENDERBUFFER, m_frameDepthStencil);
    // ES 2 has no combined attachment point, so this one packed buffer is attached twice, as depth
    // and as stencil.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_frameDepthStencil);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_frameDepthStencil);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        writeConsoleLine("window: the frame target is not complete; drawing straight to the window");
        gl::bindFramebuffer(0);
        gl::forgetFramebuffer(m_frameTarget);
        glDeleteFramebuffers(1, &m_frameTarget);
        glDeleteRenderbuffers(1, &m_frameDepthStencil);
        m_frameTarget = 0;
    }
    return m_frameTarget;
}

// Draws the target over the whole window as one quad, in a projection where a unit is a frame
// pixel. Blending is off, so the target's alpha has no influence on what is seen. After a resize
// the old target is stretched to the new frame until frameBuffer() rebuilds it.
void WindowGLView::showFrameTarget()
{
    const Size frame = getFrameSize();
    gl::bindFramebuffer(0);
    gl::setViewport(0, 0, static_cast<GLsizei>(frame.width), static_cast<GLsizei>(frame.height));
    // Kept so that the game's projection can be put back after the copy.
    const Mat4 projection = MatrixStack::instance().getProjection();
    MatrixStack::instance().setProjection(Mat4::orthographic(0, frame.width, 0, frame.height, -1.0f, 1.0f));
    // The target's rows run bottom-up, so its bottom (v = 0) goes at the window's bottom.
    Vertex quad[4];
    buildQuad(quad, Mat4::identity(), Rect(Vec2(), frame), Color4B::white(), TexRect{0.0f, 1.0f, 1.0f, 0.0f});
    Renderer blit;
    blit.addQuad(0.0f, m_frameColour.get(), GLProgramCache::instance().getGLProgram(ShaderId::PositionTextureColor),
                 BlendFunc::disabled(), quad);
    blit.render();
    MatrixStack::instance().setProjection(projection);
}

void WindowGLView::swapBuffers()
{
    if (!isOpenGLReady()) {
        return;
    }
    if (m_frameTarget != 0) {
        showFrameTarget();
    }
    SDL_GL_SwapWindow(m_window);
    // showFrameTarget() bound the window's buffer and set the viewport to the full frame; both are
    // undone here for the next frame.
    if (m_frameTarget != 0) {
        gl::bindFramebuffer(m_frameTarget);
        applyViewport();
    }
}

// The context is made current first, because the framebuffer, the renderbuffer and the colour
// texture are freed through it. Only then can the context go, and after it the window. Handles are
// cleared on the way, so a second call does nothing.
void WindowGLView::end()
{
    if (m_context != nullptr) {
        makeCurrent();
        if (m_frameTarget != 0) {
            gl::forgetFramebuffer(m_frameTarget);
            glDeleteFramebuffers(1, &m_frameTarget);
            glDeleteRenderbuffers(1, &m_frameDepthStencil);
            m_frameTarget = 0;
        }
        m_frameColour = nullptr;
        SDL_GL_DeleteContext(m_context);
        m_context = nullptr;
        retireContextId();
    }
    if (m_window != nullptr) {
        SDL_DestroyWindow(m_window);
        m_window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

void WindowGLView::refreshFrameSize()
{
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(m_window, &width, &height);
    setFrameSize(static_cast<float>(width), static_cast<float>(height));
}

// The window size and the drawable size can differ: in a window 800 units wide with 1600 drawable
// pixels, x = 100 becomes 200 before the change to design units. A window without size uses the
// factor 1 instead of dividing by zero.
Vec2 WindowGLView::toDesign(float windowX, float windowY) const
{
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(m_window, &windowWidth, &windowHeight);
    // Window coordinates are screen pixels; the frame may have more on a dense screen.
    const float toFrameX = windowWidth > 0 ? getFrameSize().width / static_cast<float>(windowWidth) : 1.0f;
    const float toFrameY = windowHeight > 0 ? getFrameSize().height / static_cast<float>(windowHeight) : 1.0f;
    return convertWindowToDesign(Vec2(windowX * toFrameX, windowY * toFrameY));
}

void WindowGLView::pollEvents()
{
    if (!isOpenGLReady()) {
        return;
    }
    InputQueue& input = Director::instance().getInputQueue();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
        case SDL_QUIT:
            m_closeRequested = true;
            break;
        case SDL_WINDOWEVENT:
            handleWindowEvent(event.window);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // SDL repeats the key-down event while a key is held; dropping the repeats leaves one
            // press and one release.
            if (event.key.repeat == 0) {
                input.pushKey(keyCodeFromSdl(event.key.keysym.sym), event.type == SDL_KEYDOWN);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
            handleMouse(event);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            handleFinger(event.tfinger);
            break;
        default:
            break;
        }
    }
}

void WindowGLView::handleWindowEvent(const SDL_WindowEvent& event)
{
    Application* application = Application::getInstance();
    switch (event.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        refreshFrameSize();
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        // The button is let go where this window no longer hears it.
        endMouseTouch();
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
        // The touch is ended before the background step, so its end is already queued when that
        // step runs.
        endMouseTouch();
        if (application != nullptr) {
            application->enterBackground();
        }
        break;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        // One return to the window can bring several of these events, so enterForeground() may be
        // called more than once in a row.
        if (application != nullptr) {
            application->enterForeground();
        }
        break;
    case SDL_WINDOWEVENT_CLOSE:
        m_closeRequested = true;
        break;
    default:
        break;
    }
}

void WindowGLView::handleMouse(const SDL_Event& event)
{
    InputQueue& input = Director::instance().getInputQueue();
    if (event.type == SDL_MOUSEMOTION) {
        if (m_mouseDown && event.motion.which != SDL_TOUCH_MOUSEID) {
            m_mouseAt = toDesign(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            input.pushTouch(TouchPhase::Moved, 0, m_mouseAt);
        }
        return;
    }
    // Touch screens also send mouse events; their fingers are handled as fingers.
    if (event.button.button != SDL_BUTTON_LEFT || event.button.which == SDL_TOUCH_MOUSEID) {
        return;
    }
    const Vec2 location = toDesign(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    // Keeps Began and Ended in turns. If endMouseTouch() has already ended a drag, the real
    // release that comes later finds m_mouseDown false and is dropped.
    if (down == m_mouseDown) {
        return;
    }
    m_mouseDown = down;
    m_mouseAt = location;
    input.pushTouch(down ? TouchPhase::Began : TouchPhase::Ended, 0, location);
}

void WindowGLView::endMouseTouch()
{
    if (!m_mouseDown) {
        return;
    }
    m_mouseDown = false;
    // No mouse event comes with this end, so the last known position is used.
    Director::instance().getInputQueue().pushTouch(TouchPhase::Ended, 0, m_mouseAt);
}

void WindowGLView::handleFinger(const SDL_TouchFingerEvent& event)
{
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(m_window, &windowWidth, &windowHeight);
    // SDL gives finger positions as fractions of the window: 0.5 in a window 800 wide is 400,
    // which toDesign() then converts.
    const Vec2 location = toDesign(event.x * static_cast<float>(windowWidth), event.y * static_cast<float>(windowHeight));
    // SDL's finger ids are 64 bits wide; the remainder fits an int, and the offset keeps it clear
    // of the mouse: id 0 becomes 1 and 1003 becomes 4.
    const int id = kFirstFingerId + static_cast<int>(event.fingerId % 1000);
    const TouchPhase phase = event.type == SDL_FINGERDOWN   ? TouchPhase::Began
                             : event.type == SDL_FINGERUP   ? TouchPhase::Ended
                                                            : TouchPhase::Moved;
    Director::instance().getInputQueue().pushTouch(phase, id, location);
}

} // namespace engine
