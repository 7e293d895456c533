#pragma once
// The base of the program's application delegate, and the desktop frame loop that drives it.
//
// The host calls the delegate at these moments:
//  - applicationDidFinishLaunching: once, from run(), after initGLContextAttrs; it sets up the
//    view, the design resolution and the first scene. Returning false ends the program.
//  - applicationDidEnterBackground: when the window loses focus, is minimised or is closed
//    (so progress is saved before the program ends); only on a change from the foreground.
//  - applicationWillEnterForeground: when it comes back; only on a change from the background.
// The delegate is expected to stop and start the director's frame loop in these two steps.
//
// Usage (the program's entry):
//     GameApplication app;
//     return app.run();
#include <cstdint>
#include <string>

namespace engine {

class GLView;

/// What drives a session from outside the window (a recorder, a replay, a scripted player) is told
/// of the host's steps, on the game thread.
class HostObserver
{
public:
    virtual ~HostObserver() = default;
    /// Before each frame that runs, after the window's input has been queued; `frame` counts the
    /// frames run so far by this run(). The observer may queue input, take background trips or
    /// ask for quit() here.
    virtual void beforeFrame(std::uint64_t frame) = 0;
    /// After the delegate's background step, and before its foreground step.
    virtual void didEnterBackground() {}
    virtual void willEnterForeground() {}
};

class Application
{
public:
    /// The application of the process (the last one made); null when there is none.
    static Application* getInstance();

    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    /// Hands the GL context attributes to GLView::setGLContextAttrs; the default keeps them.
    virtual void initGLContextAttrs();

    /// Launches and runs frames until the window closes, the director ends or quit() is asked
    /// for; at most `frameLimit` frames when it is not 0. A window paces the frames at the
    /// director's frame interval; an offscreen view runs them back to back with a fixed step.
    /// Returns the process exit code (1 when the launch failed).
    int run(std::uint64_t frameLimit = 0);
    /// Ends run() after the current frame.
    void quit() { m_quitRequested = true; }
    bool isQuitRequested() const { return m_quitRequested; }

    /// The background and foreground steps; each reaches the delegate only on a change.
    void enterBackground();
    void enterForeground();
    bool isInBackground() const { return m_inBackground; }

    /// One observer at a time, not owned; null removes it. Set it before run().
    void setHostObserver(HostObserver* observer) { m_observer = observer; }

    /// A window when a display is there, else an offscreen view; null (logged) when neither
    /// can be had. Autoreleased.
    static GLView* createDefaultView(const std::string& name, int width, int height);

private:
    bool m_inBackground = false;
    bool m_quitRequested = false;
    HostObserver* m_observer = nullptr;
};

} // namespace engine
