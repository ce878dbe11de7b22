// The 256-colour screen shown on a display without a palette: every palette step is a
// pass that turns 1920 x 1080 slots into 32-bit host pixels. Each path the processor runs,
// next to a memcpy of the same 8 MB of output, its floor. Goal: the fastest path within
// 1.5 times the memcpy.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "display/pixels/slot_conversion.h"

namespace {

constexpr int Width = 1920;
constexpr int Height = 1080;
constexpr std::size_t OutputBytes = std::size_t{Width} * Height * 4;

struct FreeAligned {
    void operator()(std::uint8_t* p) const { std::free(p); }
};
using Buffer = std::unique_ptr<std::uint8_t, FreeAligned>;

// Page-aligned, and written once so that no page fault is timed.
Buffer Allocate(std::size_t bytes, std::uint8_t fill) {
    Buffer buffer(static_cast<std::uint8_t*>(std::aligned_alloc(4096, bytes)));
    std::memset(buffer.get(), fill, bytes);
    return buffer;
}

// Slot numbers as the saver's image uses them (10..244).
Buffer SaverSlots() {
    Buffer slots = Allocate(std::size_t{Width} * Height, 0);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            slots.get()[static_cast<std::size_t>(y) * Width + x] =
                static_cast<std::uint8_t>(10 + (x * 7 + y * 3) % 235);
    return slots;
}

void BM_SlotsToHostPixels(benchmark::State& state, glimra::SlotPath path) {
    const Buffer slots = SaverSlots();
    const Buffer target = Allocate(OutputBytes, 1);
    glimra::SlotColours colours;
    for (int i = 0; i < 256; ++i)
        colours.pixel[static_cast<std::size_t>(i)] =
            0xFF000000u | static_cast<std::uint32_t>(i * 0x010305);
    const glimra::SlotRows rows{slots.get(), Width, Width, Height};
    for (auto _ : state) {
        glimra::ConvertSlots(path, rows, target.get(), Width * 4, colours);
        benchmark::ClobberMemory();
        colours.pixel[0] += 1;  // a palette step between frames
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * OutputBytes));
}

void BM_MemcpyOfTheOutputBytes(benchmark::State& state) {
    const Buffer from = Allocate(OutputBytes, 2);
    const Buffer to = Allocate(OutputBytes, 3);
    for (auto _ : state) {
        std::memcpy(to.get(), from.get(), OutputBytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * OutputBytes));
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("BM_MemcpyOfTheOutputBytes", BM_MemcpyOfTheOutputBytes)
        ->Unit(benchmark::kMillisecond);
    for (glimra::SlotPath path : glimra::AvailableSlotPaths())
        benchmark::RegisterBenchmark(
            ("BM_SlotsToHostPixels/" + std::string(glimra::NameOf(path))).c_str(),
            BM_SlotsToHostPixels, path)
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
