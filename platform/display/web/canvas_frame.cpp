#include "display/web/canvas_frame.h"

#include <cstring>

#include "display/pixels/slot_conversion.h"

namespace glimra {

namespace {

// A canvas pixel in memory order R, G, B, A, read as one little-endian word.
std::uint32_t CanvasPixel(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return r | (static_cast<std::uint32_t>(g) << 8) | (static_cast<std::uint32_t>(b) << 16) |
           0xFF000000u;
}

}  // namespace

Rect CanvasFrame::update(const PixelFrame& frame) {
    const Surface& pixels = *frame.pixels;
    const Rect whole{0, 0, pixels.width(), pixels.height()};
    Rect changed = frame.changed.intersect(whole);
    if (pixels.width() != width_ || pixels.height() != height_) {
        width_ = pixels.width();
        height_ = pixels.height();
        rgba_.assign(pixels.pixelCount(), CanvasPixel(0, 0, 0));
        coloursKnown_ = false;
        changed = whole;
    }
    if (frame.palette != nullptr) {
        SlotColours colours;
        for (int slot = 0; slot < SystemPalette::Size; ++slot) {
            const Rgb c = frame.palette->colour(slot);
            colours.pixel[static_cast<std::size_t>(slot)] = CanvasPixel(c.r, c.g, c.b);
        }
        // A palette step changes every pixel drawn with the slots it moved.
        if (!coloursKnown_ || colours.pixel != colours_) changed = whole;
        colours_ = colours.pixel;
        coloursKnown_ = true;
        if (changed.empty()) return changed;
        const std::ptrdiff_t pitch = width_ * 4;
        ConvertSlots(
            SlotRows{pixels.row<std::uint8_t>(changed.top) + changed.left, width_, changed.width(),
                     changed.height()},
            reinterpret_cast<std::uint8_t*>(rgba_.data()) + changed.top * pitch + changed.left * 4,
            pitch, colours);
        return changed;
    }
    coloursKnown_ = false;
    for (int y = changed.top; y < changed.bottom; ++y) {
        const Pixel* from = pixels.row<Pixel>(y);
        std::uint32_t* to = rgba_.data() + static_cast<std::size_t>(y) * width_;
        for (int x = changed.left; x < changed.right; ++x) {
            const Pixel p = from[x];
            to[x] = CanvasPixel(static_cast<std::uint8_t>(p >> 16),
                                static_cast<std::uint8_t>(p >> 8), static_cast<std::uint8_t>(p));
        }
    }
    return changed;
}

}  // namespace glimra
