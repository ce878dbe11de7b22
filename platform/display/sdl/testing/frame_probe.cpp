/*
 * Draws a held frame into memory surfaces and, for `FrameProbe`, copies the result out as 32-bit
 * words. `FrameProbe::update` must have returned true before its other methods, which use the
 * frame without a check; those that draw make a new target for each call. `WindowPixelsBench`
 * takes its frame and makes its targets once, in the constructor, so its methods hold little but
 * the drawing itself.
 */
#include "display/sdl/testing/frame_probe.h"

#include <SDL.h>

#include <cstring>
#include <stdexcept>
#include <utility>

#include "display/sdl/frame_source.h"

namespace glimra::testing {

namespace {

Uint32 SdlFormat(WindowFormat format) {
    return format == WindowFormat::Rgb888 ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888;
}

SDL_Surface* NewSurface(int width, int height, Uint32 format) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format);
    if (surface == nullptr) throw std::runtime_error(SDL_GetError());
    return surface;
}

// `surface`'s 32-bit pixels, row by row.
Pixels32 WordsOf(const SDL_Surface* surface) {
    Pixels32 pixels{surface->w, surface->h, {}};
    for (int y = 0; y < surface->h; ++y) {
        // The pitch counts bytes and may exceed four times the width, so each row is found through
        // it and only `w` words are copied.
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch);
        pixels.words.insert(pixels.words.end(), row, row + surface->w);
    }
    return pixels;
}

}  // namespace

struct FrameProbe::Parts {
    FrameSource source;
    SDL_Surface* frame = nullptr;
};

FrameProbe::FrameProbe() : parts_(std::make_unique<Parts>()) {}
FrameProbe::~FrameProbe() = default;

bool FrameProbe::update(const Surface& pixels, const SystemPalette* palette) {
    parts_->frame = parts_->source.update(pixels, palette);
    return parts_->frame != nullptr;
}

const void* FrameProbe::frameData() const { return parts_->frame->pixels; }

Pixels32 FrameProbe::shownBySdl() const { return sdlBlit(WindowFormat::Argb8888); }

Pixels32 FrameProbe::sdlBlit(WindowFormat format) const {
    SDL_Surface* target = NewSurface(parts_->frame->w, parts_->frame->h, SdlFormat(format));
    SDL_BlitSurface(parts_->frame, nullptr, target, nullptr);
    Pixels32 pixels = WordsOf(target);
    SDL_FreeSurface(target);
    return pixels;
}

Pixels32 FrameProbe::ownBlit(WindowFormat format, int offset) const {
    const SDL_Surface* frame = parts_->frame;
    // With a frame 5 pixels wide and an offset of 3, `wide` has rows of 8 pixels and `target`
    // begins 12 bytes into it. `target` keeps the pitch of `wide`, so its rows do not follow each
    // other without a gap, and the blit has to step by pitch, not by width.
    SDL_Surface* wide = NewSurface(frame->w + offset, frame->h, SdlFormat(format));
    SDL_Surface* target =
        SDL_CreateRGBSurfaceWithFormatFrom(static_cast<std::uint8_t*>(wide->pixels) + 4 * offset,
                                           frame->w, frame->h, 32, wide->pitch, SdlFormat(format));
    BlitFrame(parts_->frame, target);
    Pixels32 pixels = WordsOf(target);
    // `target` only borrows the pixels of `wide`, so `wide` is freed last.
    SDL_FreeSurface(target);
    SDL_FreeSurface(wide);
    return pixels;
}

FrameProbe::Enlarged FrameProbe::enlarged(int width, int height, std::uint32_t fill, int left,
                                          int top, int factor) const {
    SDL_Surface* target = NewSurface(width, height, SDL_PIXELFORMAT_RGB888);
    SDL_FillRect(target, nullptr, fill);
    Enlarged result;
    result.drawn = BlitFrameEnlarged(parts_->frame, target, left, top, factor);
    // Copied also when `drawn` is false, so the caller gets the target either way.
    result.target = WordsOf(target);
    SDL_FreeSurface(target);
    return result;
}

struct WindowPixelsBench::Parts {
    explicit Parts(Surface frameSlots) : slots(std::move(frameSlots)) {}
    // Declared before `source`, so it is destroyed after it.
    Surface slots;  // the frame reads them in place
    FrameSource source;
    SDL_Surface* frame = nullptr;
    SDL_Surface* between = nullptr;  // the frame in the window's format, to be stretched
    SDL_Surface* target = nullptr;
};

WindowPixelsBench::WindowPixelsBench(Surface slots, const SystemPalette& palette, int width,
                                     int height)
    : parts_(std::make_unique<Parts>(std::move(slots))) {
    // Reads the held slots: the parameter has been moved from, and the pixels must last as long as
    // the frame.
    parts_->frame = parts_->source.update(parts_->slots, &palette);
    if (parts_->frame == nullptr) throw std::runtime_error(SDL_GetError());
    parts_->between =
        NewSurface(parts_->slots.width(), parts_->slots.height(), SDL_PIXELFORMAT_RGB888);
    parts_->target = NewSurface(width, height, SDL_PIXELFORMAT_RGB888);
}

WindowPixelsBench::~WindowPixelsBench() {
    SDL_FreeSurface(parts_->target);
    SDL_FreeSurface(parts_->between);
}

void WindowPixelsBench::ownBlit() { BlitFrame(parts_->frame, parts_->target); }

bool WindowPixelsBench::ownEnlarged(int factor) {
    return BlitFrameEnlarged(parts_->frame, parts_->target, 0, 0, factor);
}

void WindowPixelsBench::ownBlitThenStretched() {
    BlitFrame(parts_->frame, parts_->between);
    // Null rectangles stretch the whole of one onto the whole of the other, whatever their
    // proportions: 640 x 480 onto 1920 x 1080 grows 3 times across but 2.25 times down.
    SDL_BlitScaled(parts_->between, nullptr, parts_->target, nullptr);
}

void WindowPixelsBench::sdlBlit() {
    SDL_BlitSurface(parts_->frame, nullptr, parts_->target, nullptr);
}

}  // namespace glimra::testing
