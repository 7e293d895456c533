// Saving and reading the player's progress with 0, 1,000 and 10,000 vehicle entries: the
// record as JSON into the stored settings, the settings file replaced, and read back.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>

#include "bench/support/BenchGame.h"
#include "engine/host/SettingsStore.h"
#include "framework/tools/Singleton.h"
#include "game/data/UserData.h"

namespace {

constexpr int kRounds = 20;

// Uses the steady clock, so a change of the system time during the work cannot distort the result.
double millisecondsOf(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Swaps the shared progress record for a generated one and puts the original back at the end, in
// memory and in the store, so benchmarks run later in this process start from the same progress.
void saveAndLoad(benchmark::State& state, int entries)
{
    bench::launchGame();
    UserData* progress = ruvo::Singleton<UserData>::getIntance();
    const UserData kept = *progress;
    for (auto _ : state) {
        *progress = UserData();
        for (int id = 1; id <= entries; ++id) {
            // The returned value is dropped; the call is made for the entry it leaves in the
            // record.
            progress->getCarUnlockPro(id);
        }
        const int rounds = bench::settings().shortMode ? 2 : kRounds;
        bench::Series save(rounds), load(rounds);
        // Saving comes first in each round, so the load reads what was just stored.
        for (int round = 0; round < rounds; ++round) {
            save.add(millisecondsOf([progress] { progress->save(); }));
            load.add(millisecondsOf([progress] { progress->readSave(); }));
        }
        // The median keeps one slow round from moving the figure.
        state.counters["save_ms"] = save.quantile(0.5);
        state.counters["load_ms"] = load.quantile(0.5);
        state.counters["bytes"] =
            static_cast<double>(engine::SettingsStore::instance().getStringForKey("userdata", "").size());
    }
    *progress = kept;
    progress->save();
}

BENCHMARK_CAPTURE(saveAndLoad, entries0, 0)->Iterations(1);
BENCHMARK_CAPTURE(saveAndLoad, entries1000, 1000)->Iterations(1);
BENCHMARK_CAPTURE(saveAndLoad, entries10000, 10000)->Iterations(1);

} // namespace
