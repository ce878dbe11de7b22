// A frame drawn into 32-bit window pixels with each of its pixels a square, on plain rows
// of memory: the pass that shows a screen at a whole multiple of its size in one go, not
// a blit and a stretch.
#pragma once

#include <cstddef>
#include <cstdint>

#include "display/pixels/slot_conversion.h"

namespace glimra {

// The frame: slot numbers, one byte a pixel, or 32-bit pixels already in the target's
// format; rows `pitch` bytes apart.
struct FrameRows {
    const std::uint8_t* pixels = nullptr;
    std::ptrdiff_t pitch = 0;
    int width = 0;
    int height = 0;
    bool slots = false;
};

// Rows of 32-bit pixels, `pitch` bytes apart.
struct TargetRows {
    std::uint8_t* pixels = nullptr;
    std::ptrdiff_t pitch = 0;
    int width = 0;
    int height = 0;
};

// Draws `frame` into `target` with each of its pixels a `factor` x `factor` square, the
// first one's top left at (left, top), a slot as its colour in `colours`. Each row is made
// once and copied down. False, with nothing drawn, for a factor below 1 or a place not
// wholly inside the target.
bool EnlargeFrame(const FrameRows& frame, const SlotColours& colours, const TargetRows& target,
                  int left, int top, int factor);

}  // namespace glimra
