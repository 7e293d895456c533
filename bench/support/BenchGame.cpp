/*
 * Drives the game offscreen inside the benchmark process and turns clocks and running totals into
 * figures. launchGame runs the start-up once: it installs the view that later frames use and steps
 * frames until the menu screen is found. stepFrame is the common measure, reading the totals
 * before and after one director loop and reporting the differences. Series reduces a list of
 * figures to a mean, a maximum or a quantile.
 */
#include "bench/support/BenchGame.h"

#include <box2d/b2_world.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <numeric>
#include <sys/resource.h>

#include "bench/support/AllocationCounter.h"
#include "bench/support/GlCallCounter.h"
#include "engine/host/GLView.h"
#include "engine/host/OffscreenGLView.h"
#include "engine/render/FontRasterizer.h"
#include "engine/scene/Director.h"
#include "framework/scene/UIManager.h"
#include "framework/scene/UIScene.h"
#include "game/app/GameEntry.h"
#include "game/app/GameApplication.h"
#include "screens/GameScreensProvider.h"
#include "screens/UISelectLevel.h"

namespace bench {
namespace {

bool g_traceFrames = false;

/// The minor page faults of the calling thread so far.
double threadPageFaults()
{
    // RUSAGE_THREAD limits the figure to the calling thread; a failed query gives 0.
    rusage usage{};
    return getrusage(RUSAGE_THREAD, &usage) == 0 ? static_cast<double>(usage.ru_minflt) : 0.0;
}

double milliseconds(std::chrono::steady_clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

bool menuShown()
{
    return screenShown<UISelectLevel>() != nullptr;
}

StartupTimes measureStartup()
{
    StartupTimes times;
    // As the program does at start-up: the game core opens the menus through what the screens provide.
    provideGameScreens();
    GameApplication* application = gameEntry();
    application->initGLContextAttrs();
    // A small frame: the software rasteriser's work is not measured, only waited for.
    engine::Director::instance().setOpenGLView(engine::OffscreenGLView::create(GameApplication::kViewName, 384, 512));
    const auto launchStart = std::chrono::steady_clock::now();
    // A failed launch leaves every figure at 0, launch included, and steps no frame.
    if (!application->applicationDidFinishLaunching()) {
        return times;
    }
    times.launch = milliseconds(std::chrono::steady_clock::now() - launchStart);
    engine::Director::instance().setFixedFrameStep(true);
    // The loading scene runs two seconds; the menu opens in the frame after its last tick.
    for (int frame = 0; frame < 600 && !menuShown(); ++frame) {
        const FrameSample sample = stepFrame();
        // The frame that brings up the menu goes to menuFrame and stays out of the loading
        // figures: if the 121st frame shows it, loadingFrames is 120. If 600 frames pass without
        // it, the menu figures stay 0.
        if (menuShown()) {
            times.menuFrame = sample.wall;
            times.menuAllocations = sample.allocations;
            // A few frames of the menu, as a player sees it before the first tap.
            for (int shown = 0; shown < 30; ++shown) {
                stepFrame();
            }
            times.menuResident = residentMegabytes();
            break;
        }
        times.loadingFrames += 1.0;
        times.loadingTotal += sample.wall;
        times.loadingWorstFrame = std::max(times.loadingWorstFrame, sample.wall);
    }
    return times;
}

} // namespace

Settings& settings()
{
    static Settings current;
    return current;
}

FrameSample stepFrame(b2World* world)
{
    engine::Director& director = engine::Director::instance();
    const std::uint64_t allocationsBefore = threadAllocations();
    const GlCallCounts glBefore = glCallCounts();
    const std::uint64_t rasterBefore = engine::FontRasterizer::instance().getRenderCount();
    const double faultsBefore = threadPageFaults();
    // The clock is read right next to mainLoop, inside the counter reads and trace switches, so
    // their cost stays out of wall.
    traceAllocations(g_traceFrames);
    const auto start = std::chrono::steady_clock::now();
    director.mainLoop();
    const auto end = std::chrono::steady_clock::now();
    traceAllocations(false);
    const double faultsAfter = threadPageFaults();
    const std::uint64_t allocationsAfter = threadAllocations();
    const GlCallCounts glAfter = glCallCounts();

    FrameSample sample;
    const engine::Director::FrameTimes& times = director.getLastFrameTimes();
    // The director's times are scaled from seconds to milliseconds: 0.004 becomes 4.
    sample.input = times.input * 1000.0;
    sample.update = (times.scheduler + times.actions) * 1000.0;
    sample.draw = times.draw * 1000.0;
    sample.frame = sample.input + sample.update + sample.draw;
    sample.wall = milliseconds(end - start);
    // Box2D's own profile of the world's latest Step, already in milliseconds, so it is not
    // scaled; a null world gives 0.
    sample.step = world != nullptr ? world->GetProfile().step : 0.0;
    sample.allocations = static_cast<double>(allocationsAfter - allocationsBefore);
    sample.glCalls = static_cast<double>(glAfter.calls - glBefore.calls);
    sample.glRedundant = static_cast<double>(glAfter.redundant - glBefore.redundant);
    sample.drawCalls = static_cast<double>(glAfter.drawCalls - glBefore.drawCalls);
    sample.rasterisations =
        static_cast<double>(engine::FontRasterizer::instance().getRenderCount() - rasterBefore);
    sample.pageFaults = faultsAfter - faultsBefore;
    return sample;
}

void traceFrameAllocations(bool on)
{
    g_traceFrames = on;
}

const StartupTimes& launchGame()
{
    static const StartupTimes times = measureStartup();
    return times;
}

void saveFrame(const std::string& name)
{
    const char* folder = std::getenv("VELMORA_BENCH_FRAMES");
    engine::GLView* view = engine::Director::instance().getOpenGLView();
    if (folder == nullptr || view == nullptr) {
        return;
    }
    // Slashes become dashes so that a name such as run/busy gives one file, run-busy.png, and not
    // a path into a subfolder.
    std::string file = name;
    std::replace(file.begin(), file.end(), '/', '-');
    (void)view->captureFrame().savePng(std::string(folder) + "/" + file + ".png");
}

double residentMegabytes()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    // Reads the first word of each line and skips the rest, up to 4096 characters, until the VmRSS
    // line. Its value is in kB, so 204800 gives 200; without that line the result is 0.
    while (status >> key) {
        if (key == "VmRSS:") {
            double kilobytes = 0.0;
            status >> kilobytes;
            return kilobytes / 1024.0;
        }
        status.ignore(1 << 12, '\n');
    }
    return 0.0;
}

double Series::mean() const
{
    return m_values.empty() ? 0.0 : std::accumulate(m_values.begin(), m_values.end(), 0.0) / m_values.size();
}

double Series::max() const
{
    return m_values.empty() ? 0.0 : *std::max_element(m_values.begin(), m_values.end());
}

double Series::quantile(double q) const
{
    if (m_values.empty()) {
        return 0.0;
    }
    // Sorts a copy, since the method is const and the series keeps its order of arrival.
    std::vector<double> sorted = m_values;
    std::sort(sorted.begin(), sorted.end());
    // Rounds to the nearest rank without interpolating: q = 0.95 over 300 values gives 0.95 * 299
    // + 0.5 = 284.55, so index 284. The early return above keeps size() - 1 from wrapping on an
    // empty series.
    const auto index = static_cast<std::size_t>(q * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[std::min(index, sorted.size() - 1)];
}

} // namespace bench
