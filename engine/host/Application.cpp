#include "engine/host/Application.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <thread>

#include "engine/base/Ref.h"
#include "engine/host/Console.h"
#include "engine/host/GLView.h"
#include "engine/host/OffscreenGLView.h"
#include "engine/host/QuitSignals.h"
#include "engine/host/SettingsStore.h"
#include "engine/host/WindowGLView.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

Application* g_application = nullptr;

// While the frame loop is stopped (in the background) the host only looks for events and signals.
constexpr auto kStoppedLoopWait = std::chrono::milliseconds(50);

// Decoded pictures are buffers of megabytes that live until their upload. glibc serves buffers
// above its threshold with a mapping of their own, returned to the system when freed, but it
// raises the threshold after each such buffer is freed, up to 32 MB; the pictures after that come
// from the heap, and their memory stays with the process once they are freed. A fixed threshold
// keeps every picture in a mapping of its own.
constexpr int kLargeBufferBytes = 1 << 20;

void keepLargeBuffersOutOfTheHeap()
{
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, kLargeBufferBytes);
#endif
}

} // namespace

Application* Application::getInstance()
{
    return g_application;
}

Application::Application()
{
    g_application = this;
    keepLargeBuffersOutOfTheHeap();
}

Application::~Application()
{
    if (g_application == this) {
        g_application = nullptr;
    }
}

void Application::initGLContextAttrs()
{
}

void Application::enterBackground()
{
    if (m_inBackground) {
        return;
    }
    m_inBackground = true;
    applicationDidEnterBackground();
    // The system may end a program in the background without a word: what the step saved is on
    // disk before it goes on.
    SettingsStore::instance().flush();
    if (m_observer != nullptr) {
        m_observer->didEnterBackground();
    }
}

void Application::enterForeground()
{
    if (!m_inBackground) {
        return;
    }
    m_inBackground = false;
    if (m_observer != nullptr) {
        m_observer->willEnterForeground();
    }
    applicationWillEnterForeground();
}

int Application::run()
{
    initGLContextAttrs();
    if (!applicationDidFinishLaunching()) {
        writeConsoleLine("the application did not launch");
        // No frame will end to release what the launch made before it failed (a half-built
        // first screen): release it now.
        AutoreleasePool::instance().drain();
        return 1;
    }
    Director& director = Director::instance();
    GLView* view = director.getOpenGLView();
    director.setFixedFrameStep(view == nullptr || !view->isWindow());
    const std::uint64_t frameLimit = m_runOptions.frameLimit;
    std::uint64_t frames = 0;
    while (!m_quitRequested && QuitSignals::received() == 0 && !director.hasEnded() &&
           (frameLimit == 0 || frames < frameLimit)) {
        const auto frameStart = std::chrono::steady_clock::now();
        if (view != nullptr) {
            view->pollEvents();
            if (view->windowShouldClose()) {
                break;
            }
        }
        if (!director.isFrameLoopRunning()) {
            std::this_thread::sleep_for(kStoppedLoopWait);
            continue;
        }
        if (m_observer != nullptr) {
            m_observer->beforeFrame(frames);
            if (m_quitRequested || !director.isFrameLoopRunning()) {
                continue;
            }
        }
        director.mainLoop();
        ++frames;
        paceFrame(frameStart);
    }
    const bool screenshotWritten = writeScreenshot(view);
    // However the run ends, the background step saves the progress first.
    enterBackground();
    if (view != nullptr) {
        view->end();
    }
    if (const int signalNumber = QuitSignals::received()) {
        return QuitSignals::kExitStatusBase + signalNumber;
    }
    return screenshotWritten ? 0 : 1;
}

void Application::paceFrame(std::chrono::steady_clock::time_point frameStart) const
{
    if (m_runOptions.unpaced) {
        return;
    }
    const auto interval = std::chrono::duration<float>(Director::instance().getFrameInterval());
    std::this_thread::sleep_until(frameStart + std::chrono::duration_cast<std::chrono::steady_clock::duration>(interval));
}

bool Application::writeScreenshot(GLView* view) const
{
    if (m_runOptions.screenshotPath.empty()) {
        return true;
    }
    if (view == nullptr || !view->saveFrameAsPng(m_runOptions.screenshotPath)) {
        writeConsoleLine("the last frame could not be written to " + m_runOptions.screenshotPath);
        return false;
    }
    return true;
}

GLView* Application::createDefaultView(const std::string& name, int width, int height)
{
    const RunOptions options = g_application != nullptr ? g_application->getRunOptions() : RunOptions();
    width = static_cast<int>(std::lround(static_cast<float>(width) * options.viewScale));
    height = static_cast<int>(std::lround(static_cast<float>(height) * options.viewScale));
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const bool hasDisplay = (display != nullptr && *display != '\0') || (wayland != nullptr && *wayland != '\0');
    if (hasDisplay && !options.offscreen) {
        if (GLView* window = WindowGLView::create(name, width, height)) {
            return window;
        }
    }
    GLView* offscreen = OffscreenGLView::create(name, width, height);
    if (offscreen == nullptr) {
        writeConsoleLine("no GL view can be made: neither a window nor an offscreen context");
    }
    return offscreen;
}

} // namespace engine
