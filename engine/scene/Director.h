#pragma once
// The director: the scene stack and the frame loop.
//
// One frame (`mainLoop`), in this order:
//  1. input: the queued touches and keys go to the event dispatcher;
//  2. the scheduler (updates, then timers), with the frame's dt;
//  3. the action manager, with the same dt;
//  4. the pending scene change, if one was asked for: the outgoing scene gets exit-started and
//     exit (and cleanup unless it is still on the stack, covered), the incoming one enter and
//     enter-finished; so a change asked for during a frame shows in that frame's drawing and
//     the new scene gets its first updates in the next frame;
//  5. drawing, when a renderer is attached;
//  6. the autorelease pool is drained;
//  7. the heap a burst of loading freed goes back to the system, in the frame asked for (see
//     `releaseFreedHeapAfter`); a scene change asks for it `kFramesToSettle` frames on.
// With a fixed frame step (the default, for tests and captures) dt is exactly the frame
// interval; otherwise it is the time measured since the previous frame, and the frame interval
// on the first frame after the loop (re)starts.
//
// A covered scene (under a pushed one) has had its exit step: its updates, timers, actions and
// listeners stand still until it is revealed.
//
// The director is process-wide, made on first use and never freed; it owns the scheduler, the
// action manager, the event dispatcher and the input queue.
//
// Usage (the window's loop, or a test):
//     Director& director = Director::instance();
//     director.runWithScene(Scene::create());
//     director.getInputQueue().pushTouch(TouchPhase::Began, 0, {768, 300});
//     director.mainLoop();                       // one frame
#include <chrono>
#include <cstdint>
#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/InputQueue.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

namespace engine {

class GLView;
class Renderer;

class Director
{
public:
    static Director& instance();

    // -- Scene stack ---------------------------------------------------------------------------
    /// The first scene; with a scene running already it replaces that one.
    void runWithScene(Scene* scene);
    /// The running scene is cleaned up and released; the new one takes its place on the stack.
    void replaceScene(Scene* scene);
    /// Covers the running scene, which stays on the stack without cleanup.
    void pushScene(Scene* scene);
    /// Drops the top scene (with cleanup) and reveals the one under it; with one scene left it
    /// ends the director.
    void popScene();
    /// Drops every scene above the bottom one, which is revealed.
    void popToRootScene();
    /// Drops every scene from the stack except the running one: each is unpaused (so its finish
    /// callbacks run), gets exit-started, exit and cleanup, and is released once per place it
    /// had on the stack. With an empty stack it ends the director.
    void clearSceneOnlyRunScene();
    /// Ends at the start of the next frame: the running scene exits and is cleaned up, the stack
    /// is emptied and the frame loop stops.
    void end();
    bool hasEnded() const { return m_ended; }

    Scene* getRunningScene() const { return m_running.get(); }
    /// The scene that the next frame switches to, if a change is pending.
    Scene* getPendingScene() const { return m_next.get(); }
    /// Bottom first.
    std::vector<Scene*> getSceneStack() const;
    /// A scene swapped out gets its cleanup when it is no longer on the stack (replaced or
    /// popped, not covered); transitions, which run the outgoing scene's steps themselves,
    /// follow the same rule.
    bool isInSceneStack(const Scene* scene) const;

    // -- Frame loop ----------------------------------------------------------------------------
    /// Runs one frame (see above); does nothing while the loop is stopped.
    void mainLoop();
    void setFrameInterval(float seconds);
    float getFrameInterval() const { return m_frameInterval; }
    /// On: every frame advances by exactly the frame interval.
    void setFixedFrameStep(bool fixed) { m_fixedStep = fixed; }
    bool isFixedFrameStep() const { return m_fixedStep; }
    /// The dt of the current (or last) frame.
    float getDeltaTime() const { return m_deltaTime; }
    std::uint64_t getFrameCount() const { return m_frameCount; }
    /// Where the last frame's time went, in seconds of the steady clock (for benchmarks and
    /// profiling; nothing in the loop reads them).
    struct FrameTimes
    {
        double input = 0.0;     ///< delivering the queued input
        double scheduler = 0.0; ///< updates and timers
        double actions = 0.0;   ///< the action manager's step
        double sceneSwitch = 0.0; ///< applying a pending scene change
        /// Visiting the scene and submitting its draw calls; not the view's clear and swap, where
        /// a software rasteriser does its work.
        double draw = 0.0;
    };
    const FrameTimes& getLastFrameTimes() const { return m_frameTimes; }
    void stopFrameLoop();
    void startFrameLoop();
    bool isFrameLoopRunning() const { return m_loopRunning; }
    /// Off: frames still visit the running scene (so touch focus and transforms follow) but draw
    /// nothing and leave the view's last picture as it was. For tools that look at some frames only.
    void setDrawsFrames(bool draws) { m_drawsFrames = draws; }
    /// Draws the scene the next frame switches to (or else the running one) once into the frame
    /// buffer, neither shown nor entered, and waits for GL to finish it: what its first frame would
    /// do for the first time (its pictures uploaded, its programs and the driver's code for them
    /// compiled, its glyphs drawn) is done now. For the first scene at launch, before anything
    /// shows, so that its first frame costs what the following ones do.
    void drawSceneAhead();
    bool getDrawsFrames() const { return m_drawsFrames; }

