// Encoding a full-HD snapshot: the 256-colour screen as an 8-bit PNG with its palette, and
// a screen of colours as RGB. The pictures wander like the saver's fractal does, a small
// random step from one pixel to the next, so that they compress as its pictures do.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "runtime/recording/png_writer.h"

namespace {

constexpr int Width = 1920;
constexpr int Height = 1080;

// Slots 10..244 wandering from pixel to pixel and from row to row.
std::vector<std::uint8_t> WanderingSlots() {
    std::vector<std::uint8_t> slots(static_cast<std::size_t>(Width) * Height);
    std::uint32_t seed = 12345;
    auto step = [&seed] {
        seed = seed * 214013u + 2531011u;
        return static_cast<int>((seed >> 16) % 15) - 7;
    };
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * Width + x;
            const int left = x > 0 ? slots[i - 1] : 127;
            const int above = y > 0 ? slots[i - Width] : left;
            int v = (left + above) / 2 + step();
            slots[i] = static_cast<std::uint8_t>(v < 10 ? 10 : v > 244 ? 244 : v);
        }
    return slots;
}

std::vector<std::uint8_t> Palette() {
    std::vector<std::uint8_t> palette(3 * 256);
    for (int i = 0; i < 256; ++i) {
        palette[3 * i] = static_cast<std::uint8_t>(i);
        palette[3 * i + 1] = static_cast<std::uint8_t>(255 - i);
        palette[3 * i + 2] = static_cast<std::uint8_t>(i * 3);
    }
    return palette;
}

void BM_EncodePalettePng(benchmark::State& state) {
    const std::vector<std::uint8_t> slots = WanderingSlots();
    const std::vector<std::uint8_t> palette = Palette();
    std::size_t bytes = 0;
    for (auto _ : state) bytes = glimra::EncodePalettePng(Width, Height, slots, palette).size();
    state.counters["file MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_EncodePalettePng)->Unit(benchmark::kMillisecond);

void BM_EncodeRgbPng(benchmark::State& state) {
    const std::vector<std::uint8_t> slots = WanderingSlots();
    const std::vector<std::uint8_t> palette = Palette();
    std::vector<std::uint8_t> rgb(3 * slots.size());
    for (std::size_t i = 0; i < slots.size(); ++i)
        for (int c = 0; c < 3; ++c)
            rgb[3 * i + c] = palette[3 * static_cast<std::size_t>(slots[i]) + c];
    std::size_t bytes = 0;
    for (auto _ : state) bytes = glimra::EncodePng(Width, Height, rgb).size();
    state.counters["file MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_EncodeRgbPng)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
