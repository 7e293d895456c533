// A busy run: the real play layer on the map of the first scene, balls kept in play, the vehicle
// firing at the top fire-speed level while a held touch sweeps it from side to side; and a boss
// stage with its skills, thrown balls, bullets and coins in flight. Each repetition opens a
// fresh run, warms it up, then measures every frame.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/support/AllocationCounter.h"
#include "bench/support/BenchGame.h"
#include "engine/events/InputQueue.h"
#include "framework/scene/UIManager.h"
#include "framework/tools/MathTools.h"
#include "framework/tools/Singleton.h"
#include "game/actors/HeroActor.h"
#include "game/data/GamePlayData.h"
#include "game/data/UserData.h"
#include "game/level/GameActorManager.h"
#include "game/level/GameLevelBuilder.h"
#include "game/physics/GamePhysical.h"
#include "game/play/GamePlayLayer.h"

namespace {

constexpr int kTouchId = 1;
constexpr float kTouchY = 500.0f;
/// The general stage whose boss fights with a shield and throws balls.
constexpr int kBossStage = 5;

struct BusyRun
{
    const char* name = "";
    int balls = 0;   ///< kept in play; 0 leaves the count to the stage (the boss run)
    bool boss = false;
};

GameActorManager* actors()
{
    return ruvo::Singleton<GameActorManager>::getIntance();
}

GamePlayLayer* openRun(const BusyRun& run)
{
    UserData* progress = ruvo::Singleton<UserData>::getIntance();
    progress->addFireSpeedLevel(1 << 20);
    progress->setCurrentGeneralStage(run.boss ? kBossStage : 1);
    progress->setCurrentSelectSceneID(0);
    ruvo::MathTools::setTimeSeed(12345);
    ruvo::Singleton<GamePlayData>::getIntance()->init(GamePlayData::General);
    GamePlayLayer* layer = GamePlayLayer::create();
    if (layer == nullptr) {
        return nullptr;
    }
    ruvo::UIManager::getIntance()->openScene(layer, ruvo::TRANSITION_NONE, ruvo::TransitionParam());
    for (int frame = 0; frame < 600 && bench::screenShown<GamePlayLayer>() != layer; ++frame) {
        bench::stepFrame();
    }
    return layer;
}

/// What the player and the stage do before each frame: the finger sweeps, the vehicle stays
/// unhurt (so the run never ends), the balls are topped up.
void prepareFrame(GamePlayLayer* layer, const BusyRun& run, int frame)
{
    const float x = 768.0f + 600.0f * std::sin(static_cast<float>(frame) * 0.03f);
    engine::InputQueue& input = engine::Director::instance().getInputQueue();
    input.pushTouch(frame == 0 ? engine::TouchPhase::Began : engine::TouchPhase::Moved, kTouchId,
                    engine::Vec2(x, kTouchY));
    if (HeroActor* hero = layer->getHeroActor()) {
        // The developer's switch that makes the vehicle unhurt.
        hero->setIsDebug(true);
    }
    for (int missing = run.balls - actors()->getBoxCount(); missing > 0; --missing) {
        layer->getGameLevelBuilder()->createEnemys();
    }
}

void busyRun(benchmark::State& state, BusyRun run)
{
    bench::launchGame();
    const bench::Settings& settings = bench::settings();
    for (auto _ : state) {
        GamePlayLayer* layer = openRun(run);
        if (layer == nullptr) {
            state.SkipWithError("the play layer cannot be made");
            return;
        }
        b2World* world = layer->getGamePhysical()->getPhysicalWorld().get();
        int frame = 0;
        // A boss comes after its warning.
        for (; run.boss && frame < 1200 && layer->getGameLevelBuilder()->getCurrentBoss() == nullptr; ++frame) {
            prepareFrame(layer, run, frame);
            bench::stepFrame(world);
        }
        for (; frame < settings.warmUpFrames; ++frame) {
            prepareFrame(layer, run, frame);
            bench::stepFrame(world);
        }
        const auto frames = static_cast<std::size_t>(settings.measuredFrames);
        bench::Series input(frames), update(frames), draw(frames), total(frames), step(frames), allocations(frames),
            glCalls(frames), glRedundant(frames), drawCalls(frames), rasterisations(frames), pageFaults(frames), balls(frames), bossShown(frames), runShown(frames);
        bench::traceFrameAllocations(true);
        for (int measured = 0; measured < settings.measuredFrames; ++measured, ++frame) {
            prepareFrame(layer, run, frame);
            const bench::FrameSample sample = bench::stepFrame(world);
            input.add(sample.input);
            update.add(sample.update);
            draw.add(sample.draw);
            total.add(sample.frame);
            step.add(sample.step);
            allocations.add(sample.allocations);
            glCalls.add(sample.glCalls);
            glRedundant.add(sample.glRedundant);
            drawCalls.add(sample.drawCalls);
            rasterisations.add(sample.rasterisations);
            pageFaults.add(sample.pageFaults);
            balls.add(static_cast<double>(actors()->getBoxCount()));
            runShown.add(bench::screenShown<GamePlayLayer>() == layer ? 100.0 : 0.0);
            bossShown.add(layer->getGameLevelBuilder()->getCurrentBoss() != nullptr ? 100.0 : 0.0);
        }
        bench::traceFrameAllocations(false);
        bench::writeAllocationTraces(run.name, settings.measuredFrames);
        bench::saveFrame(run.name);
        engine::Director::instance().getInputQueue().pushTouch(engine::TouchPhase::Ended, kTouchId,
                                                                engine::Vec2(768.0f, kTouchY));
        bench::stepFrame(world);

        state.counters["balls"] = balls.mean();
        state.counters["run_on_show_pct"] = runShown.mean();
        if (run.boss) {
            state.counters["boss_in_play_pct"] = bossShown.mean();
        }
        state.counters["input_ms"] = input.mean();
        state.counters["update_ms"] = update.mean();
        state.counters["draw_ms"] = draw.mean();
        state.counters["frame_ms"] = total.mean();
        state.counters["step_ms"] = step.mean();
        state.counters["frame_per_step"] = step.mean() > 0.0 ? total.mean() / step.mean() : 0.0;
        state.counters["draw_calls_max"] = drawCalls.max();
        state.counters["gl_calls"] = glCalls.mean();
        state.counters["gl_redundant"] = glRedundant.mean();
        state.counters["gl_redundant_pct"] = glCalls.mean() > 0.0 ? 100.0 * glRedundant.mean() / glCalls.mean() : 0.0;
        state.counters["allocs_median"] = allocations.quantile(0.5);
        state.counters["allocs_p99"] = allocations.quantile(0.99);
        state.counters["rasterisations"] = rasterisations.mean();
        state.counters["page_faults"] = pageFaults.mean();
        state.counters["rss_mb"] = bench::residentMegabytes();
    }
}

BENCHMARK_CAPTURE(busyRun, balls30, BusyRun{"balls30", 30, false})->Iterations(1);
BENCHMARK_CAPTURE(busyRun, balls100, BusyRun{"balls100", 100, false})->Iterations(1);
BENCHMARK_CAPTURE(busyRun, balls200, BusyRun{"balls200", 200, false})->Iterations(1);
BENCHMARK_CAPTURE(busyRun, boss, BusyRun{"boss", 0, true})->Iterations(1);

} // namespace
