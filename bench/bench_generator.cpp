// The midpoint-displacement generator's speed: rectangle steps per second in frame ticks,
// and one whole 1920 x 1080 image (5,096,789 steps).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "display/headless/headless_backend.h"
#include "image/canvas.h"
#include "image/generator.h"
#include "module.h"
#include "platform.h"
#include "shell/shell.h"

namespace {

// A headless saver on the virtual clock, set up as far as its first image; the counter
// stays where it is, so the palette takes no step and only the generator runs.
class BenchSaver {
public:
    BenchSaver(int width, int height) {
        std::random_device seed;
        dir_ = std::filesystem::temp_directory_path() /
               ("glimra-bench-" + std::to_string(std::mt19937_64(seed())()));
        std::filesystem::create_directories(dir_);
        std::ofstream(dir_ / "control.ini") << "[Screen Saver.Glimra]\nRoughness=50\n";

        glimra::PlatformConfig config;
        config.display = glimra::DisplayKind::Headless;
        config.clock = glimra::ClockKind::Virtual;
        config.screenWidth = width;
        config.screenHeight = height;
        config.cursorX = width / 2;
        config.cursorY = height / 2;
        config.configDir = dir_;
        platform_ = std::make_unique<glimra::Platform>(
            config,
            std::make_unique<glimra::HeadlessBackend>(width, height, width / 2, height / 2));
        HINSTANCE instance = platform_->loadModule(ModuleResources);
        ModuleInstance = instance;  // as the module's main routine keeps it
        ok_ = CreateSaverWindow(instance, 0) != 0 && CanvasReady;
    }
    ~BenchSaver() {
        if (IsWindow(SaverWindow)) DestroyWindow(SaverWindow);
        platform_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    // False, with the benchmark skipped, when the saver could not be set up.
    bool ready(benchmark::State& state) const {
        if (!ok_) state.SkipWithError("the saver could not be set up");
        return ok_;
    }

private:
    std::filesystem::path dir_;
    std::unique_ptr<glimra::Platform> platform_;
    bool ok_ = false;
};

void BM_WholeImage1920x1080(benchmark::State& state) {
    BenchSaver saver(1920, 1080);
    if (!saver.ready(state)) return;
    for (auto _ : state) {
        StartImage();
        while (RectStackTop != 0) FrameTick();
        benchmark::DoNotOptimize(CanvasBits[0]);
    }
    const std::int64_t stepsPerImage = 5'096'789;
    state.SetItemsProcessed(state.iterations() * stepsPerImage);
    state.counters["steps"] = static_cast<double>(stepsPerImage);
}
BENCHMARK(BM_WholeImage1920x1080)->Unit(benchmark::kMillisecond);

// One frame tick of 512 steps of a growing 1920 x 1080 image; a complete image is
// replaced outside the timing.
void BM_FrameTickSteps(benchmark::State& state) {
    BenchSaver saver(1920, 1080);
    if (!saver.ready(state)) return;
    for (auto _ : state) {
        if (RectStackTop == 0) {
            state.PauseTiming();
            StartImage();
            state.ResumeTiming();
        }
        FrameTick();
    }
    state.SetItemsProcessed(state.iterations() * StepBudget);
}
BENCHMARK(BM_FrameTickSteps);

}  // namespace

BENCHMARK_MAIN();
