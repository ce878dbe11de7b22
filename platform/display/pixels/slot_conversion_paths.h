// The conversion paths, each in its own file built for its instruction set. A path is
// only called where FastestSlotPath or AvailableSlotPaths found that the processor runs
// it.
#pragma once

#include <cstring>

#include "display/pixels/slot_conversion.h"

namespace glimra::slot_paths {

inline void PlainRow(const std::uint8_t* from, std::uint8_t* to, std::size_t count,
                     const SlotColours& colours) {
    for (std::size_t x = 0; x < count; ++x) std::memcpy(to + 4 * x, &colours.pixel[from[x]], 4);
}

// Pixels to convert one by one before `to` reaches an `alignment`-byte boundary; all of
// them when no whole pixel gets it there.
inline std::size_t PixelsBeforeAlignment(const std::uint8_t* to, std::size_t alignment,
                                         std::size_t width) {
    const auto address = reinterpret_cast<std::uintptr_t>(to);
    if (address % 4 != 0) return width;
    const std::size_t pixels = (alignment - address % alignment) % alignment / 4;
    return pixels < width ? pixels : width;
}

#if defined(__x86_64__) || defined(__i386__)
void ConvertSse2(const SlotRows& from, std::uint8_t* to, std::ptrdiff_t toPitch,
                 const SlotColours& colours);
void ConvertAvx2(const SlotRows& from, std::uint8_t* to, std::ptrdiff_t toPitch,
                 const SlotColours& colours);
void ConvertAvx512Vbmi(const SlotRows& from, std::uint8_t* to, std::ptrdiff_t toPitch,
                       const SlotColours& colours);
#endif

}  // namespace glimra::slot_paths
