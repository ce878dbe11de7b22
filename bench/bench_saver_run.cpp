// Wall time of a whole headless run of the real binary on the virtual clock: 60 saver
// seconds at 1920 x 1080 with the palette stepping every millisecond, a new image every
// 10 seconds and a new palette every 2, and one snapshot at the end.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "binary_run.h"

namespace {

using glimra::bench::FreshFolder;
using glimra::bench::TimeRuns;

void BM_HeadlessSaverMinute(benchmark::State& state) {
    FreshFolder config("config");
    FreshFolder record("record");
    std::ofstream(config.path() / "control.ini")
        << "[Screen Saver.Glimra]\nSpeed=100\nImageDuration=10\nPaletteDuration=2\n";
    const std::vector<std::string> args = {GLIMRA_BINARY,
                                           "--display=headless",
                                           "--screen=1920x1080",
                                           "--config-dir=" + config.path().string(),
                                           "--record=" + record.path().string(),
                                           "--at=60000",
                                           "/s"};
    const std::filesystem::path snapshot = record.path() / "60000.png";
    TimeRuns(
        state, args, [&] { std::filesystem::remove(snapshot); },
        [&](int code) { return code == 0 && std::filesystem::exists(snapshot); }, "the run");
}
BENCHMARK(BM_HeadlessSaverMinute)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
