#pragma once
// The base of the program's application delegate, and the desktop frame loop that drives it.
//
// The host calls the delegate at these moments:
//  - applicationDidFinishLaunching: once, from run(), after initGLContextAttrs; it sets up the
//    view, the design resolution and the first scene. Returning false ends the program.
//  - applicationDidEnterBackground: when the window is minimised or hidden, and when run() ends
//    for any reason (the window closed, quit(), the frame limit, a quit signal), so the
//    progress is saved before the program ends; only on a change from the foreground. The host
//    then waits until the stored settings are on disk (SettingsStore::flush). Losing the
//    focus alone is not a trip to the background: the window stays in sight and keeps playing.
//  - applicationWillEnterForeground: when it comes back; only on a change from the background.
// The delegate is expected to stop and start the director's frame loop in these two steps.
//
// Usage (the program's entry):
//     engine::QuitSignals::install();
//     GameApplication app;
//     app.setRunOptions(options);
//     return app.run();
#include <chrono>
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

/// How run() drives the frames; the program sets it from its command line before run().
struct RunOptions
{
    /// Ends run() after this many frames; 0 runs until the window closes or quit() is asked for.
    std::uint64_t frameLimit = 0;
    /// Runs the frames back to back; by default each frame takes at least the director's frame
    /// interval, in a window and offscreen alike.
    bool unpaced = false;
    /// createDefaultView makes an offscreen view even when a display is there.
    bool offscreen = false;
    /// Multiplies the size in pixels that createDefaultView is asked for.
    float viewScale = 1.0f;
    /// Where run() writes the last frame as a PNG before the background step; empty: nowhere.
    std::string screenshotPath;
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

    void setRunOptions(const RunOptions& options) { m_runOptions = options; }
    const RunOptions& getRunOptions() const { return m_runOptions; }

    /// Launches and runs frames until the window closes, the director ends, quit() is asked for,
    /// a quit signal arrives (QuitSignals) or the options' frame limit is reached; then the
    /// background step. An offscreen view advances the game by a fixed step of the frame interval
    /// each frame (so its runs repeat exactly); a window by the time that passed.
    /// Returns the process exit code: 0; 1 when the launch failed or the screenshot could not be
    /// written; 128 + the signal's number when a quit signal ended the run.
    int run();
    /// Ends run() after the current frame.
    void quit() { m_quitRequested = true; }
    bool isQuitRequested() const { return m_quitRequested; }

    /// The background and foreground steps; each reaches the delegate only on a change.
    void enterBackground();
    void enterForeground();
    bool isInBackground() const { return m_inBackground; }

    /// One observer at a time, not owned; null removes it. Set it before run().
    void setHostObserver(HostObserver* observer) { m_observer = observer; }

    /// A window when a display is there and the application's options do not ask for offscreen,
    /// else an offscreen view; `width` x `height` times the options' view scale. Null (logged)
    /// when neither can be had. Autoreleased.
    static GLView* createDefaultView(const std::string& name, int width, int height);

private:
    void paceFrame(std::chrono::steady_clock::time_point frameStart) const;
    [[nodiscard]] bool writeScreenshot(GLView* view) const;

    RunOptions m_runOptions;
    bool m_inBackground = false;
    bool m_quitRequested = false;
    HostObserver* m_observer = nullptr;
};

} // namespace engine
