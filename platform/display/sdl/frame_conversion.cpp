/*
 * Every output word gets 0xFF in its top byte, from the table for palette frames and by an OR for
 * direct ones.
 */
#include "display/sdl/frame_conversion.h"


namespace glimra {

PaletteLut PaletteLutOf(const SystemPalette& palette) {
    PaletteLut lut{};
    for (int slot = 0; slot < SystemPalette::Size; ++slot) {
        const Rgb c = palette.colour(slot);
        // Red 0x12, green 0x34 and blue 0x56 give 0xFF123456.
        lut[static_cast<std::size_t>(slot)] = 0xFF000000u | (std::uint32_t{c.r} << 16) |
                                              (std::uint32_t{c.g} << 8) | c.b;
    }
    return lut;
}

void ConvertFrame(const Surface& pixels, const PaletteLut* lut, void* out, int pitch) {
    auto* base = static_cast<unsigned char*>(out);
    const auto width = static_cast<std::size_t>(pixels.width());
    for (int y = 0; y < pixels.height(); ++y) {
        const Pixel* from = pixels.row(y);
        // The pitch counts bytes, so the row start is found on the byte pointer before the cast to
        // words.
        auto* to = reinterpret_cast<std::uint32_t*>(base + static_cast<std::ptrdiff_t>(y) * pitch);
        if (lut != nullptr) {
            const std::uint32_t* colours = lut->data();
            // The mask keeps the index within 0 to 255: a pixel of 0x105 reads entry 5.
            for (std::size_t x = 0; x < width; ++x) to[x] = colours[from[x] & 0xFFu];
        } else {
            for (std::size_t x = 0; x < width; ++x) to[x] = from[x] | 0xFF000000u;
        }
    }
}

}  // namespace glimra
