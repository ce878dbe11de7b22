// The emulated screen's pixels as the real screen takes them: 32-bit words 0xFFRRGGBB.
#pragma once

#include <array>
#include <cstdint>

#include "gdi/surface.h"
#include "gdi/system_palette.h"

namespace glimra {

using PaletteLut = std::array<std::uint32_t, SystemPalette::Size>;

// The system palette as it stands, one word per slot.
PaletteLut PaletteLutOf(const SystemPalette& palette);

// Writes `pixels` into rows of `pitch` bytes at `out` in one pass: through `lut` on the
// palette device (a pixel is a slot), else straight (a pixel is 0x00RRGGBB).
void ConvertFrame(const Surface& pixels, const PaletteLut* lut, void* out, int pitch);

}  // namespace glimra
