// The palette animator's heavy moments: a new palette on the random-steps wave (110
// smoothing passes over the table) and one animation step in each of its three modes.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "display/headless/headless_backend.h"
#include "kernel/tick_clock.h"
#include "palette/palette_animator.h"
#include "platform.h"
#include "shell/random.h"

namespace {

// A headless platform on the virtual clock and an animator configured as the image start
// configures it, with its first palette.
class Bench {
public:
    explicit Bench(int colors) {
        glimra::PlatformConfig config;
        config.display = glimra::DisplayKind::Headless;
        config.clock = glimra::ClockKind::Virtual;
        config.screenWidth = 640;
        config.screenHeight = 480;
        config.colors = colors;
        config.configDir = std::filesystem::temp_directory_path() / "glimra-bench-unused";
        platform_ = std::make_unique<glimra::Platform>(
            config, std::make_unique<glimra::HeadlessBackend>(640, 480, 320, 240));
        dc_ = GetDC(0);
        animator_ = CreateAnimator(dc_);
        if (animator_ == nullptr) return;
        animator_->Shifted = 1;
        ConfigureEffect(animator_, 2, 1);
        animator_->PaletteDurationMs = 15000;
        SetGradient(animator_, 30);
        SetRampShape(animator_, 0.9f, 0.09f);
        NewPalette(animator_);
        animator_->RareEvents = 0;
    }
    ~Bench() {
        if (animator_ != nullptr) DestroyAnimator(animator_);
        ReleaseDC(0, dc_);
    }
    PaletteAnimator* animator() { return animator_; }

private:
    std::unique_ptr<glimra::Platform> platform_;
    HDC dc_ = 0;
    PaletteAnimator* animator_ = nullptr;
};

// A seed whose first draw picks the random-steps wave.
DWORD RandomWaveSeed() {
    for (DWORD seed = 1;; ++seed) {
        SeedRandom(seed);
        if (Random() % 5 == 1) return seed;
    }
}

void BM_NewPaletteRandomWave(benchmark::State& state) {
    Bench bench(256);
    if (bench.animator() == nullptr) return state.SkipWithError("no animator");
    DWORD seed = RandomWaveSeed();
    for (auto _ : state) {
        SeedRandom(seed);
        NewPalette(bench.animator());
        benchmark::DoNotOptimize(bench.animator()->Current);
    }
}
BENCHMARK(BM_NewPaletteRandomWave);

void BM_MakeRandomWave(benchmark::State& state) {
    Bench bench(256);
    if (bench.animator() == nullptr) return state.SkipWithError("no animator");
    SeedRandom(1);
    for (auto _ : state) {
        MakeRandomWave();
        benchmark::DoNotOptimize(WaveTable);
    }
}
BENCHMARK(BM_MakeRandomWave);

enum Mode { Shift, Rotate, CrossFade };

// One full step. On a display without a palette only the first step of an animator is a
// full one; the device flag is set again each time so that it is that step we measure.
void BM_PaletteStep(benchmark::State& state, Mode mode) {
    Bench bench(static_cast<int>(state.range(0)));
    PaletteAnimator* animator = bench.animator();
    if (animator == nullptr) return state.SkipWithError("no animator");
    animator->PaletteDeadline = GetTickCount() + 1000000;
    animator->Rotating = mode == Rotate ? 1 : 0;
    for (auto _ : state) {
        if (mode == CrossFade) {
            animator->Blending = 1;
            animator->BlendLevel = 100;
            animator->BlendStep = 8;
        }
        animator->PaletteDevice = 1;
        PaletteStep(animator);
        benchmark::DoNotOptimize(animator->Current);
    }
}
BENCHMARK_CAPTURE(BM_PaletteStep, shift, Shift)->ArgName("colors")->Arg(256)->Arg(16777216);
BENCHMARK_CAPTURE(BM_PaletteStep, rotation, Rotate)->ArgName("colors")->Arg(256)->Arg(16777216);
BENCHMARK_CAPTURE(BM_PaletteStep, crossfade, CrossFade)->ArgName("colors")->Arg(256)->Arg(16777216);

}  // namespace

BENCHMARK_MAIN();
