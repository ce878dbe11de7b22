// Wall time of a whole headless run of the real binary on the virtual clock: 60 saver
// seconds at 1920 x 1080 with the palette stepping every millisecond, a new image every
// 10 seconds and a new palette every 2, and one snapshot at the end.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "binary_run.h"

namespace {

using glimra::bench::FreshFolder;
using glimra::bench::Run;

void BM_HeadlessSaverMinute(benchmark::State& state) {
    std::filesystem::path config = FreshFolder("config");
    std::filesystem::path record = FreshFolder("record");
    std::ofstream(config / "control.ini")
        << "[Screen Saver.Glimra]\nSpeed=100\nImageDuration=10\nPaletteDuration=2\n";
    const std::vector<std::string> args = {
        GLIMRA_BINARY, "--display=headless", "--screen=1920x1080", "--config-dir=" + config.string(),
        "--record=" + record.string(), "--at=60000", "/s"};

    for (auto _ : state) {
        std::filesystem::remove(record / "60000.png");
        auto begin = std::chrono::steady_clock::now();
        int code = Run(args);
        auto end = std::chrono::steady_clock::now();
        if (code != 0 || !std::filesystem::exists(record / "60000.png")) {
            state.SkipWithError(("the run failed with exit code " + std::to_string(code)).c_str());
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
    }
    std::error_code ignored;
    std::filesystem::remove_all(config, ignored);
    std::filesystem::remove_all(record, ignored);
}
BENCHMARK(BM_HeadlessSaverMinute)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
