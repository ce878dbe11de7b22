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
SDL_Surface* PaletteFrame(int width = Width, int height = Height) {
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, width, height, 8, SDL_PIXELFORMAT_INDEX8);
    for (int y = 0; y < height; ++y) {
        auto* row = static_cast<std::uint8_t*>(frame->pixels) + y * frame->pitch;
        for (int x = 0; x < width; ++x) row[x] = static_cast<std::uint8_t>(10 + (x * 7 + y * 3) % 235);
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

// A scale of N at the same size of the window: the frame is 1920/N x 1080/N, and each
// of its pixels becomes an N x N square, straight into the window's pixels.
void BM_PaletteFrameEnlargedToWindowPixels(benchmark::State& state) {
    const int factor = static_cast<int>(state.range(0));
    SDL_Surface* frame = PaletteFrame(Width / factor, Height / factor);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 32, SDL_PIXELFORMAT_RGB888);
    for (auto _ : state) {
        glimra::BlitFrameEnlarged(frame, target, 0, 0, factor);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * Width * Height * 4);
    SDL_FreeSurface(target);
    SDL_FreeSurface(frame);
}
BENCHMARK(BM_PaletteFrameEnlargedToWindowPixels)->Arg(1)->Arg(2)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond);

// The way round a blit into the window's format and SDL's stretch from it, for comparison.
void BM_PaletteFrameBlitThenStretched(benchmark::State& state) {
    const int factor = static_cast<int>(state.range(0));
    SDL_Surface* frame = PaletteFrame(Width / factor, Height / factor);
    SDL_Surface* between = SDL_CreateRGBSurfaceWithFormat(0, frame->w, frame->h, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 32, SDL_PIXELFORMAT_RGB888);
    for (auto _ : state) {
        glimra::BlitFrame(frame, between);
        SDL_BlitScaled(between, nullptr, target, nullptr);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * Width * Height * 4);
    SDL_FreeSurface(target);
    SDL_FreeSurface(between);
    SDL_FreeSurface(frame);
}
BENCHMARK(BM_PaletteFrameBlitThenStretched)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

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
