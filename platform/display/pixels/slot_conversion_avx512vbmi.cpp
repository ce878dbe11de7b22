#if defined(__x86_64__) || defined(__i386__)

#include <immintrin.h>

#include "display/pixels/slot_conversion_paths.h"

namespace glimra::slot_paths {

namespace {

#define GLIMRA_VBMI __attribute__((target("avx512f,avx512bw,avx512vbmi")))

// Each byte of the host pixels as a table of 256 bytes, 64 in a register: a look-up of
// 64 slots is two two-register permutes (slots below 128, and from 128) and a blend by
// the slot's top bit.
struct ByteTables {
    __m512i part[4][4];
};

GLIMRA_VBMI ByteTables TablesOf(const SlotColours& colours) {
    alignas(64) std::uint8_t bytes[4][256];
    for (int slot = 0; slot < 256; ++slot)
        for (int b = 0; b < 4; ++b)
            bytes[b][slot] = static_cast<std::uint8_t>(colours.pixel[slot] >> (8 * b));
    ByteTables tables;
    for (int b = 0; b < 4; ++b)
        for (int q = 0; q < 4; ++q) tables.part[b][q] = _mm512_load_si512(bytes[b] + 64 * q);
    return tables;
}

GLIMRA_VBMI inline __m512i LookUp(const __m512i (&part)[4], __m512i slots, __mmask64 upper) {
    const __m512i low = _mm512_permutex2var_epi8(part[0], slots, part[1]);
    const __m512i high = _mm512_permutex2var_epi8(part[2], slots, part[3]);
    return _mm512_mask_blend_epi8(upper, low, high);
}

// The byte and word interleaves work within each 16-byte lane: the slots go in an order
// that makes their output come out in the order of the screen. Lane L of the j-th
// output register holds pixels 16 j + 4 L .. + 3, so position 16 L + 4 j + m takes
// pixel 16 j + 4 L + m.
GLIMRA_VBMI __m512i LaneOrder() {
    alignas(64) std::uint8_t order[64];
    for (int lane = 0; lane < 4; ++lane)
        for (int j = 0; j < 4; ++j)
            for (int m = 0; m < 4; ++m)
                order[16 * lane + 4 * j + m] = static_cast<std::uint8_t>(16 * j + 4 * lane + m);
    return _mm512_load_si512(order);
}

template <bool Stream>
GLIMRA_VBMI inline void Store(std::uint8_t* to, __m512i pixels) {
    if constexpr (Stream) _mm512_stream_si512(reinterpret_cast<__m512i*>(to), pixels);
    else _mm512_storeu_si512(to, pixels);
}

template <bool Stream>
GLIMRA_VBMI inline void Convert64(const std::uint8_t* from, std::uint8_t* to, const ByteTables& t,
                                  __m512i order) {
    // The two-register permute with one register twice: g++ 12 warns of the one-register
    // form's undefined merge source.
    const __m512i loaded = _mm512_loadu_si512(from);
    const __m512i slots = _mm512_permutex2var_epi8(loaded, order, loaded);
    const __mmask64 upper = _mm512_movepi8_mask(slots);
    const __m512i b0 = LookUp(t.part[0], slots, upper);
    const __m512i b1 = LookUp(t.part[1], slots, upper);
    const __m512i b2 = LookUp(t.part[2], slots, upper);
    const __m512i b3 = LookUp(t.part[3], slots, upper);
    const __m512i low01 = _mm512_unpacklo_epi8(b0, b1);
    const __m512i high01 = _mm512_unpackhi_epi8(b0, b1);
    const __m512i low23 = _mm512_unpacklo_epi8(b2, b3);
    const __m512i high23 = _mm512_unpackhi_epi8(b2, b3);
    Store<Stream>(to, _mm512_unpacklo_epi16(low01, low23));
    Store<Stream>(to + 64, _mm512_unpackhi_epi16(low01, low23));
    Store<Stream>(to + 128, _mm512_unpacklo_epi16(high01, high23));
    Store<Stream>(to + 192, _mm512_unpackhi_epi16(high01, high23));
}

#undef GLIMRA_VBMI

}  // namespace

__attribute__((target("avx512f,avx512bw,avx512vbmi"))) void ConvertAvx512Vbmi(
    const SlotRows& from, std::uint8_t* to, std::ptrdiff_t toPitch, const SlotColours& colours) {
    const ByteTables tables = TablesOf(colours);
    const __m512i order = LaneOrder();
    const auto width = static_cast<std::size_t>(from.width);
    for (int y = 0; y < from.height; ++y) {
        const std::uint8_t* slots = from.slots + y * from.pitch;
        std::uint8_t* row = to + y * toPitch;
        std::size_t x = 0;
        if (reinterpret_cast<std::uintptr_t>(row) % 4 == 0) {
            x = PixelsBeforeAlignment(row, 64, width);
            PlainRow(slots, row, x, colours);
            for (; x + 64 <= width; x += 64) Convert64<true>(slots + x, row + 4 * x, tables, order);
        } else {
            // Pixels that straddle words: no store past the cache takes them.
            for (; x + 64 <= width; x += 64)
                Convert64<false>(slots + x, row + 4 * x, tables, order);
        }
        PlainRow(slots + x, row + 4 * x, width - x, colours);
    }
    _mm_sfence();
}

}  // namespace glimra::slot_paths

#endif
