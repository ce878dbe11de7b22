#include "display/sdl/frame_source.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace glimra {

std::array<SDL_Color, SystemPalette::Size> SdlColoursOf(const SystemPalette& palette) {
    std::array<SDL_Color, SystemPalette::Size> colours{};
    for (int slot = 0; slot < SystemPalette::Size; ++slot) {
        const Rgb c = palette.colour(slot);
        colours[static_cast<std::size_t>(slot)] = SDL_Color{c.r, c.g, c.b, 255};
    }
    return colours;
}

FrameSource::~FrameSource() {
    SDL_FreeSurface(slots_);
    SDL_FreeSurface(direct_);
}

SDL_Surface* FrameSource::update(const Surface& pixels, std::uint64_t version, const SystemPalette* palette) {
    if (palette == nullptr) {
        // SDL only reads a blit's source: the composed pixels serve as they are.
        SDL_FreeSurface(direct_);
        direct_ = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Pixel*>(pixels.row(0)), pixels.width(),
                                                     pixels.height(), 32, pixels.width() * 4,
                                                     SDL_PIXELFORMAT_RGB888);
        return direct_;
    }
    if (slots_ == nullptr || slots_->w != pixels.width() || slots_->h != pixels.height()) {
        SDL_FreeSurface(slots_);
        slots_ = SDL_CreateRGBSurfaceWithFormat(0, pixels.width(), pixels.height(), 8, SDL_PIXELFORMAT_INDEX8);
        version_.reset();
        if (slots_ == nullptr) return nullptr;
    }
    if (version_ != version) {
        auto* base = static_cast<std::uint8_t*>(slots_->pixels);
        const auto width = static_cast<std::size_t>(pixels.width());
        for (int y = 0; y < pixels.height(); ++y) {
            const Pixel* from = pixels.row(y);
            std::uint8_t* to = base + static_cast<std::ptrdiff_t>(y) * slots_->pitch;
            for (std::size_t x = 0; x < width; ++x) to[x] = static_cast<std::uint8_t>(from[x]);
        }
        version_ = version;
    }
    const auto colours = SdlColoursOf(*palette);
    SDL_SetPaletteColors(slots_->format->palette, colours.data(), 0, SystemPalette::Size);
    return slots_;
}

void BlitFrame(SDL_Surface* frame, SDL_Surface* target) {
    const Uint32 to = target->format->format;
    if (frame->format->format != SDL_PIXELFORMAT_INDEX8 || frame->format->palette == nullptr ||
        (to != SDL_PIXELFORMAT_RGB888 && to != SDL_PIXELFORMAT_ARGB8888) || frame->w != target->w ||
        frame->h != target->h || SDL_MUSTLOCK(target)) {
        SDL_BlitSurface(frame, nullptr, target, nullptr);
        return;
    }
    std::array<std::uint32_t, 256> lut{};
    const SDL_Palette& palette = *frame->format->palette;
    for (int i = 0; i < palette.ncolors && i < 256; ++i) {
        const SDL_Color& c = palette.colors[i];
        lut[static_cast<std::size_t>(i)] = 0xFF000000u | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
    }
    const auto width = static_cast<std::size_t>(frame->w);
    for (int y = 0; y < frame->h; ++y) {
        const auto* from = static_cast<const std::uint8_t*>(frame->pixels) + static_cast<std::ptrdiff_t>(y) * frame->pitch;
        auto* row = static_cast<std::uint8_t*>(target->pixels) + static_cast<std::ptrdiff_t>(y) * target->pitch;
        std::size_t x = 0;
#if defined(__SSE2__)
        // Four pixels at a time where the row is 16-byte aligned, the rest one by one.
        while (x < width && reinterpret_cast<std::uintptr_t>(row + 4 * x) % 16 != 0) {
            std::memcpy(row + 4 * x, &lut[from[x]], 4);
            ++x;
        }
        for (; x + 4 <= width; x += 4) {
            const __m128i four = _mm_set_epi32(static_cast<int>(lut[from[x + 3]]), static_cast<int>(lut[from[x + 2]]),
                                               static_cast<int>(lut[from[x + 1]]), static_cast<int>(lut[from[x]]));
            _mm_stream_si128(reinterpret_cast<__m128i*>(row + 4 * x), four);
        }
#endif
        for (; x < width; ++x) std::memcpy(row + 4 * x, &lut[from[x]], 4);
    }
#if defined(__SSE2__)
    _mm_sfence();
#endif
}

}  // namespace glimra
