// The emulated screen as an SDL surface to blit from, so that showing a frame is one
// blit: on the palette device an 8-bit surface of slot numbers whose palette is the
// system palette (a palette step changes 256 colours, not a pixel), in the other modes
// the composed 0x00RRGGBB pixels. Either way the surface reads the composed pixels in
// place: the host's picture is the only other full-size buffer.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>

#include "gdi/surface.h"
#include "gdi/system_palette.h"

namespace glimra {

// The system palette as SDL colours.
std::array<SDL_Color, SystemPalette::Size> SdlColoursOf(const SystemPalette& palette);

class FrameSource {
public:
    FrameSource() = default;
    ~FrameSource();
    FrameSource(const FrameSource&) = delete;
    FrameSource& operator=(const FrameSource&) = delete;

    // The surface showing `pixels` through `palette` (null: no palette device), the
    // palette taken as it stands. Null when SDL has no memory for it. It stays valid
    // until the next call and reads `pixels` in place, which must outlive it.
    SDL_Surface* update(const Surface& pixels, const SystemPalette* palette);

private:
    SDL_Surface* frame_ = nullptr;
};

// Draws `frame` into `target` of the same size: a palette frame into a 32-bit target
// through its 256 colours by the fastest pass the processor has, anything else by SDL's
// blit.
void BlitFrame(SDL_Surface* frame, SDL_Surface* target);

// Draws `frame` into `target` with each of its pixels a `factor` x `factor` square, the
// first one's top left at (left, top): a palette frame into a 32-bit target, or a 32-bit
// frame of the target's own format. Each row is made once and copied down. False, with
// nothing drawn, for other formats or a place not wholly inside the target.
bool BlitFrameEnlarged(SDL_Surface* frame, SDL_Surface* target, int left, int top, int factor);

// Draws `frame` into the part (left, top, width, height) of `target`, no larger than the
// frame on either side, each target pixel the average of the frame pixels it covers (see
// ShrinkFrame); formats as for BlitFrameEnlarged. False, with nothing drawn, where that
// does not hold.
bool BlitFrameShrunk(SDL_Surface* frame, SDL_Surface* target, int left, int top, int width,
                     int height);

}  // namespace glimra
