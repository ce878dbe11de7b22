// A device-independent bitmap in memory, for the GDI tests.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "win31/gdi.h"

namespace glimra::testing {

// Header and colour table in one block, pixel rows in another.
struct TestDib {
    std::vector<std::uint8_t> info;
    std::vector<std::uint8_t> bits;
    std::size_t stride = 0;

    const BITMAPINFO* header() const { return reinterpret_cast<const BITMAPINFO*>(info.data()); }
    BITMAPINFOHEADER& h() { return *reinterpret_cast<BITMAPINFOHEADER*>(info.data()); }
    // Rows count from the bottom of the bitmap.
    std::uint8_t* row(int r) { return bits.data() + static_cast<std::size_t>(r) * stride; }
    std::uint8_t* table() { return info.data() + sizeof(BITMAPINFOHEADER); }

    // DIB_PAL_COLORS: entry i of the colour table holds palette index `index`.
    void setPaletteIndex(unsigned entry, std::uint16_t index) {
        std::memcpy(table() + 2 * entry, &index, sizeof index);
    }
};

inline TestDib MakeDib(int width, int height, int bitCount, DWORD clrUsed = 0) {
    TestDib d;
    d.info.assign(sizeof(BITMAPINFOHEADER) + 256 * 4, 0);
    BITMAPINFOHEADER& h = d.h();
    h.biSize = sizeof(BITMAPINFOHEADER);
    h.biWidth = width;
    h.biHeight = height;
    h.biPlanes = 1;
    h.biBitCount = static_cast<WORD>(bitCount);
    h.biCompression = BI_RGB;
    h.biClrUsed = clrUsed;
    d.stride = (static_cast<std::size_t>(width) * static_cast<std::size_t>(bitCount) + 31) / 32 * 4;
    // Padding and unused bytes hold a value no test draws with.
    d.bits.assign(d.stride * static_cast<std::size_t>(height), 0xAB);
    return d;
}

// An 8-bit DIB whose colour table maps value i to palette index i, for `entries` values.
inline TestDib MakeIndexedDib(int width, int height, unsigned entries) {
    TestDib d = MakeDib(width, height, 8, entries);
    for (unsigned i = 0; i < entries; ++i) d.setPaletteIndex(i, static_cast<std::uint16_t>(i));
    return d;
}

}  // namespace glimra::testing
