/*
 * Turns rows of one-byte slots into four-byte pixels by table lookup, storing them four at a time
 * past the cache.
 */
#if defined(__x86_64__) || defined(__i386__)

#include <immintrin.h>

#include "display/pixels/slot_conversion_paths.h"

namespace glimra::slot_paths {

__attribute__((target("sse2"))) void ConvertSse2(const SlotRows& from, std::uint8_t* to,
                                                 std::ptrdiff_t toPitch,
                                                 const SlotColours& colours) {
    const std::uint32_t* pixel = colours.pixel.data();
    const auto width = static_cast<std::size_t>(from.width);
    for (int y = 0; y < from.height; ++y) {
        const std::uint8_t* slots = from.slots + y * from.pitch;
        std::uint8_t* row = to + y * toPitch;
        // The streaming store faults off a 16-byte boundary: a row starting 8 bytes past one, 10
        // wide, takes 2 plain pixels, then two fours.
        std::size_t x = PixelsBeforeAlignment(row, 16, width);
        PlainRow(slots, row, x, colours);
        for (; x + 4 <= width; x += 4) {
            // Arguments go from the highest lane down, so slots[x] lands at the lowest address.
            const __m128i four = _mm_set_epi32(
                static_cast<int>(pixel[slots[x + 3]]), static_cast<int>(pixel[slots[x + 2]]),
                static_cast<int>(pixel[slots[x + 1]]), static_cast<int>(pixel[slots[x]]));
            _mm_stream_si128(reinterpret_cast<__m128i*>(row + 4 * x), four);
        }
        PlainRow(slots + x, row + 4 * x, width - x, colours);
    }
    // Streamed stores are weakly ordered; the fence puts them before any later store.
    _mm_sfence();
}

}  // namespace glimra::slot_paths

#endif
