// Entry of the benchmark program. It runs each benchmark once and prints one line per figure,
// "@figure <benchmark>/<figure> <value>", among the game's own log lines; scripts/bench.sh runs
// it several times and makes the table.
//
//   velmora_bench [--short] [--benchmark_filter=<regex>]
//
// --short measures a few frames only (CI runs it so the programs keep building and running).
// Each run gets a writable folder of its own, so no player's progress is touched.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench/support/BenchGame.h"

namespace {

/// Prints the figures (the user counters) of each run; the times Google Benchmark measures
/// around a whole scenario say nothing and are left out.
class FigureReporter : public benchmark::BenchmarkReporter
{
public:
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration) {
                continue;
            }
            const std::string benchmark = run.run_name.function_name;
            if (run.error_occurred) {
                std::cout << "@figure " << benchmark << "/error 1\n";
                std::cerr << benchmark << ": " << run.error_message << "\n";
                m_failed = true;
                continue;
            }
            for (const auto& [name, counter] : run.counters) {
                std::cout << "@figure " << benchmark << "/" << name << " " << counter.value << "\n";
            }
        }
        std::cout.flush();
    }
    bool failed() const { return m_failed; }

private:
    bool m_failed = false;
};

} // namespace

int main(int argc, char** argv)
{
    std::vector<char*> arguments;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--short") == 0) {
            bench::Settings& settings = bench::settings();
            settings.shortMode = true;
            settings.measuredFrames = 20;
            settings.warmUpFrames = 20;
            continue;
        }
        arguments.push_back(argv[i]);
    }
    int count = static_cast<int>(arguments.size());

    namespace fs = std::filesystem;
    std::string folder = (fs::temp_directory_path() / "velmora-bench-XXXXXX").string();
    if (mkdtemp(folder.data()) != nullptr) {
        setenv("VELMORA_DATA_DIR", folder.c_str(), 1);
    }
    setenv("VELMORA_ASSETS", VELMORA_BENCH_ASSETS_DIR, 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);

    benchmark::Initialize(&count, arguments.data());
    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return reporter.failed() ? 1 : 0;
}
