/*
 * Converts colours to surface pixels and back, and fills, reads and copies pixels with the result.
 * On the palette device a pixel is a system palette index, in the other modes it is packed colour
 * bits, and the conversions at the top hide that difference from the drawing methods. These look
 * up the DC, settle the desktop case, ask targetOf for the window's surface, and call
 * pixelsChanged only if a pixel was really drawn.
 */
#include <limits>
#include <unordered_map>

#include "gdi/gdi.h"
#include "gdi/raster.h"

namespace glimra {

Pixel Gdi::whitePixel() const {
    // Index 255 is the counterpart of blackPixel's 0: the two differ in all eight bits, which the
    // inverting operations need.
    return mode_ == ColourMode::Palette256 ? Pixel{255} : PackPixel({255, 255, 255});
}

Pixel Gdi::xorPixels(Pixel a, Pixel b) const {
    if (mode_ != ColourMode::Vga16)
        return (a ^ b) & (mode_ == ColourMode::Palette256 ? 0xFFu : 0xFFFFFFu);
    // Works on colour numbers, so that the result is again one of the VGA colours: numbers 5 and
    // 15 give 10.
    const auto& vga = VgaColours();
    auto number = [&vga](Pixel p) {
        std::size_t i = 0;
        while (i + 1 < vga.size() && PackPixel(vga[i]) != p) ++i;
        // A pixel that matches no VGA colour ends up with the last number, as the search stops
        // there.
        return i;
    };
    return PackPixel(vga[number(a) ^ number(b)]);
}

Rgb Gdi::pixelColour(Pixel pixel) const {
    return mode_ == ColourMode::Palette256 ? system_.colour(static_cast<int>(pixel & 0xFFu))
                                           : UnpackPixel(pixel);
}

Pixel Gdi::rgbPixel(Rgb colour) const {
    // A plain RGB colour is matched against the system palette; the DC's own palette plays no
    // part.
    if (mode_ == ColourMode::Palette256) return static_cast<Pixel>(system_.nearestStable(colour));
    return DirectPixel(mode_, colour);
}

// The index is not checked here; the caller brings it into the palette's range first.
Pixel Gdi::entryPixel(HPALETTE handle, const LogicalPalette& palette, std::size_t index) const {
    if (mode_ == ColourMode::Palette256)
        return static_cast<Pixel>(system_.slotFor(handle, palette, index));
    return DirectPixel(mode_, RgbOf(palette.entry(index)));
}

Pixel Gdi::colourPixel(const DeviceContext& dc, COLORREF colour) const {
    const LogicalPalette* palette = findPalette(dc.palette);
    // The top byte tells how to read the rest: 0x01000005 is entry 5 of the DC's palette,
    // 0x020000FF the entry nearest to pure red, and 0x000000FF red itself.
    switch (colour >> 24) {
    case 1: {  // PALETTEINDEX; an index beyond the palette reads as entry 0
        std::size_t index = colour & 0xFFFFu;
        return entryPixel(dc.palette, *palette, index < palette->size() ? index : 0);
    }
    case 2: {  // PALETTERGB: the nearest entry of the DC's palette
        Rgb wanted = RgbOf(colour);
        std::size_t best = 0;
        int bestDistance = std::numeric_limits<int>::max();
        for (std::size_t i = 0; i < palette->size(); ++i) {
            int d = SquaredDistance(wanted, RgbOf(palette->entry(i)));
            // Strictly less, so the first of several equally near entries wins.
            if (d < bestDistance) {
                bestDistance = d;
                best = i;
            }
        }
        return entryPixel(dc.palette, *palette, best);
    }
    default: return rgbPixel(RgbOf(colour));
    }
}

BOOL Gdi::patBlt(HDC dc, int x, int y, int width, int height, DWORD rop) {
    DeviceContext* d = findDC(dc);
    if (d == nullptr) return FALSE;
    // The reference is sound because a selected brush cannot be deleted and selectObject puts
    // nothing but brushes in this slot.
    const Brush& brush = std::get<Brush>(findObject(d->brush)->object);
    if (rop != BLACKNESS && rop != WHITENESS && rop != PATCOPY && rop != DSTINVERT &&
        rop != PATINVERT)
        return FALSE;
    // Tested after the rop, so an unsupported rop fails on the desktop too; a supported one
    // succeeds there without drawing.
    if (d->desktop) return TRUE;
    auto target = targetOf(*d);
    if (!target) return FALSE;
    Rect box = BoxOfExtent(x, y, width, height);
    bool drew = false;
    if (rop == BLACKNESS) drew = FillBox(*target, box, blackPixel());
    else if (rop == WHITENESS) drew = FillBox(*target, box, whitePixel());
    else if (rop == DSTINVERT) {
        // On the palette device this is 0 ^ 255 = 255, which turns index 7 into 248.
        Pixel all = xorPixels(blackPixel(), whitePixel());
        drew = ChangeBox(*target, box, [&](Pixel p) { return xorPixels(p, all); });
    } else if (!brush.hollow) {
        // Reached for PATCOPY and PATINVERT alone. With a hollow brush the branch is skipped and
        // the call still succeeds.
        Pixel pattern = colourPixel(*d, brush.colour);
        if (rop == PATCOPY) drew = FillBox(*target, box, pattern);
        else drew = ChangeBox(*target, box, [&](Pixel p) { return xorPixels(p, pattern); });
    }
    if (drew) pixelsChanged(target);
    return TRUE;
}

int Gdi::fillRect(HDC dc, const RECT* rect, HBRUSH brush) {
    DeviceContext* d = findDC(dc);
    const Brush* b = findBrush(brush);
    if (d == nullptr || rect == nullptr || b == nullptr) return 0;
    if (d->desktop || b->hollow) return 1;
    auto target = targetOf(*d);
    if (!target) return 0;
    // The brush is the argument, not the DC's selected one, but its colour is still resolved
    // through the DC's palette.
    if (FillBox(*target, {rect->left, rect->top, rect->right, rect->bottom},
                colourPixel(*d, b->colour)))
        pixelsChanged(target);
    return 1;
}

COLORREF Gdi::pixel(HDC dc, int x, int y) {
    DeviceContext* d = findDC(dc);
    if (d == nullptr) return CLR_INVALID;
    if (d->desktop) {
        // The desktop has no surface of its own, so the screen is composed and read at screen
        // coordinates.
        const Surface& s = screen_->compose();
        if (x < 0 || y < 0 || x >= s.width() || y >= s.height()) return CLR_INVALID;
        return ColorRefOf(pixelColour(s.at(x, y)));
    }
    auto target = targetOf(*d);
    if (!target) return CLR_INVALID;
    // A one-pixel box lets SurfaceBox do both the shift to surface coordinates and the limit
    // check; an empty box means that there is no pixel to read.
    Rect b = SurfaceBox(*target, BoxOfExtent(x, y, 1, 1));
    if (b.empty()) return CLR_INVALID;
    return ColorRefOf(pixelColour(target->surface->at(b.left, b.top)));
}

int Gdi::setDIBitsToDevice(HDC dc, const DibPlacement& placement, const void* bits,
                           const BITMAPINFO* info, UINT colorUse) {
    DeviceContext* d = findDC(dc);
    auto format = ReadDibFormat(info, colorUse);
    if (d == nullptr || !format || bits == nullptr) return 0;
    // Stays empty for the desktop: DrawDib then gets a target without a surface, draws nothing and
    // still counts the scan lines.
    std::optional<DrawTarget> target;
    if (!d->desktop) {
        target = targetOf(*d);
        if (!target) return 0;
    }

    PixelLut lut{};
    if (format->bitCount <= 8) {
        if (colorUse == DIB_PAL_COLORS) {
            const LogicalPalette& palette = *findPalette(d->palette);
            lut = BuildLut(*format, [&](unsigned entry) {
                // An index beyond the DC's palette reads as its entry 0.
                std::size_t index = PaletteIndexAt(*format, entry);
                return entryPixel(d->palette, palette, index < palette.size() ? index : 0);
            });
        } else {
            lut = BuildLut(*format,
                           [&](unsigned entry) { return rgbPixel(TableColourAt(*format, entry)); });
        }
    }
    // A nearest-colour search per pixel is dear on the palette device: remember answers.
    std::unordered_map<Pixel, Pixel> seen;
    auto direct = [&](Rgb c) {
        if (mode_ != ColourMode::Palette256) return DirectPixel(mode_, c);
        // `fresh` is true only the first time a colour turns up, and only then is the search made.
        // The map lives for this one call, so a later palette change cannot meet old answers.
        auto [it, fresh] = seen.try_emplace(PackPixel(c), 0);
        if (fresh) it->second = rgbPixel(c);
        return it->second;
    };
    DibResult result =
        DrawDib(*format, bits, placement, lut, direct, target.value_or(DrawTarget{}));
    if (result.drew) pixelsChanged(target);
    return result.scanLines;
}

}  // namespace glimra
