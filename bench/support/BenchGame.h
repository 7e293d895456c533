#pragma once
// The game as the benchmarks see it: launched once per process, offscreen, through the real
// start-up into the main menu; frames stepped one at a time with what each one cost.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "framework/scene/UIManager.h"
#include "framework/scene/UIScene.h"

class b2World;

namespace bench {

/// How long and how often: the full run, or the short one CI uses to keep the programs working.
struct Settings
{
    bool shortMode = false;
    int repetitions = 5;
    /// Frames measured in a busy run, after the warm-up ones.
    int measuredFrames = 300;
    int warmUpFrames = 120;
};
Settings& settings();

/// What one frame of the director's loop cost.
struct FrameSample
{
    double input = 0.0;       ///< ms
    double update = 0.0;      ///< ms: scheduler (actors, physics, the run's machine) and actions
    double draw = 0.0;        ///< ms: visit and draw submission
    double frame = 0.0;       ///< ms: the three above
    double wall = 0.0;        ///< ms: the whole frame, scene switch and swap included
    double step = 0.0;        ///< ms: `b2World::Step` of the frame, when a world was given
    double allocations = 0.0; ///< operator new calls on the main thread
    double glCalls = 0.0;
    double glRedundant = 0.0;
    double drawCalls = 0.0;
    double rasterisations = 0.0; ///< label pictures drawn by the font rasteriser
    double pageFaults = 0.0;     ///< minor page faults of the main thread (the whole frame)
};
/// Runs one frame.
FrameSample stepFrame(b2World* world = nullptr);
/// While on, the allocations of each frame's loop are traced (see AllocationCounter.h).
void traceFrameAllocations(bool on);

/// The start-up, measured on the first call; later calls return the same figures.
struct StartupTimes
{
    double launch = 0.0;          ///< ms: the application's launch step (view, tables, loading scene)
    double loadingFrames = 0.0;   ///< frames of the loading scene
    double loadingWorstFrame = 0.0; ///< ms
    double loadingTotal = 0.0;    ///< ms
    double menuFrame = 0.0;       ///< ms: the frame that builds and shows the main menu
    double menuAllocations = 0.0; ///< operator new calls of that frame
    double menuResident = 0.0;    ///< MB resident once the main menu shows
};
const StartupTimes& launchGame();

/// The screen of class T that the running scene shows, or null.
template <class T>
T* screenShown();

/// With VELMORA_BENCH_FRAMES set to a folder, writes the last frame drawn there as <name>.png,
/// for looking at what was measured.
void saveFrame(const std::string& name);

/// The process's resident memory, in MB.
double residentMegabytes();

/// Order statistics of a series of figures.
class Series
{
public:
    explicit Series(std::size_t capacity) { m_values.reserve(capacity); }
    void add(double value) { m_values.push_back(value); }
    double mean() const;
    double max() const;
    /// The value at fraction `q` (0 … 1) of the sorted series.
    double quantile(double q) const;

private:
    std::vector<double> m_values;
};

template <class T>
T* screenShown()
{
    ruvo::UIScene* scene = ruvo::UIManager::getIntance()->getNowScene();
    if (scene == nullptr || scene != engine::Director::instance().getRunningScene()) {
        return nullptr;
    }
    for (engine::Node* child : scene->getChildren()) {
        if (auto* screen = dynamic_cast<T*>(child)) {
            return screen;
        }
    }
    return nullptr;
}

} // namespace bench
