// The emulated screen drawn into one output's buffer: where the monitor layout puts the
// picture, sharp squares at a whole multiple, averaged on an output smaller than the screen
// (so that no stroke of a text is dropped), the nearest pixel otherwise, black around.
#pragma once

#include "display/shared/frame_enlarging.h"
#include "display/shared/viewport.h"
#include "gdi/surface.h"
#include "gdi/system_palette.h"
#include "rect.h"

namespace glimra {

// Draws the screen pixels `changed` of `frame` where `picture` (the whole screen in the
// target's pixels; it may reach beyond the target) puts them, and with `borders` the
// target outside the picture black. Returns the target pixels written, for the damage.
Rect DrawPicture(const FrameRows& frame, const SlotColours& colours, const TargetRows& target,
                 const Viewport& picture, Rect changed, bool borders);

// The palette's colours as XRGB8888 pixels.
SlotColours ColoursOf(const SystemPalette& palette);

// The rows of `pixels`: palette slots with `slots`, else 32-bit pixels.
FrameRows RowsOf(const Surface& pixels, bool slots);

}  // namespace glimra
