/*
 * Converts slots to pixels eight at a time with AVX2 on x86, with plain pixels at both ends of a
 * row where the wide store does not fit.
 */
#if defined(__x86_64__) || defined(__i386__)

#include <immintrin.h>

#include "display/pixels/slot_conversion_paths.h"

namespace glimra::slot_paths {

__attribute__((target("avx2"))) void ConvertAvx2(const SlotRows& from, std::uint8_t* to,
                                                 std::ptrdiff_t toPitch,
                                                 const SlotColours& colours) {
    const auto* table = reinterpret_cast<const int*>(colours.pixel.data());
    const auto width = static_cast<std::size_t>(from.width);
    for (int y = 0; y < from.height; ++y) {
        const std::uint8_t* slots = from.slots + y * from.pitch;
        std::uint8_t* row = to + y * toPitch;
        // The streaming store faults unless its address is a multiple of 32; a row 16 bytes past
        // one needs 4 plain pixels first.
        std::size_t x = PixelsBeforeAlignment(row, 32, width);
        PlainRow(slots, row, x, colours);
        // With width 21 and x at 4, blocks start at 4 and 12, leaving one pixel.
        for (; x + 8 <= width; x += 8) {
            const __m256i eight = _mm256_setr_epi32(
                table[slots[x]], table[slots[x + 1]], table[slots[x + 2]], table[slots[x + 3]],
                table[slots[x + 4]], table[slots[x + 5]], table[slots[x + 6]], table[slots[x + 7]]);
            _mm256_stream_si256(reinterpret_cast<__m256i*>(row + 4 * x), eight);
        }
        PlainRow(slots + x, row + 4 * x, width - x, colours);
    }
    // Streaming stores are weakly ordered; the fence puts them before any later store.
    _mm_sfence();
}

}  // namespace glimra::slot_paths

#endif
