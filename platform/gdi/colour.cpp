/*
 * Maps colour counts to display modes and reduces colours to what a mode can show. DirectPixel
 * ties this together: it picks the quantiser for the mode, then packs the result into a pixel.
 */
#include "gdi/colour.h"

#include <stdexcept>
#include <string>

namespace glimra {

ColourMode ColourModeFor(int colors) {
    switch (colors) {
    case 256: return ColourMode::Palette256;
    case 16: return ColourMode::Vga16;
    case 65536: return ColourMode::Rgb565;
    case 16777216: return ColourMode::Rgb888;
    default: break;
    }
    throw std::invalid_argument("unsupported colour count " + std::to_string(colors) +
                                " (256, 16, 65536 or 16777216)");
}

int BitsPerPixel(ColourMode mode) {
    switch (mode) {
    case ColourMode::Palette256: return 8;
    case ColourMode::Vga16: return 4;
    case ColourMode::Rgb565: return 16;
    case ColourMode::Rgb888: return 24;
    }
    return 8;
}

const std::array<Rgb, 16>& VgaColours() {
    static const std::array<Rgb, 16> colours{{
        {0, 0, 0},
        {128, 0, 0},
        {0, 128, 0},
        {128, 128, 0},
        {0, 0, 128},
        {128, 0, 128},
        {0, 128, 128},
        {192, 192, 192},
        {128, 128, 128},
        {255, 0, 0},
        {0, 255, 0},
        {255, 255, 0},
        {0, 0, 255},
        {255, 0, 255},
        {0, 255, 255},
        {255, 255, 255},
    }};
    return colours;
}

Rgb NearestVga(Rgb c) {
    const auto& vga = VgaColours();
    Rgb best = vga[0];
    int bestDistance = SquaredDistance(c, best);
    for (const Rgb& candidate : vga) {
        int d = SquaredDistance(c, candidate);
        // Only a strictly smaller distance replaces the best: (64, 0, 0) is 4096 from both black
        // and (128, 0, 0), and stays black.
        if (d < bestDistance) {
            bestDistance = d;
            best = candidate;
        }
    }
    return best;
}

Rgb Widen565(Rgb c) {
    auto five = [](std::uint8_t v) {
        unsigned q = v >> 3u;
        // Repeating the high bits in the low ones keeps the full range: 255 becomes 31 and widens
        // to 248 | 7 = 255, where a plain shift would stop at 248. Likewise 200 becomes 25, then
        // 200 | 6 = 206.
        return static_cast<std::uint8_t>((q << 3u) | (q >> 2u));
    };
    unsigned g = c.g >> 2u;
    // Green keeps six bits, so only two low bits are refilled: 100 becomes 25, then 100 | 1 = 101.
    return {five(c.r), static_cast<std::uint8_t>((g << 2u) | (g >> 4u)), five(c.b)};
}

Pixel DirectPixel(ColourMode mode, Rgb c) {
    switch (mode) {
    case ColourMode::Vga16: return PackPixel(NearestVga(c));
    case ColourMode::Rgb565: return PackPixel(Widen565(c));
    case ColourMode::Rgb888:
    // A palette device's pixel is an index, which is not worked out here; the colour is packed
    // unchanged.
    case ColourMode::Palette256: break;
    }
    return PackPixel(c);
}

}  // namespace glimra
