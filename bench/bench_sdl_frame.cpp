// What a presented frame costs the processor at 1920 x 1080 in the 256-colour mode, where
// the real screen has no palette: every palette step means a new 32-bit picture. Next to
// it, what merely writing 8 MB costs on this machine, the floor for any such frame.
#include <benchmark/benchmark.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "display/sdl/testing/frame_probe.h"

namespace {

using glimra::testing::WindowPixelsBench;

constexpr int Width = 1920;
constexpr int Height = 1080;

// Slot numbers as the saver's image uses them (10..244).
glimra::Surface SlotFrame(int width, int height) {
    glimra::Surface frame(glimra::PixelFormat::Slots8, width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            frame.set(x, y, static_cast<glimra::Pixel>(10 + (x * 7 + y * 3) % 235));
    return frame;
}

// A frame of 1920/N x 1080/N slots and the window's pixels of 1920 x 1080.
WindowPixelsBench Bench(int factor) {
    static const glimra::SystemPalette palette;
    return WindowPixelsBench(SlotFrame(Width / factor, Height / factor), palette, Width, Height);
}

void BM_PaletteFrameToWindowPixels(benchmark::State& state) {
    WindowPixelsBench bench = Bench(1);
    for (auto _ : state) {
        bench.ownBlit();
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * Width * Height * 4);
}
BENCHMARK(BM_PaletteFrameToWindowPixels)->Unit(benchmark::kMillisecond);

// A scale of N at the same size of the window: each pixel of the frame becomes an N x N
// square, straight into the window's pixels.
void BM_PaletteFrameEnlargedToWindowPixels(benchmark::State& state) {
    const int factor = static_cast<int>(state.range(0));
    WindowPixelsBench bench = Bench(factor);
    for (auto _ : state) {
        bench.ownEnlarged(factor);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * Width * Height * 4);
}
BENCHMARK(BM_PaletteFrameEnlargedToWindowPixels)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond);

// The way round a blit into the window's format and SDL's stretch from it, for comparison.
void BM_PaletteFrameBlitThenStretched(benchmark::State& state) {
    WindowPixelsBench bench = Bench(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        bench.ownBlitThenStretched();
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * Width * Height * 4);
}
BENCHMARK(BM_PaletteFrameBlitThenStretched)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

// SDL's own blit of the same frame, for comparison.
void BM_PaletteFrameBySdlBlit(benchmark::State& state) {
    WindowPixelsBench bench = Bench(1);
    for (auto _ : state) {
        bench.sdlBlit();
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * Width * Height * 4);
}
BENCHMARK(BM_PaletteFrameBySdlBlit)->Unit(benchmark::kMillisecond);

#if defined(__SSE2__)
// The floor: filling the 8 MB of a frame with one value, past the cache.
void BM_WriteEightMegabytes(benchmark::State& state) {
    constexpr std::size_t Bytes = std::size_t{Width} * Height * 4;
    std::unique_ptr<void, decltype(&std::free)> target(std::aligned_alloc(64, Bytes), &std::free);
    int value = 0;
    for (auto _ : state) {
        const __m128i four = _mm_set1_epi32(++value);
        auto* pixels = static_cast<__m128i*>(target.get());
        for (int i = 0; i < Width * Height / 4; ++i) _mm_stream_si128(pixels + i, four);
        _mm_sfence();
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * Width * Height * 4);
}
BENCHMARK(BM_WriteEightMegabytes)->Unit(benchmark::kMillisecond);
#endif

}  // namespace

BENCHMARK_MAIN();
