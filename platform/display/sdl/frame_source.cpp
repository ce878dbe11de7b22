#include "display/sdl/frame_source.h"

#include "display/pixels/slot_conversion.h"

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

}  // namespace glimra
