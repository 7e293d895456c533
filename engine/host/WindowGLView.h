#pragma once
// A GL ES 2.0 view in an SDL2 window: the desktop's way to play.
//
// pollEvents() turns the window's events into the engine's:
//  - the left mouse button and touch-screen fingers become touches in design units (the mouse
//    is finger 0), queued on the director's input queue;
//  - keys become key presses and releases (Escape is the back key; see keyCodeFromSdl);
//  - being minimised or hidden runs the application's background step, coming back its
//    foreground step; closing the window ends run(), which runs the background step;
//  - losing the focus only ends a mouse drag (its release would go to the other window): the game
//    stays in sight, so it goes on playing and sounding, as a video in a desktop window does.
// Frames are drawn into a target of the window's own and shown at swapBuffers(); the target
// stays bound in between, so reading the frame buffer back (the pause screenshot) always finds
// the last frame, which a swapped window buffer does not promise.
#include <string>

#include <SDL.h>

#include "engine/events/KeyCode.h"
#include "engine/base/Ref.h"
#include "engine/host/GLView.h"
#include "engine/render/Texture2D.h"

namespace engine {

/// The engine key of an SDL key; Unknown for keys the game has no use for.
KeyCode keyCodeFromSdl(SDL_Keycode key);

class WindowGLView : public GLView
{
public:
    /// A window of `width` x `height` screen pixels. Autoreleased; null (logged) when SDL cannot
    /// open a window with a GL ES 2 context.
    static WindowGLView* create(const std::string& viewName, int width, int height);

    WindowGLView();
    ~WindowGLView() override;
    bool init(const std::string& viewName, int width, int height);

    bool isOpenGLReady() const override;
    void makeCurrent() override;
    void swapBuffers() override;
    void end() override;
    void pollEvents() override;
    bool isWindow() const override { return true; }
    bool windowShouldClose() const override { return m_closeRequested; }
    GLuint frameBuffer() override;

private:
    void handleWindowEvent(const SDL_WindowEvent& event);
    void handleMouse(const SDL_Event& event);
    void handleFinger(const SDL_TouchFingerEvent& event);
    void endMouseTouch();
    void refreshFrameSize();
    void showFrameTarget();
    /// Window coordinates (screen pixels) to design units.
    Vec2 toDesign(float windowX, float windowY) const;

    SDL_Window* m_window = nullptr;
    SDL_GLContext m_context = nullptr;
    bool m_mouseDown = false;
    Vec2 m_mouseAt;
    bool m_closeRequested = false;
    RefPtr<Texture2D> m_frameColour;
    GLuint m_frameTarget = 0;
    GLuint m_frameDepthStencil = 0;
};

} // namespace engine
