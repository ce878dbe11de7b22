#include "display/web/canvas_frame.h"

#include <cstring>
#ifdef __wasm_simd128__
#include <wasm_simd128.h>
#endif

#include "display/pixels/slot_conversion.h"

namespace glimra {

namespace {

// A canvas pixel in memory order R, G, B, A, read as one little-endian word.
std::uint32_t CanvasPixel(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return r | (static_cast<std::uint32_t>(g) << 8) | (static_cast<std::uint32_t>(b) << 16) |
           0xFF000000u;
}

#ifdef __wasm_simd128__
// The pixels of slots First..First + 3 of the sixteen in `s`, stored at their place in `at`.
template <int First>
void StoreFour(const std::uint32_t* pixel, v128_t s, std::uint8_t* at) {
    wasm_v128_store(at + 4 * First, wasm_u32x4_make(pixel[wasm_u8x16_extract_lane(s, First)],
                                                    pixel[wasm_u8x16_extract_lane(s, First + 1)],
                                                    pixel[wasm_u8x16_extract_lane(s, First + 2)],
                                                    pixel[wasm_u8x16_extract_lane(s, First + 3)]));
}
#endif

// The palette pass into rows of canvas pixels. In WebAssembly, sixteen slots are read at a
// time and their pixels stored four at a time: the plain loop's one store a pixel takes
// about twice as long there.
void ConvertRows(const SlotRows& from, std::uint8_t* to, std::ptrdiff_t toPitch,
                 const SlotColours& colours) {
#ifdef __wasm_simd128__
    const std::uint32_t* pixel = colours.pixel.data();
    for (int y = 0; y < from.height; ++y) {
        const std::uint8_t* slots = from.slots + y * from.pitch;
        std::uint8_t* row = to + y * toPitch;
        int x = 0;
        for (; x + 16 <= from.width; x += 16) {
            const v128_t s = wasm_v128_load(slots + x);
            std::uint8_t* at = row + 4 * x;
            StoreFour<0>(pixel, s, at);
            StoreFour<4>(pixel, s, at);
            StoreFour<8>(pixel, s, at);
            StoreFour<12>(pixel, s, at);
        }
        for (; x < from.width; ++x) std::memcpy(row + 4 * x, &pixel[slots[x]], 4);
    }
#else
    ConvertSlots(from, to, toPitch, colours);
#endif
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
        colourVersion_.reset();
        changed = whole;
    }
    if (frame.palette != nullptr) {
        // A palette step changes every pixel drawn with the slots it moved.
        if (colourVersion_ != frame.palette->version()) {
            colourVersion_ = frame.palette->version();
            for (int slot = 0; slot < SystemPalette::Size; ++slot) {
                const Rgb c = frame.palette->colour(slot);
                colours_.pixel[static_cast<std::size_t>(slot)] = CanvasPixel(c.r, c.g, c.b);
            }
            changed = whole;
        }
        if (changed.empty()) return changed;
        const std::ptrdiff_t pitch = width_ * 4;
        ConvertRows(
            SlotRows{pixels.row<std::uint8_t>(changed.top) + changed.left, width_, changed.width(),
                     changed.height()},
            reinterpret_cast<std::uint8_t*>(rgba_.data()) + changed.top * pitch + changed.left * 4,
            pitch, colours_);
        return changed;
    }
    colourVersion_.reset();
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
