#include "engine/host/Application.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/host/Console.h"
#include "engine/host/GLView.h"
#include "engine/host/OffscreenGLView.h"
#include "engine/host/WindowGLView.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

Application* g_application = nullptr;

// While the frame loop is stopped (in the background) the host only looks for events.
constexpr auto kStoppedLoopWait = std::chrono::milliseconds(50);

} // namespace

Application* Application::getInstance()
{
    return g_application;
}

Application::Application()
{
    g_application = this;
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

int Application::run(std::uint64_t frameLimit)
{
    initGLContextAttrs();
    if (!applicationDidFinishLaunching()) {
        writeConsoleLine("the application did not launch");
        return 1;
    }
    Director& director = Director::instance();
    GLView* view = director.getOpenGLView();
    const bool paced = view != nullptr && view->isWindow();
    director.setFixedFrameStep(!paced);
    std::uint64_t frames = 0;
    while (!m_quitRequested && !director.hasEnded() && (frameLimit == 0 || frames < frameLimit)) {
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
        if (paced) {
            std::this_thread::sleep_until(frameStart + std::chrono::duration<float>(director.getFrameInterval()));
        }
    }
    // A closed window ends the program: the background step saves the progress first.
    enterBackground();
    if (view != nullptr) {
        view->end();
    }
    return 0;
}

GLView* Application::createDefaultView(const std::string& name, int width, int height)
{
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((display != nullptr && *display != '\0') || (wayland != nullptr && *wayland != '\0')) {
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
