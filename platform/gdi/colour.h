// The colour model of the emulated display: its four modes and how a colour becomes a
// surface pixel in each.
#pragma once

#include <array>
#include <cstdint>

#include "gdi/surface.h"
#include "win31/gdi.h"

namespace glimra {

enum class ColourMode {
    Palette256,  // 8-bit palette device: a pixel is a system-palette index
    Vga16,       // the 16 standard VGA colours
    Rgb565,      // 16-bit colour
    Rgb888,      // 24-bit colour
};

// The mode of `--colors`; any other count is a configuration error (std::invalid_argument).
ColourMode ColourModeFor(int colors);
int BitsPerPixel(ColourMode mode);

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline Rgb RgbOf(COLORREF c) { return {GetRValue(c), GetGValue(c), GetBValue(c)}; }
inline Rgb RgbOf(const PALETTEENTRY& e) { return {e.peRed, e.peGreen, e.peBlue}; }
inline COLORREF ColorRefOf(Rgb c) { return RGB(c.r, c.g, c.b); }

// Pixels of the modes without a palette are 0x00RRGGBB.
inline Pixel PackPixel(Rgb c) {
    return (static_cast<Pixel>(c.r) << 16) | (static_cast<Pixel>(c.g) << 8) | c.b;
}
inline Rgb UnpackPixel(Pixel p) {
    return {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
            static_cast<std::uint8_t>(p)};
}

inline int SquaredDistance(Rgb a, Rgb b) {
    int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
    return dr * dr + dg * dg + db * db;
}

// The 16 VGA colours in their usual order: black, the eight dark ones, light grey, dark
// grey, then the bright ones up to white.
const std::array<Rgb, 16>& VgaColours();
// The nearest VGA colour by squared RGB distance; of equally near ones, the first in order.
Rgb NearestVga(Rgb c);
// 5-6-5 quantisation, each channel widened back to 8 bits by repeating its high bits.
Rgb Widen565(Rgb c);

// The pixel a colour becomes on a device without a palette.
Pixel DirectPixel(ColourMode mode, Rgb c);

}  // namespace glimra
