// The midpoint-displacement generator's speed: rectangle steps per second in frame ticks,
// and one whole 1920 x 1080 image (5,096,789 steps), the module's frame ticks side by side
// with a bare loop that does the same arithmetic and must give the same bytes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bare_generator_loop.h"
#include "display/headless/headless_backend.h"
#include "image/canvas.h"
#include "image/generator.h"
#include "module.h"
#include "platform.h"
#include "settings/settings_state.h"
#include "shell/shell.h"
#include "shell/shell_state.h"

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

// The growth of one image alone, the image start kept out of the timing: the module's
// frame ticks (MODULE) and the bare loop (BARE), from the same start. Their ratio is the
// price of the module's structure.
enum class Grower { Module, Bare };

// Not inlined, so that a profile counts each image's cost under one name, as
// bench/generator_instructions.sh reads it.
[[gnu::noinline]] void GrowByFrameTicks() {
    while (RectStackTop != 0) FrameTick();
}

void GrowWith(Grower grower) {
    if (grower == Grower::Module) {
        GrowByFrameTicks();
        return;
    }
    RandomSeed =
        glimra::bench::BareGeneratorLoop(CanvasBits, RowStride, ImageParams.CanvasWidth,
                                         ImageParams.CanvasHeight, RandomSeed, RoughnessScale);
    RectStackTop = 0;
}

// Both growers, from one image start, leave the same bytes and the same seed.
bool GrowersAgree() {
    StartImage();
    std::vector<BYTE> start(CanvasBits, CanvasBits + CanvasBytes);
    DWORD startSeed = RandomSeed;
    GrowWith(Grower::Module);
    std::vector<BYTE> byModule(CanvasBits, CanvasBits + CanvasBytes);
    DWORD moduleSeed = RandomSeed;

    std::copy(start.begin(), start.end(), CanvasBits);
    RandomSeed = startSeed;
    GrowWith(Grower::Bare);
    return RandomSeed == moduleSeed && std::equal(byModule.begin(), byModule.end(), CanvasBits);
}

void BM_GrowImage1920x1080(benchmark::State& state, Grower grower) {
    BenchSaver saver(1920, 1080);
    if (!saver.ready(state)) return;
    if (!GrowersAgree()) {
        state.SkipWithError("the bare loop and the module grew different images");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        StartImage();
        state.ResumeTiming();
        GrowWith(grower);
        benchmark::DoNotOptimize(CanvasBits[0]);
    }
    const std::int64_t stepsPerImage = 5'096'789;
    state.SetItemsProcessed(state.iterations() * stepsPerImage);
}
BENCHMARK_CAPTURE(BM_GrowImage1920x1080, MODULE, Grower::Module)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GrowImage1920x1080, BARE, Grower::Bare)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
