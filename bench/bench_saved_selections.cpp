// Wall time of whole headless setup runs of the real binary over a control.ini with many
// saved selections: opening the dialog (one read a selection), and saving one more that
// sorts first (one write a selection, each moved one key down, and one rewrite of the file).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "binary_run.h"

namespace {

using glimra::bench::FreshFolder;
using glimra::bench::TimeRuns;

std::string WithSelections(int count) {
    std::string text = "[Screen Saver.Glimra]\n";
    for (int i = 0; i < count; ++i)
        text += "SAVED_" + std::to_string(i) + "=Selection " + std::to_string(100000 + i) +
                " ..... [50,30,30,30,15,1,4]\n";
    return text + "\n[ScreenSaver]\nPassword=X5\n";
}

// Setup with `count` selections stored, driven by `script`; each run starts from the same file.
void SetupRun(benchmark::State& state, const std::string& script) {
    int count = static_cast<int>(state.range(0));
    FreshFolder config("config");
    FreshFolder scripts("script");
    std::ofstream(scripts.path() / "script.txt") << script;
    const std::string stored = WithSelections(count);
    const std::vector<std::string> args = {GLIMRA_BINARY, "--display=headless",
                                           "--config-dir=" + config.path().string(),
                                           "--script=" + (scripts.path() / "script.txt").string()};
    TimeRuns(
        state, args,
        [&] { std::ofstream(config.path() / "control.ini", std::ios::trunc) << stored; },
        [](int code) { return code == 1; }, "setup");
}

void BM_OpenSetup(benchmark::State& state) { SetupRun(state, "100 key Escape\n"); }

// Tab to the combo box's field, a name, Tab to Save Selection, press it, and Cancel.
void BM_SaveSelection(benchmark::State& state) {
    SetupRun(state,
             "100 key Tab\n100 key Tab\n100 key Tab\n100 key Tab\n200 type Aaa\n"
             "300 key Tab\n300 key space\n400 key Escape\n");
}

}  // namespace

BENCHMARK(BM_OpenSetup)
    ->Arg(1000)
    ->Arg(16000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_SaveSelection)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(4000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

BENCHMARK_MAIN();
