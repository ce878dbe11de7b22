// Device-independent bitmaps: reading their header and drawing their pixels into a
// window's surface.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

#include "gdi/colour.h"
#include "gdi/draw_target.h"
#include "gdi/surface.h"
#include "win31/gdi.h"

namespace glimra {

struct DibFormat {
    int width = 0;
    int height = 0;                       // rows, bottom row first in memory
    int bitCount = 0;                     // 1, 4, 8 or 24
    std::size_t stride = 0;               // bytes per row, rounded up to 4
    unsigned tableSize = 0;               // colour-table entries (none at 24 bits)
    const std::uint8_t* table = nullptr;  // RGBQUADs, or 16-bit palette indices
};

// The format of a DIB that this device draws: BI_RGB, one plane, 1, 4, 8 or 24 bits,
// bottom-up (a positive height), a header of at least 40 bytes. biClrUsed 0 means the
// full 2^bitcount entries; a larger count than that is read as 2^bitcount. Anything else
// gives nullopt.
std::optional<DibFormat> ReadDibFormat(const BITMAPINFO* info, UINT colorUse);

std::uint16_t PaletteIndexAt(const DibFormat& format, unsigned entry);  // DIB_PAL_COLORS
Rgb TableColourAt(const DibFormat& format, unsigned entry);             // DIB_RGB_COLORS

// From pixel value to surface pixel, for the indexed formats.
using PixelLut = std::array<Pixel, 256>;

// Calls `entryPixel` once for each colour-table entry; a pixel value beyond the table
// takes the pixel of entry 0.
PixelLut BuildLut(const DibFormat& format, const std::function<Pixel(unsigned entry)>& entryPixel);

struct DibPlacement {
    int destX = 0;  // relative to the target's origin
    int destY = 0;
    int width = 0;
    int height = 0;
    int srcX = 0;  // the source rectangle's lower-left corner; rows count from the bottom
    int srcY = 0;
    unsigned startScan = 0;  // `bits` holds rows startScan .. startScan + scanLines - 1
    unsigned scanLines = 0;
};

struct DibResult {
    int scanLines = 0;  // the band's scan lines that lie within the bitmap
    bool drew = false;  // some pixel was inside the clip
};

// Draws the part of the source rectangle that the band holds, clipped to the target
// (a target without a surface draws nothing). 24-bit pixels go through `direct`.
DibResult DrawDib(const DibFormat& format, const void* bits, const DibPlacement& placement,
                  const PixelLut& lut, const std::function<Pixel(Rgb)>& direct,
                  const DrawTarget& target);

}  // namespace glimra
