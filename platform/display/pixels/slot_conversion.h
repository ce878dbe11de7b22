// Palette slots to host pixels: the pass that shows a 256-colour screen on a display
// without a palette, once for every palette step. It is bound by memory, so each
// processor gets the fastest code it runs, chosen at run time; every path gives exactly
// what the plain loop gives.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace glimra {

// The host pixel of each slot, in the host's own format and byte order.
struct SlotColours {
    alignas(64) std::array<std::uint32_t, 256> pixel{};
};

enum class SlotPath {
    Plain,       // one table look-up a pixel
    Sse2,        // look-ups gathered into 16-byte stores past the cache
    Avx2,        // look-ups gathered into 32-byte stores past the cache (faster than the
                 // processor's own gather on the processors measured)
    Avx512Vbmi,  // 64 pixels at a time by byte permutes, the table held in registers
};

std::string_view NameOf(SlotPath path);
// The paths this processor runs, fastest first; the plain loop always, last.
std::vector<SlotPath> AvailableSlotPaths();
// The fastest path this processor runs, found once.
SlotPath FastestSlotPath();

// Rows of slots, `pitch` bytes apart.
struct SlotRows {
    const std::uint8_t* slots = nullptr;
    std::ptrdiff_t pitch = 0;
    int width = 0;
    int height = 0;
};

// Writes the host pixel of each slot of `from` into rows of 32-bit pixels at `to`,
// `toPitch` bytes apart. `to` may be at any byte address; the rows must not overlap
// `from`. The pixels are written past the cache where the path can: they are to be
// shown, not read back.
void ConvertSlots(SlotPath path, const SlotRows& from, std::uint8_t* to, std::ptrdiff_t toPitch,
                  const SlotColours& colours);
inline void ConvertSlots(const SlotRows& from, std::uint8_t* to, std::ptrdiff_t toPitch,
                         const SlotColours& colours) {
    ConvertSlots(FastestSlotPath(), from, to, toPitch, colours);
}

}  // namespace glimra
