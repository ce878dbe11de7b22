// What a presented frame costs the processor at 1920 x 1080 in the 256-colour mode, where
// the real screen has no palette: every palette step means a new 32-bit picture. Next to
// it, what merely writing 8 MB costs on this machine, the floor for any such frame.
#include <benchmark/benchmark.h>

#include <SDL.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <cstdint>

#include "display/sdl/frame_source.h"

namespace {

constexpr int Width = 1920;
constexpr int Height = 1080;

// Slot numbers as the saver's image uses them (10..244), and a palette of 256 colours.
SDL_Surface* PaletteFrame() {
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 8, SDL_PIXELFORMAT_INDEX8);
    for (int y = 0; y < Height; ++y) {
        auto* row = static_cast<std::uint8_t*>(frame->pixels) + y * frame->pitch;
        for (int x = 0; x < Width; ++x) row[x] = static_cast<std::uint8_t>(10 + (x * 7 + y * 3) % 235);
    }
    SDL_Color colours[256];
    for (int i = 0; i < 256; ++i)
        colours[i] = {static_cast<Uint8>(i), static_cast<Uint8>(255 - i), static_cast<Uint8>(i * 3), 255};
    SDL_SetPaletteColors(frame->format->palette, colours, 0, 256);
    return frame;
}

void BM_PaletteFrameToWindowPixels(benchmark::State& state) {
    SDL_Surface* frame = PaletteFrame();
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 32, SDL_PIXELFORMAT_RGB888);
    for (auto _ : state) {
        glimra::BlitFrame(frame, target);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * Width * Height * 4);
    SDL_FreeSurface(target);
    SDL_FreeSurface(frame);
}
BENCHMARK(BM_PaletteFrameToWindowPixels)->Unit(benchmark::kMillisecond);

// SDL's own blit of the same frame, for comparison.
void BM_PaletteFrameBySdlBlit(benchmark::State& state) {
    SDL_Surface* frame = PaletteFrame();
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 32, SDL_PIXELFORMAT_RGB888);
    for (auto _ : state) {
        SDL_BlitSurface(frame, nullptr, target, nullptr);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * Width * Height * 4);
    SDL_FreeSurface(target);
    SDL_FreeSurface(frame);
}
BENCHMARK(BM_PaletteFrameBySdlBlit)->Unit(benchmark::kMillisecond);

#if defined(__SSE2__)
// The floor: filling the 8 MB of a frame with one value, past the cache.
void BM_WriteEightMegabytes(benchmark::State& state) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 32, SDL_PIXELFORMAT_RGB888);
    int value = 0;
    for (auto _ : state) {
        const __m128i four = _mm_set1_epi32(++value);
        auto* pixels = static_cast<__m128i*>(target->pixels);
        for (int i = 0; i < Width * Height / 4; ++i) _mm_stream_si128(pixels + i, four);
        _mm_sfence();
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * Width * Height * 4);
    SDL_FreeSurface(target);
}
BENCHMARK(BM_WriteEightMegabytes)->Unit(benchmark::kMillisecond);
#endif

}  // namespace

BENCHMARK_MAIN();
