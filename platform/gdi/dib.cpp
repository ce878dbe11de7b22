/*
 * Checks a bitmap header once, turns its colour table into a lookup of surface pixels, and copies
 * a clipped band of rows onto a surface. ReadDibFormat has to come first: the table readers,
 * BuildLut and DrawDib use the format's fields without checking them again. The format points into
 * the caller's BITMAPINFO, so that memory must stay alive until the table has been read.
 */
#include "gdi/dib.h"

#include <algorithm>
#include <cstring>

#include "gdi/raster.h"

namespace glimra {

std::optional<DibFormat> ReadDibFormat(const BITMAPINFO* info, UINT colorUse) {
    if (info == nullptr || (colorUse != DIB_RGB_COLORS && colorUse != DIB_PAL_COLORS))
        return std::nullopt;
    const BITMAPINFOHEADER& h = info->bmiHeader;
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biPlanes != 1 || h.biCompression != BI_RGB)
        return std::nullopt;
    if (h.biWidth <= 0 || h.biHeight <= 0) return std::nullopt;
    if (h.biBitCount != 1 && h.biBitCount != 4 && h.biBitCount != 8 && h.biBitCount != 24)
        return std::nullopt;

    DibFormat f;
    f.width = h.biWidth;
    f.height = h.biHeight;
    f.bitCount = h.biBitCount;
    // Rounds the row's bits up to whole 32-bit words: 3 pixels at 24 bits are 72 bits, (72 + 31) /
    // 32 = 3 words, 12 bytes.
    f.stride =
        (static_cast<std::size_t>(f.width) * static_cast<std::size_t>(f.bitCount) + 31) / 32 * 4;
    if (f.bitCount <= 8) {
        unsigned full = 1u << f.bitCount;
        f.tableSize =
            (h.biClrUsed == 0 || h.biClrUsed > full) ? full : static_cast<unsigned>(h.biClrUsed);
    }
    // The table follows biSize bytes, not the fixed structure's size, so that a longer header is
    // stepped over.
    f.table = reinterpret_cast<const std::uint8_t*>(info) + h.biSize;
    return f;
}

std::uint16_t PaletteIndexAt(const DibFormat& format, unsigned entry) {
    std::uint16_t index;
    // Copied bytewise because the table may start at an address not aligned for a 16-bit read. The
    // caller keeps entry below tableSize.
    std::memcpy(&index, format.table + 2 * static_cast<std::size_t>(entry), sizeof index);
    return index;
}

Rgb TableColourAt(const DibFormat& format, unsigned entry) {
    RGBQUAD q;
    std::memcpy(&q, format.table + 4 * static_cast<std::size_t>(entry), sizeof q);
    return {q.rgbRed, q.rgbGreen, q.rgbBlue};
}

PixelLut BuildLut(const DibFormat& format, const std::function<Pixel(unsigned entry)>& entryPixel) {
    PixelLut lut{};
    unsigned used = std::min(format.tableSize, 256u);
    for (unsigned i = 0; i < used; ++i) lut[i] = entryPixel(i);
    // With a 10-entry table at 4 bits, lut[10] to lut[255] repeat lut[0], so ConvertRow can index
    // with whatever value a pixel holds.
    std::fill(lut.begin() + used, lut.end(), used > 0 ? lut[0] : Pixel{0});
    return lut;
}

namespace {

// One row's columns [x0, x1) of the source, written from dst[0] on.
template <typename Element>
void ConvertRow(const DibFormat& f, const std::uint8_t* src, int x0, int x1, const PixelLut& lut,
                const std::function<Pixel(Rgb)>& direct, Element* dst) {
    switch (f.bitCount) {
    case 8:
        for (int x = x0; x < x1; ++x) *dst++ = static_cast<Element>(lut[src[x]]);
        break;
    case 4:
        for (int x = x0; x < x1; ++x) {
            // The left pixel of a pair is in the high four bits: x = 5 takes the low half of byte
            // 2.
            unsigned byte = src[x >> 1];
            *dst++ = static_cast<Element>(lut[(x & 1) ? (byte & 0x0Fu) : (byte >> 4)]);
        }
        break;
    case 1:
        // The leftmost pixel is the highest bit: x = 10 reads byte 1 shifted right by 5.
        for (int x = x0; x < x1; ++x)
            *dst++ = static_cast<Element>(lut[(src[x >> 3] >> (7 - (x & 7))) & 1u]);
        break;
    default:
        for (int x = x0; x < x1; ++x) {
            // The three bytes of a pixel are stored blue, green, red.
            const std::uint8_t* p = src + 3 * static_cast<std::size_t>(x);
            *dst++ = static_cast<Element>(direct(Rgb{p[2], p[1], p[0]}));
        }
        break;
    }
}

}  // namespace

DibResult DrawDib(const DibFormat& format, const void* bits, const DibPlacement& at,
                  const PixelLut& lut, const std::function<Pixel(Rgb)>& direct,
                  const DrawTarget& target) {
    DibResult result;
    // Rows are numbered from the bottom of the whole bitmap; the band holds [bandFirst, bandEnd).
    long long bandFirst = at.startScan;
    // Summed in 64 bits so that large unsigned arguments cannot wrap. In a bitmap of height 100,
    // startScan 90 with 20 lines gives the band [90, 100).
    long long bandEnd = std::min<long long>(bandFirst + at.scanLines, format.height);
    if (bandEnd <= bandFirst) return result;
    // Set before the checks on bits, surface and clip, so the caller gets the band's line count
    // even if nothing is drawn.
    result.scanLines = static_cast<int>(bandEnd - bandFirst);
    if (bits == nullptr || target.surface == nullptr || at.width <= 0 || at.height <= 0)
        return result;

    Rect clip = DrawableBox(target);
    // Destination of source column sx: offsetX + sx; of source row r: offsetY - r.
    long long offsetX = static_cast<long long>(target.originX) + at.destX - at.srcX;
    // The -1 puts the topmost source row on destY: with origin and srcY 0, destY 10 and height 4,
    // offsetY is 13, row 0 lands on 13 and row 3 on 10.
    long long offsetY = static_cast<long long>(target.originY) + at.destY + at.srcY + at.height - 1;

    // All limits are brought into source coordinates first, so that one intersection covers the
    // source rectangle, the bitmap, the band and the clip.
    long long x0 = std::max<long long>({at.srcX, 0, clip.left - offsetX});
    long long x1 = std::min<long long>(
        {static_cast<long long>(at.srcX) + at.width, format.width, clip.right - offsetX});
    long long r0 = std::max<long long>({at.srcY, bandFirst, offsetY - (clip.bottom - 1)});
    long long r1 = std::min<long long>(
        {static_cast<long long>(at.srcY) + at.height, bandEnd, offsetY - clip.top + 1});
    if (x0 >= x1 || r0 >= r1) return result;

    const auto* base = static_cast<const std::uint8_t*>(bits);
    // Source row r lands on surface row offsetY - r: the rows [r0, r1) fill these, upwards.
    const int top = static_cast<int>(offsetY - (r1 - 1));
    const int bottom = static_cast<int>(offsetY - r0 + 1);
    target.surface->forRows(top, bottom, [&](int y, auto* row) {
        const long long r = offsetY - y;
        // `bits` begins with row bandFirst, not with row 0 of the bitmap.
        const std::uint8_t* src = base + static_cast<std::size_t>(r - bandFirst) * format.stride;
        ConvertRow(format, src, static_cast<int>(x0), static_cast<int>(x1), lut, direct,
                   row + (offsetX + x0));
    });
    result.drew = true;
    return result;
}

}  // namespace glimra
