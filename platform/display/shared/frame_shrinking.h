// A frame drawn into 32-bit window pixels smaller than itself, as a monitor smaller than the
// screen shows it: each window pixel the average of the frame pixels its area covers, a
// pixel partly covered by its share. Dropping pixels instead would drop whole strokes of
// the text ("Pas svord"); averaged, each stroke stays, a little lighter.
#pragma once

#include "display/shared/frame_enlarging.h"

namespace glimra {

// The place the frame takes in the target, in its pixels.
struct TargetPlace {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// Draws `frame` (slots through `colours`, or 32-bit pixels in the target's format) into
// `place` of `target`. Each of the four bytes of a pixel is averaged on its own, so any
// 8-bit-a-channel format is kept. False, with nothing drawn, when the place is empty,
// larger than the frame on a side, or not wholly inside the target.
bool ShrinkFrame(const FrameRows& frame, const SlotColours& colours, const TargetRows& target,
                 const TargetPlace& place);

}  // namespace glimra
