// The start-up (launch, the loading scene's frames, the frame that builds the main menu) and
// the worst frame when opening each screen from the main menu, or the pause dialog in a run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>

#include "bench/support/BenchGame.h"
#include "engine/events/InputQueue.h"
#include "engine/events/KeyCode.h"
#include "framework/scene/UIManager.h"
#include "framework/tools/Singleton.h"
#include "game/data/GamePlayData.h"
#include "game/play/GamePlayLayer.h"
#include "screens/UIBuyPlane.h"
#include "screens/UIDailyGifts.h"
#include "screens/UIGamePause.h"
#include "screens/UISelectLevel.h"
#include "screens/UISelectMap.h"
#include "screens/UISetting.h"

namespace {

constexpr int kFramesAfterShown = 30;

void startUp(benchmark::State& state)
{
    for (auto _ : state) {
        const bench::StartupTimes& times = bench::launchGame();
        state.counters["launch_ms"] = times.launch;
        state.counters["loading_frames"] = times.loadingFrames;
        state.counters["loading_total_ms"] = times.loadingTotal;
        state.counters["loading_worst_frame_ms"] = times.loadingWorstFrame;
        state.counters["menu_frame_ms"] = times.menuFrame;
        state.counters["menu_frame_allocs"] = times.menuAllocations;
        state.counters["menu_rss_mb"] = times.menuResident;
    }
}
BENCHMARK(startUp)->Iterations(1);

void openScreen(ruvo::UILayer* screen)
{
    if (screen != nullptr) {
        ruvo::UIManager::getIntance()->openScene(screen, ruvo::TRANSITION_NONE, ruvo::TransitionParam());
    }
}

/// From the main menu: `open` makes the screen and asks for it. The worst frame from the
/// request (the making included) to some frames after the screen shows.
template <class Screen>
void screenOpening(benchmark::State& state, std::function<void()> open)
{
    bench::launchGame();
    for (auto _ : state) {
        openScreen(UISelectLevel::create());
        for (int frame = 0; frame < kFramesAfterShown || bench::screenShown<UISelectLevel>() == nullptr; ++frame) {
            bench::stepFrame();
        }
        // In the game the touch that asks for a screen makes it, inside a frame: the making
        // counts in the first frame after it.
        const auto asked = std::chrono::steady_clock::now();
        open();
        double making = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - asked).count();
        const auto measure = [&making](double& worst) {
            worst = std::max(worst, making + bench::stepFrame().wall);
            making = 0.0;
        };
        double worst = 0.0;
        int frame = 0;
        for (; frame < 600 && bench::screenShown<Screen>() == nullptr; ++frame) {
            measure(worst);
        }
        if (bench::screenShown<Screen>() == nullptr) {
            state.SkipWithError("the screen never showed");
            return;
        }
        for (int after = 0; after < kFramesAfterShown; ++after) {
            measure(worst);
        }
        state.counters["worst_frame_ms"] = worst;
        state.counters["frames_to_show"] = frame;
    }
}

void openRun()
{
    ruvo::Singleton<GamePlayData>::getIntance()->init(GamePlayData::General);
    openScreen(GamePlayLayer::create());
}

void mainMenu(benchmark::State& state)
{
    screenOpening<UISelectLevel>(state, [] { openScreen(UISelectLevel::create()); });
}
void vehicles(benchmark::State& state)
{
    screenOpening<UIBuyPlane>(state, [] { openScreen(UIBuyPlane::create()); });
}
void maps(benchmark::State& state)
{
    screenOpening<UISelectMap>(state, [] { openScreen(UISelectMap::create()); });
}
void settingsScreen(benchmark::State& state)
{
    screenOpening<UISetting>(state, [] { openScreen(UISetting::create()); });
}
void dailyGifts(benchmark::State& state)
{
    screenOpening<UIDailyGifts>(state, [] { openScreen(UIDailyGifts::create()); });
}
void run(benchmark::State& state)
{
    screenOpening<GamePlayLayer>(state, openRun);
}
BENCHMARK(mainMenu)->Name("open/mainMenu")->Iterations(1);
BENCHMARK(vehicles)->Name("open/vehicles")->Iterations(1);
BENCHMARK(maps)->Name("open/maps")->Iterations(1);
BENCHMARK(settingsScreen)->Name("open/settings")->Iterations(1);
BENCHMARK(dailyGifts)->Name("open/dailyGifts")->Iterations(1);
BENCHMARK(run)->Name("open/run")->Iterations(1);

/// The back key in a run opens the pause dialog over a screenshot of the run.
void pauseDialog(benchmark::State& state)
{
    bench::launchGame();
    for (auto _ : state) {
        openRun();
        for (int frame = 0; frame < 600 && bench::screenShown<GamePlayLayer>() == nullptr; ++frame) {
            bench::stepFrame();
        }
        for (int frame = 0; frame < kFramesAfterShown; ++frame) {
            bench::stepFrame();
        }
        engine::InputQueue& input = engine::Director::instance().getInputQueue();
        input.pushKey(engine::KeyCode::Back, true);
        input.pushKey(engine::KeyCode::Back, false);
        double worst = 0.0;
        for (int frame = 0; frame < kFramesAfterShown; ++frame) {
            worst = std::max(worst, bench::stepFrame().wall);
        }
        state.counters["worst_frame_ms"] = worst;
        ruvo::UIManager::getIntance()->resumeScene();
        bench::stepFrame();
    }
}
BENCHMARK(pauseDialog)->Name("open/pauseDialog")->Iterations(1);

} // namespace
