// The emulated screen as the pixels of a canvas: 8-bit RGBA, top row first. A palette
// frame goes through the palette pass of display/pixels, once for the part that changed,
// or whole when the palette changed; a frame of colours is reordered into RGBA.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "display/backend.h"
#include "display/pixels/slot_conversion.h"

namespace glimra {

class CanvasFrame {
public:
    // Brings the pixels up to `frame` and answers the part of them that changed (empty:
    // none).
    Rect update(const PixelFrame& frame);

    int width() const { return width_; }
    int height() const { return height_; }
    // width() x height() pixels, each R, G, B, A in memory order.
    const std::uint8_t* rgba() const { return reinterpret_cast<const std::uint8_t*>(rgba_.data()); }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> rgba_;
    SlotColours colours_;                         // the palette last drawn with
    std::optional<std::uint64_t> colourVersion_;  // of the palette colours_ holds
};

}  // namespace glimra
