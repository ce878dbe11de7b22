// What a frame costs the processor on a monitor smaller than the screen, where each of its
// pixels is the average of the screen pixels it covers: a 1920 x 1080 screen on the
// 1280 x 720 a 1280 x 1024 monitor gives it, and on a 960 x 540 half.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "display/shared/frame_shrinking.h"

namespace {

constexpr int Width = 1920;
constexpr int Height = 1080;

void BM_ShrinkSlotFrame(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = width * Height / Width;
    std::vector<std::uint8_t> slots(static_cast<std::size_t>(Width) * Height);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            slots[static_cast<std::size_t>(y) * Width + x] =
                static_cast<std::uint8_t>(10 + (x * 7 + y * 3) % 235);
    glimra::SlotColours colours;
    for (int i = 0; i < 256; ++i)
        colours.pixel[static_cast<std::size_t>(i)] = 0x00010203u * static_cast<unsigned>(i);
    std::vector<std::uint8_t> target(static_cast<std::size_t>(width) * height * 4);
    const glimra::FrameRows frame{slots.data(), Width, Width, Height, true};
    const glimra::TargetRows to{target.data(), width * 4, width, height};
    for (auto _ : state) {
        glimra::ShrinkFrame(frame, colours, to, {0, 0, width, height});
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * width * height);
}
BENCHMARK(BM_ShrinkSlotFrame)->Arg(1280)->Arg(960)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
