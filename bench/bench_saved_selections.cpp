// Wall time of whole headless setup runs of the real binary over a control.ini with many
// saved selections: opening the dialog (one read a selection), and saving one more that
// sorts first (one write a selection, each moved one key down, and one rewrite of the file).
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
    std::filesystem::path config = FreshFolder("config");
    std::filesystem::path scripts = FreshFolder("script");
    std::ofstream(scripts / "script.txt") << script;
    const std::string stored = WithSelections(count);
    const std::vector<std::string> args = {GLIMRA_BINARY, "--display=headless",
                                           "--config-dir=" + config.string(),
                                           "--script=" + (scripts / "script.txt").string()};
    for (auto _ : state) {
        std::ofstream(config / "control.ini", std::ios::trunc) << stored;
        auto begin = std::chrono::steady_clock::now();
        int code = Run(args);
        auto end = std::chrono::steady_clock::now();
        if (code != 1) {
            state.SkipWithError(("setup failed with exit code " + std::to_string(code)).c_str());
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
    }
    std::error_code ignored;
    std::filesystem::remove_all(config, ignored);
    std::filesystem::remove_all(scripts, ignored);
}

void BM_OpenSetup(benchmark::State& state) { SetupRun(state, "100 key Escape\n"); }

// Tab to the combo box's field, a name, Tab to Save Selection, press it, and Cancel.
void BM_SaveSelection(benchmark::State& state) {
    SetupRun(state, "100 key Tab\n100 key Tab\n100 key Tab\n100 key Tab\n200 type Aaa\n"
                    "300 key Tab\n300 key space\n400 key Escape\n");
}

}  // namespace

BENCHMARK(BM_OpenSetup)->Arg(1000)->Arg(16000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SaveSelection)->Arg(100)->Arg(1000)->Arg(4000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

BENCHMARK_MAIN();
