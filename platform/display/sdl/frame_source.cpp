/*
 * Wraps the composed pixels in an SDL surface without copying them, and draws that surface onto a
 * target at the same size, enlarged or shrunk. One surface is kept between frames and rebuilt only
 * when the pixels' address, size or format changes, while its palette is loaded anew on each
 * update. The drawing functions turn slots into words of the target's format and hand plain rows
 * to the pixel loops. For layouts those loops cannot take, the same-size draw falls back to SDL's
 * blit, and the scaled ones return false.
 */
#include "display/sdl/frame_source.h"

#include "display/pixels/slot_conversion.h"
#include "display/shared/frame_enlarging.h"
#include "display/shared/frame_shrinking.h"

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
        // Frees only SDL's header and palette: a surface made from existing pixels does not own
        // them. Null is allowed here, as on the first call.
        SDL_FreeSurface(frame_);
        const int depth = slots ? 8 : 32;
        // The pitch assumes rows without padding: a 640-pixel row is 640 bytes as slots and 2560
        // as 32-bit pixels.
        frame_ = SDL_CreateRGBSurfaceWithFormatFrom(data, pixels.width(), pixels.height(), depth,
                                                    pixels.width() * (depth / 8), format);
        // With the member left null, the next call tries again.
        if (frame_ == nullptr) return nullptr;
    }
    if (slots) {
        // Done even when the surface is kept, since a palette step changes neither address nor
        // size and the test above would not see it.
        const auto colours = SdlColoursOf(*palette);
        SDL_SetPaletteColors(frame_->format->palette, colours.data(), 0, SystemPalette::Size);
    }
    return frame_;
}

namespace {

// A palette's colours as pixels of `format`.
SlotColours ColoursIn(const SDL_Palette& palette, const SDL_PixelFormat* format) {
    SlotColours colours;
    for (int i = 0; i < palette.ncolors && i < 256; ++i) {
        const SDL_Color& c = palette.colors[i];
        // Packed once per slot in the target's own layout, so a pixel then costs one table lookup.
        colours.pixel[static_cast<std::size_t>(i)] = SDL_MapRGBA(format, c.r, c.g, c.b, 255);
    }
    return colours;
}

}  // namespace

void BlitFrame(SDL_Surface* frame, SDL_Surface* target) {
    // The direct pass writes 32-bit words to the target's memory with no clipping or scaling,
    // hence equal sizes. A target that must be locked has no dependable pixel pointer until then.
    if (frame->format->format != SDL_PIXELFORMAT_INDEX8 || frame->format->palette == nullptr ||
        target->format->BytesPerPixel != 4 || frame->w != target->w || frame->h != target->h ||
        SDL_MUSTLOCK(target)) {
        SDL_BlitSurface(frame, nullptr, target, nullptr);
        return;
    }
    const SlotColours colours = ColoursIn(*frame->format->palette, target->format);
    ConvertSlots(
        SlotRows{static_cast<const std::uint8_t*>(frame->pixels), frame->pitch, frame->w, frame->h},
        static_cast<std::uint8_t*>(target->pixels), target->pitch, colours);
}

namespace {
// The frame and target as plain rows, when the frame is slots or 32-bit pixels of the
// target's format and the target is 32-bit pixels in memory.
bool PlainRowsOf(SDL_Surface* frame, SDL_Surface* target, FrameRows& from, SlotColours& colours,
                 TargetRows& to) {
    if (target->format->BytesPerPixel != 4 || SDL_MUSTLOCK(target)) return false;
    const bool slots =
        frame->format->format == SDL_PIXELFORMAT_INDEX8 && frame->format->palette != nullptr;
    // 32-bit pixels are passed on as whole words, unconverted, so the formats must be identical:
    // an RGB888 frame is refused for an ARGB8888 target.
    if (!slots && frame->format->format != target->format->format) return false;
    colours = slots ? ColoursIn(*frame->format->palette, target->format) : SlotColours{};
    from = {static_cast<const std::uint8_t*>(frame->pixels), frame->pitch, frame->w, frame->h,
            slots};
    to = {static_cast<std::uint8_t*>(target->pixels), target->pitch, target->w, target->h};
    return true;
}
}  // namespace

bool BlitFrameEnlarged(SDL_Surface* frame, SDL_Surface* target, int left, int top, int factor) {
    FrameRows from;
    SlotColours colours;
    TargetRows to;
    // The order matters: the first call fills the rows and colours that the second one reads.
    return PlainRowsOf(frame, target, from, colours, to) &&
           EnlargeFrame(from, colours, to, left, top, factor);
}

bool BlitFrameShrunk(SDL_Surface* frame, SDL_Surface* target, int left, int top, int width,
                     int height) {
    FrameRows from;
    SlotColours colours;
    TargetRows to;
    // A 640x480 frame drawn at 320x240 averages blocks of 2x2 pixels.
    return PlainRowsOf(frame, target, from, colours, to) &&
           ShrinkFrame(from, colours, to, {left, top, width, height});
}

}  // namespace glimra