    /// Frames a new scene takes to settle: its first frames load and lay out what it shows (half
    /// a second at 60 frames a second).
    static constexpr int kFramesToSettle = 30;
    /// Asks for the heap that a burst of loading freed to go back to the system (see
    /// releaseFreedHeap) at the end of the frame `frames` frames from now (1: this one). A release
    /// already asked for moves later, never earlier, so the requests of one burst give one
    /// release, once it is over.
    void releaseFreedHeapAfter(int frames);
    /// Frames until the release asked for; 0 when none is.
    int getFramesToHeapRelease() const { return m_framesToHeapRelease; }
    /// The releases the C library has done.
    std::uint64_t getHeapReleaseCount() const { return m_heapReleases; }

    /// Back to a fresh start: the scenes exit, are cleaned up and released; every timer,
    /// action, listener and queued input is dropped; the loop settings return to their defaults.
    /// The window size and the renderer belong to the view and stay.
    void shutdown();

    // -- Subsystems ----------------------------------------------------------------------------
    Scheduler& getScheduler() { return m_scheduler; }
    ActionManager& getActionManager() { return m_actionManager; }
    EventDispatcher& getEventDispatcher() { return m_eventDispatcher; }
    InputQueue& getInputQueue() { return m_inputQueue; }

    // -- View -----------------------------------------------------------------------------------
    /// The surface the frames are drawn into (null: none, frames are not drawn). The window size
    /// follows the view's design resolution. A view brings a renderer of the director's own
    /// when none was set. Drawing a frame: the view's frame is cleared, the running scene is
    /// visited, the queued commands are drawn and the view shows the frame.
    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return m_view.get(); }
    /// The part of the window that shows on the screen, in design units (the whole window
    /// without a view).
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    /// The frame statistics overlay: stored for the launch step that turns it off; never drawn.
    void setDisplayStats(bool display) { m_displayStats = display; }
    bool isDisplayStats() const { return m_displayStats; }

    /// The window in design units; the view sets it with the design resolution.
    void setWinSize(const Size& size) { m_winSize = size; }
    const Size& getWinSize() const { return m_winSize; }
    /// The renderer that draws the frames; null draws nothing (logic tests).
    void setRenderer(Renderer* renderer) { m_renderer = renderer; }
    Renderer* getRenderer() const { return m_renderer; }

private:
    static constexpr float kDefaultFrameInterval = 1.0f / 60.0f;

    Director();
    float nextDeltaTime();
    void applyPendingScene();
    void purgeScenes();
    void drawScene();
    void releaseHeapWhenDue();

    Scheduler m_scheduler;
    ActionManager m_actionManager;
    EventDispatcher m_eventDispatcher;
    InputQueue m_inputQueue;

    std::vector<RefPtr<Scene>> m_stack;
    RefPtr<Scene> m_running;
    RefPtr<Scene> m_next;
    bool m_endRequested = false;
    bool m_ended = false;

    float m_frameInterval = kDefaultFrameInterval;
    bool m_fixedStep = true;
    bool m_loopRunning = true;
    bool m_drawsFrames = true;
    bool m_restartClock = true;
    float m_deltaTime = 0.0f;
    std::uint64_t m_frameCount = 0;
    int m_framesToHeapRelease = 0;
    std::uint64_t m_heapReleases = 0;
    FrameTimes m_frameTimes;
    std::chrono::steady_clock::time_point m_lastFrame;

    Size m_winSize;
    Renderer* m_renderer = nullptr;
    RefPtr<GLView> m_view;
    bool m_displayStats = false;
};

} // namespace engine
