#include "display/sdl/frame_source.h"

#include "display/pixels/slot_conversion.h"

#include <cstring>

namespace glimra {

std::array<SDL_Color, SystemPalette::Size> SdlColoursOf(const SystemPalette& palette) {
    std::array<SDL_Color, SystemPalette::Size> colours{};
    for (int slot = 0; slot < SystemPalette::Size; ++slot) {
        const Rgb c = palette.colour(slot);
        colours[static_cast<std::size_t>(slot)] = SDL_Color{c.r, c.g, c.b, 255};
    }
    return colours;
}

FrameSource::~FrameSource() { SDL_FreeSurface(frame_); }

SDL_Surface* FrameSource::update(const Surface& pixels, const SystemPalette* palette) {
    const bool slots = palette != nullptr;
    // SDL only reads a blit's source, so the composed pixels serve as they are.
    void* data = slots ? static_cast<void*>(const_cast<std::uint8_t*>(pixels.row<std::uint8_t>(0)))
                       : static_cast<void*>(const_cast<Pixel*>(pixels.row<Pixel>(0)));
    const Uint32 format = slots ? SDL_PIXELFORMAT_INDEX8 : SDL_PIXELFORMAT_RGB888;
    // The composed pixels move when the window that covers the screen changes.
    if (frame_ == nullptr || frame_->pixels != data || frame_->w != pixels.width() ||
        frame_->h != pixels.height() || frame_->format->format != format) {
        SDL_FreeSurface(frame_);
        const int depth = slots ? 8 : 32;
        frame_ = SDL_CreateRGBSurfaceWithFormatFrom(data, pixels.width(), pixels.height(), depth,
                                                    pixels.width() * (depth / 8), format);
        if (frame_ == nullptr) return nullptr;
    }
    if (slots) {
        const auto colours = SdlColoursOf(*palette);
        SDL_SetPaletteColors(frame_->format->palette, colours.data(), 0, SystemPalette::Size);
    }
    return frame_;
}

void BlitFrame(SDL_Surface* frame, SDL_Surface* target) {
    if (frame->format->format != SDL_PIXELFORMAT_INDEX8 || frame->format->palette == nullptr ||
        target->format->BytesPerPixel != 4 || frame->w != target->w || frame->h != target->h ||
        SDL_MUSTLOCK(target)) {
        SDL_BlitSurface(frame, nullptr, target, nullptr);
        return;
    }
    SlotColours colours;
    const SDL_Palette& palette = *frame->format->palette;
    for (int i = 0; i < palette.ncolors && i < 256; ++i) {
        const SDL_Color& c = palette.colors[i];
        colours.pixel[static_cast<std::size_t>(i)] = SDL_MapRGBA(target->format, c.r, c.g, c.b, 255);
    }
    ConvertSlots(SlotRows{static_cast<const std::uint8_t*>(frame->pixels), frame->pitch, frame->w, frame->h},
                 static_cast<std::uint8_t*>(target->pixels), target->pitch, colours);
}

namespace {

// One row of `width` source pixels, each `Factor` times; the source pixel through
// `colourOf`. A fixed factor lets the compiler unroll the inner copies.
template <int Factor, typename Source, typename ColourOf>
void WidenRow(const Source* from, int width, std::uint32_t* to, ColourOf colourOf) {
    for (int x = 0; x < width; ++x) {
        const std::uint32_t c = colourOf(from[x]);
        for (int i = 0; i < Factor; ++i) *to++ = c;
    }
}

template <typename Source, typename ColourOf>
void WidenRow(int factor, const Source* from, int width, std::uint32_t* to, ColourOf colourOf) {
    switch (factor) {
    case 2: WidenRow<2>(from, width, to, colourOf); break;
    case 3: WidenRow<3>(from, width, to, colourOf); break;
    case 4: WidenRow<4>(from, width, to, colourOf); break;
    default:
        for (int x = 0; x < width; ++x)
            for (int i = 0; i < factor; ++i) *to++ = colourOf(from[x]);
    }
}

}  // namespace

bool BlitFrameEnlarged(SDL_Surface* frame, SDL_Surface* target, int left, int top, int factor) {
    if (factor < 1 || left < 0 || top < 0 || target->format->BytesPerPixel != 4 || SDL_MUSTLOCK(target) ||
        std::int64_t{frame->w} * factor > target->w - left || std::int64_t{frame->h} * factor > target->h - top)
        return false;
    const bool slots = frame->format->format == SDL_PIXELFORMAT_INDEX8 && frame->format->palette != nullptr;
    if (!slots && frame->format->format != target->format->format) return false;
    SlotColours colours;
    if (slots) {
        const SDL_Palette& palette = *frame->format->palette;
        for (int i = 0; i < palette.ncolors && i < 256; ++i) {
            const SDL_Color& c = palette.colors[i];
            colours.pixel[static_cast<std::size_t>(i)] = SDL_MapRGBA(target->format, c.r, c.g, c.b, 255);
        }
    }
    if (slots && factor == 1) {
        ConvertSlots(SlotRows{static_cast<const std::uint8_t*>(frame->pixels), frame->pitch, frame->w, frame->h},
                     static_cast<std::uint8_t*>(target->pixels) + static_cast<std::ptrdiff_t>(top) * target->pitch +
                         static_cast<std::ptrdiff_t>(left) * 4,
                     target->pitch, colours);
        return true;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(frame->w) * static_cast<std::size_t>(factor) * 4;
    auto* base = static_cast<std::uint8_t*>(target->pixels) + static_cast<std::ptrdiff_t>(left) * 4;
    for (int y = 0; y < frame->h; ++y) {
        const auto* from = static_cast<const std::uint8_t*>(frame->pixels) + static_cast<std::ptrdiff_t>(y) * frame->pitch;
        std::uint8_t* first = base + static_cast<std::ptrdiff_t>(top + y * factor) * target->pitch;
        auto* row = reinterpret_cast<std::uint32_t*>(first);
        if (slots)
            WidenRow(factor, from, frame->w, row, [&](std::uint8_t slot) { return colours.pixel[slot]; });
        else
            WidenRow(factor, reinterpret_cast<const std::uint32_t*>(from), frame->w, row,
                     [](std::uint32_t pixel) { return pixel; });
        for (int i = 1; i < factor; ++i) std::memcpy(first + static_cast<std::ptrdiff_t>(i) * target->pitch, first, rowBytes);
    }
    return true;
}

}  // namespace glimra
