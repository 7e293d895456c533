/*
 * Runs the frame loop and the scene stack. Replacing, pushing or popping a scene edits the stack
 * at once but only notes the scene to show; the swap happens inside the frame, after the actions
 * and before drawing. At the swap, the outgoing scene is cleaned up if it is no longer on the
 * stack, so the stack must be changed first. Ending is also just a flag, read when the next frame
 * starts. Heap releases asked for by scene swaps and by other code share one countdown, stepped at
 * the end of each frame.
 */
#include "engine/scene/Director.h"

#include <algorithm>
#include <cassert>

#include "engine/base/Mat4.h"
#include "engine/host/FreedHeap.h"
#include "engine/host/GLView.h"
#include "engine/render/GL.h"
#include "engine/render/Renderer.h"

namespace engine {

Director& Director::instance()
{
    // Never freed: nodes released during the process's own exit still reach their scheduler.
    static Director* director = new Director();
    return *director;
}

Director::Director() = default;

// -- Scene stack -------------------------------------------------------------------------------

void Director::runWithScene(Scene* scene)
{
    assert(scene != nullptr && "runWithScene of a null scene");
    if (scene == nullptr) {
        return;
    }
    // A pending scene counts as running, so a second call before the first frame replaces the
    // first scene instead of stacking on it.
    if (m_running || m_next) {
        replaceScene(scene);
        return;
    }
    pushScene(scene);
}

void Director::replaceScene(Scene* scene)
{
    assert(scene != nullptr && "replaceScene of a null scene");
    if (scene == nullptr) {
        return;
    }
    // runWithScene tests the same condition and goes on to pushScene, so the two do not call each
    // other in a loop.
    if (!m_running && !m_next) {
        runWithScene(scene);
        return;
    }
    if (scene == m_next.get()) {
        return;
    }
    // The stack can be empty while a scene still runs: popping the last scene leaves m_running set
    // until the purge at the next frame.
    if (m_stack.empty()) {
        m_stack.emplace_back(scene);
    } else {
        // Overwriting the top slot takes the old scene off the stack, which is what makes
        // applyPendingScene clean it up.
        m_stack.back() = scene;
    }
    m_next = scene;
}

void Director::pushScene(Scene* scene)
{
    assert(scene != nullptr && "pushScene of a null scene");
    if (scene == nullptr) {
        return;
    }
    m_stack.emplace_back(scene);
    m_next = scene;
}

void Director::popScene()
{
    assert(!m_stack.empty() && "popScene with no scene");
    if (m_stack.empty()) {
        return;
    }
    // The popped scene lives on through m_running if it is the one running. With A under B, the
    // stack becomes A alone, A is pending, and the swap exits B and cleans it up.
    m_stack.pop_back();
    if (m_stack.empty()) {
        end();
        return;
    }
    m_next = m_stack.back();
}

void Director::popToRootScene()
{
    if (m_stack.size() <= 1) {
        return;
    }
    // The running scene leaves through the normal swap.
    if (m_stack.back() == m_running) {
        m_stack.pop_back();
    }
    while (m_stack.size() > 1) {
        // This reference keeps the scene alive through its exit and cleanup once the stack has let
        // go of it.
        RefPtr<Scene> scene = m_stack.back();
        m_stack.pop_back();
        if (scene->isRunning()) {
            scene->onExitStarted();
            scene->onExit();
        }
        scene->cleanup();
    }
    // If the root is already the running scene, this cancels a pending push: applyPendingScene
    // sees the same scene on both sides and returns.
    m_next = m_stack.back();
}

void Director::clearSceneOnlyRunScene()
{
    if (m_stack.empty()) {
        end();
        return;
    }
    // From the top down; copies, since the steps below may ask for further changes.
    const std::vector<RefPtr<Scene>> topDown(m_stack.rbegin(), m_stack.rend());
    for (const RefPtr<Scene>& scene : topDown) {
        if (scene == m_running) {
            continue;
        }
        // A scene can be on the stack twice. With A, B, A, R and R running, the first visit to A
        // removes both its entries, so the later copy of A is skipped here.
        const bool stillStacked = std::find(m_stack.begin(), m_stack.end(), scene) != m_stack.end();
        if (!stillStacked) {
            continue;
        }
        scene->setIsPauseGame(false);
        scene->onExitStarted();
        scene->onExit();
        scene->cleanup();
        m_stack.erase(std::remove(m_stack.begin(), m_stack.end(), scene), m_stack.end());
        if (m_next == scene) {
            // A pending switch to a scene that was just dropped cannot happen any more.
            m_next = nullptr;
        }
    }
}

void Director::end()
{
    // The purge waits for the next mainLoop, so a scene's own code can call this and still return
    // into live objects.
    m_endRequested = true;
}

bool Director::isInSceneStack(const Scene* scene) const
{
    return std::any_of(m_stack.begin(), m_stack.end(), [scene](const RefPtr<Scene>& held) { return held.get() == scene; });
}

std::vector<Scene*> Director::getSceneStack() const
{
    std::vector<Scene*> scenes;
    for (const RefPtr<Scene>& scene : m_stack) {
        scenes.push_back(scene.get());
    }
    return scenes;
}

void Director::applyPendingScene()
{
    if (!m_next) {
        return;
    }
    RefPtr<Scene> incoming = m_next;
    // Cleared before any scene callback runs, so a change asked for in onExit or onEnter stays
    // pending for the next frame.
    m_next = nullptr;
    RefPtr<Scene> outgoing = m_running;
    // Pushing a scene and popping it within one frame ends here: the running scene is pending
    // again and gets neither exit nor enter.
    if (incoming == outgoing) {
        return;
    }
    const bool outgoingIsTransition = outgoing && outgoing->isTransition();
    // A transition runs the outgoing scene's exit steps itself, so they are skipped here when one
    // comes in.
    if (outgoing && !incoming->isTransition()) {
        if (outgoing->getIsPauseGame() && isInSceneStack(outgoing.get())) {
            // Covered while game-paused: nodes that joined the scene since it was marked (in the
            // frame the pause was asked for, before this switch) stand still with it, so none of
            // them finishes now, nor starts again when the scene comes back.
            outgoing->setIsPauseGame(true);
        }
        outgoing->onExitStarted();
        outgoing->onExit();
        // After a replace the outgoing scene is off the stack and is cleaned up; after a push it
        // is still there, covered, and keeps its state.
        if (!isInSceneStack(outgoing.get())) {
            outgoing->cleanup();
        }
    }
    m_running = incoming;
    m_eventDispatcher.setSceneRoot(m_running.get());
    // The outgoing scene's nodes and what the incoming one loads leave free heap behind.
    releaseFreedHeapAfter(kFramesToSettle);
    // A transition hands over a scene it has entered already; any other scene enters now, also
    // one that replaces a transition before it has finished.
    if (!outgoingIsTransition || !incoming->isRunning()) {
        m_running->onEnter();
        m_running->onEnterFinished();
    }
}

void Director::purgeScenes()
{
    m_next = nullptr;
    if (m_running) {
        RefPtr<Scene> running = m_running;
        if (running->isRunning()) {
            running->onExitStarted();
            running->onExit();
        }
        running->cleanup();
    }
    // Walks a copy, since a cleanup may change the stack. Covered scenes had their exit when they
    // were covered, so cleanup is all they get.
    for (const RefPtr<Scene>& scene : std::vector<RefPtr<Scene>>(m_stack)) {
        if (scene != m_running) {
            scene->cleanup();
        }
    }
    // The dispatcher was given a plain pointer, so it is reset before the running scene is
    // released.
    m_eventDispatcher.setSceneRoot(nullptr);
    m_running = nullptr;
    m_stack.clear();
}

// -- Frame loop --------------------------------------------------------------------------------

void Director::mainLoop()
{
    // Tested before the loop flag, so a requested end also takes effect while the loop is stopped.
    if (m_endRequested) {
        m_endRequested = false;
        purgeScenes();
        m_ended = true;
        m_loopRunning = false;
        AutoreleasePool::instance().drain();
        return;
    }
    if (!m_loopRunning) {
        return;
    }
    m_deltaTime = nextDeltaTime();
    using Clock = std::chrono::steady_clock;
    // Returns the time since `mark` and moves `mark` to now, so each step is charged from where
    // the one before it stopped.
    const auto secondsSince = [](Clock::time_point& mark) {
        const Clock::time_point now = Clock::now();
        const double seconds = std::chrono::duration<double>(now - mark).count();
        mark = now;
        return seconds;
    };
    Clock::time_point mark = Clock::now();
    m_eventDispatcher.deliver(m_inputQueue.takeAll());
    m_frameTimes.input = secondsSince(mark);
    m_scheduler.update(m_deltaTime);
    m_frameTimes.scheduler = secondsSince(mark);
    m_actionManager.update(m_deltaTime);
    m_frameTimes.actions = secondsSince(mark);
    applyPendingScene();
    m_frameTimes.sceneSwitch = secondsSince(mark);
    // drawScene sets this itself, to leave out the view's clear and swap, and may return before
    // doing so; the zero keeps the last frame's value from showing.
    m_frameTimes.draw = 0.0;
    drawScene();
    ++m_frameCount;
    // Drained after drawing, so objects autoreleased during the frame last until it is drawn, and
    // before the heap step, so that their memory can be part of what is given back.
    AutoreleasePool::instance().drain();
    releaseHeapWhenDue();
}

void Director::releaseFreedHeapAfter(int frames)
{
    // With 12 frames left, a request for 30 sets 30, while a request for 1 leaves 12.
    m_framesToHeapRelease = std::max(m_framesToHeapRelease, frames);
}

void Director::releaseHeapWhenDue()
{
    // Zero returns before the decrement, so the count stays at 0 when nothing is asked for. A
    // count of 1 drops to 0 here and the release runs now.
    if (m_framesToHeapRelease == 0 || --m_framesToHeapRelease > 0) {
        return;
    }
    if (releaseFreedHeap()) {
        ++m_heapReleases;
    }
}

float Director::nextDeltaTime()
{
    const auto now = std::chrono::steady_clock::now();
    const bool restart = m_restartClock;
    m_restartClock = false;
    const std::chrono::duration<float> measured = now - m_lastFrame;
    // Updated in fixed-step mode too, so that a change to measured time starts from the last
    // frame. After a restart the stored time is stale, and the plain interval is used instead.
    m_lastFrame = now;
    if (m_fixedStep || restart) {
        return m_frameInterval;
    }
    return std::max(0.0f, measured.count());
}

void Director::setFrameInterval(float seconds)
{
    assert(seconds > 0.0f && "the frame interval is positive");
    if (seconds > 0.0f) {
        m_frameInterval = seconds;
    }
}

void Director::stopFrameLoop()
{
    // mainLoop reads this flag only at its start, so a frame that is under way still runs to its
    // end.
    m_loopRunning = false;
}

void Director::startFrameLoop()
{
    // Starting a loop that already runs changes nothing; otherwise its next measured dt would be
    // replaced by the frame interval.
    if (!m_loopRunning) {
        m_loopRunning = true;
        m_restartClock = true;
    }
}

void Director::drawScene()
{
    if (m_renderer == nullptr || !m_running) {
        return;
    }
    if (!m_drawsFrames) {
        m_running->visit(*m_renderer, Mat4::identity(), 0);
        // Drops what the visit queued, so that commands do not pile up over frames that are not
        // drawn.
        m_renderer->clear();
        return;
    }
    if (m_view) {
        if (!m_view->isOpenGLReady()) {
            return;
        }
        m_view->beginFrame();
    }
    m_renderer->resetStatistics();
    const auto start = std::chrono::steady_clock::now();
    m_running->visit(*m_renderer, Mat4::identity(), 0);
    m_renderer->render();
    m_frameTimes.draw = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (m_view) {
        m_view->swapBuffers();
    }
}

void Director::drawSceneAhead()
{
    // At launch the first scene is still pending and nothing runs, so the pending one is looked at
    // first. It stays pending, and the next frame enters it as usual.
    Scene* scene = m_next ? m_next.get() : m_running.get();
    if (scene == nullptr || m_renderer == nullptr || !m_drawsFrames || m_view == nullptr || !m_view->isOpenGLReady()) {
        return;
    }
    m_view->beginFrame();
    scene->visit(*m_renderer, Mat4::identity(), 0);
    m_renderer->render();
    // Blocks until GL has done the work; without it, part of the cost could still fall into the
    // first shown frame.
    glFinish();
}

void Director::setOpenGLView(GLView* view)
{
    m_view = view;
    if (view == nullptr) {
        return;
    }
    m_winSize = view->getDesignResolutionSize();
    // A renderer set beforehand is kept. The static one is made at most once and is used again if
    // a view is set after the renderer was reset to null.
    if (m_renderer == nullptr) {
        // Never freed, like the director itself.
        static Renderer* ownRenderer = new Renderer();
        m_renderer = ownRenderer;
        keepHeapTopBetweenFrames();
    }
}

Size Director::getVisibleSize() const
{
    return m_view ? m_view->getVisibleSize() : m_winSize;
}

Vec2 Director::getVisibleOrigin() const
{
    return m_view ? m_view->getVisibleOrigin() : Vec2();
}

void Director::shutdown()
{
    // Scenes go first, while the scheduler, actions and listeners that their exit and cleanup may
    // use are still in place. What those steps leave behind is dropped next.
    purgeScenes();
    m_scheduler.unscheduleAll();
    m_actionManager.removeAllActions();
    m_eventDispatcher.removeAllListeners();
    m_inputQueue.clear();
    m_endRequested = false;
    m_ended = false;
    m_frameInterval = kDefaultFrameInterval;
    m_fixedStep = true;
    m_loopRunning = true;
    m_drawsFrames = true;
    m_restartClock = true;
    m_deltaTime = 0.0f;
    m_frameCount = 0;
    m_framesToHeapRelease = 0;
    // Last, so that objects autoreleased during the teardown are let go as well.
    AutoreleasePool::instance().drain();
}

} // namespace engine
