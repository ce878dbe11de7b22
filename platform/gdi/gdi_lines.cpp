// Pens, lines and the outlined shapes.
#include <cstdlib>

#include "gdi/gdi.h"
#include "gdi/raster.h"

namespace glimra {

namespace {

// The pixels of a line from (x0, y0) towards (x1, y1), the end point left out, in the order
// they are drawn, so that a dotted pen's pattern runs along the line.
template <typename Visit>
void WalkLine(int x0, int y0, int x1, int y1, Visit visit) {
    // Bresenham's method for all directions, with dy kept negative. From (0, 0) to (3, 1) err
    // starts at 3 - 1 = 2 and the pixels visited are (0, 0), (1, 0) and (2, 1).
    int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    // A line whose ends coincide visits nothing.
    while (x0 != x1 || y0 != y1) {
        visit(x0, y0);
        // Taken before either step: both tests must see the same value, so that x and y can
        // advance together on a diagonal.
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

bool Inside(const Rect& b, int x, int y) {
    return x >= b.left && x < b.right && y >= b.top && y < b.bottom;
}

}  // namespace

HPEN Gdi::createPen(int style, int width, COLORREF colour) {
    (void)width;  // every pen is drawn one pixel wide
    constexpr int PsDash = 1, PsDashDot = 3, PsDashDotDot = 4, PsInsideFrame = 6;
    Pen pen{colour};
    // The dashed styles all become the one dotted pattern. An unknown style makes no pen and gives
    // 0.
    switch (style) {
    case PS_SOLID:
    case PsInsideFrame: break;
    case PS_DOT:
    case PsDash:
    case PsDashDot:
    case PsDashDotDot: pen.dotted = true; break;
    case PS_NULL: pen.hollow = true; break;
    default: return 0;
    }
    return addObject(pen, false);
}

DWORD Gdi::moveTo(HDC dc, int x, int y) {
    DeviceContext* d = findDC(dc);
    if (d == nullptr) return 0;
    // Packs x into the low word and y into the high word, each cut to 16 bits: (10, 20) gives
    // 0x0014000A.
    DWORD previous =
        static_cast<DWORD>(MAKELONG(static_cast<WORD>(d->penX), static_cast<WORD>(d->penY)));
    d->penX = x;
    d->penY = y;
    return previous;
}

BOOL Gdi::lineTo(HDC dc, int x, int y) {
    DeviceContext* d = findDC(dc);
    if (d == nullptr) return FALSE;
    // The position moves before the pen and the target are looked at, so a hollow pen, the desktop
    // or a vanished window still leaves it at the new point.
    int fromX = std::exchange(d->penX, x);
    int fromY = std::exchange(d->penY, y);
    const Pen& pen = std::get<Pen>(findObject(d->pen)->object);
    if (d->desktop || pen.hollow) return TRUE;
    auto target = targetOf(*d);
    if (!target) return FALSE;
    Rect clip = DrawableBox(*target);
    Pixel ink = colourPixel(*d, pen.colour);
    Pixel gap = colourPixel(*d, d->bkColour);
    // In OPAQUE mode the gaps of a dotted pen are painted in the background colour; otherwise the
    // pixels there keep what they had.
    bool fillGaps = d->bkMode == OPAQUE;
    bool drew = false;
    int step = 0;
    WalkLine(fromX, fromY, x, y, [&](int px, int py) {
        // The step is counted before the clip test, so the dots stay in place when part of the
        // line is hidden. A solid pen never reaches the counter.
        bool on = !pen.dotted || step++ % 2 == 0;
        // The line is walked in logical coordinates, while the clip and the surface need the
        // target's origin added.
        int sx = px + target->originX, sy = py + target->originY;
        if ((on || fillGaps) && Inside(clip, sx, sy)) {
            target->surface->set(sx, sy, on ? ink : gap);
            drew = true;
        }
    });
    if (drew) pixelsChanged(target);
    return TRUE;
}

BOOL Gdi::rectangle(HDC dc, int left, int top, int right, int bottom) {
    DeviceContext* d = findDC(dc);
    if (d == nullptr) return FALSE;
    // Corners given in reverse order are put right here, since the sizes below assume left <=
    // right and top <= bottom.
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
    const Pen& pen = std::get<Pen>(findObject(d->pen)->object);
    const Brush& brush = std::get<Brush>(findObject(d->brush)->object);
    if (d->desktop) return TRUE;
    auto target = targetOf(*d);
    if (!target) return FALSE;
    bool drew = false;
    if (!brush.hollow) {
        // Without a pen the shape is one pixel smaller at the right and bottom.
        Rect inner = pen.hollow ? Rect{left, top, right - 1, bottom - 1}
                                : Rect{left + 1, top + 1, right - 1, bottom - 1};
        // A 10 by 5 shape at (0, 0) fills columns 1 to 8 and rows 1 to 3 inside a pen's outline,
        // and columns 0 to 8 and rows 0 to 3 without a pen.
        drew = FillBox(*target, inner, colourPixel(*d, brush.colour));
    }
    // Reports the fill alone; the lineTo calls below report their own pixels.
    if (drew) pixelsChanged(target);
    if (!pen.hollow && right - left >= 1 && bottom - top >= 1) {
        // The outline borrows the DC's pen position for lineTo. It is put back at the end, because
        // drawing a rectangle must not move it.
        int keepX = d->penX, keepY = d->penY;
        d->penX = left;
        d->penY = top;
        // Each line leaves out its end point and the next one starts there, so the corners are
        // drawn once: 9 + 4 + 9 + 4 = 26 pixels for a 10 by 5 shape.
        lineTo(dc, right - 1, top);
        lineTo(dc, right - 1, bottom - 1);
        lineTo(dc, left, bottom - 1);
        lineTo(dc, left, top);
        if (right - left == 1 || bottom - top == 1) {
            // A one-pixel-thin outline: its last pixel is the end point left out.
            Rect last{right - 1, bottom - 1, right, bottom};
            // For a 1 by 1 shape all four lines are empty, and this fill is what draws its pixel.
            if (FillBox(*target, last, colourPixel(*d, pen.colour))) pixelsChanged(target);
        }
        d->penX = keepX;
        d->penY = keepY;
    }
    return TRUE;
}

int Gdi::frameRect(HDC dc, const RECT* rect, HBRUSH brush) {
    DeviceContext* d = findDC(dc);
    const Brush* b = findBrush(brush);
    if (d == nullptr || rect == nullptr || b == nullptr) return 0;
    // An empty or reversed rectangle counts as success with nothing drawn.
    if (d->desktop || b->hollow || rect->right <= rect->left || rect->bottom <= rect->top) return 1;
    auto target = targetOf(*d);
    if (!target) return 0;
    Pixel p = colourPixel(*d, b->colour);
    int l = rect->left, t = rect->top, r = rect->right, btm = rect->bottom;
    bool drew = FillBox(*target, {l, t, r, t + 1}, p);
    // FillBox stands to the left of || so that it runs even if an earlier edge has already set
    // drew.
    drew = FillBox(*target, {l, btm - 1, r, btm}, p) || drew;
    drew = FillBox(*target, {l, t, l + 1, btm}, p) || drew;
    drew = FillBox(*target, {r - 1, t, r, btm}, p) || drew;
    if (drew) pixelsChanged(target);
    return 1;
}

BOOL Gdi::invertRect(HDC dc, const RECT* rect) {
    DeviceContext* d = findDC(dc);
    if (d == nullptr || rect == nullptr) return FALSE;
    if (d->desktop) return TRUE;
    auto target = targetOf(*d);
    if (!target) return FALSE;
    // The same mask serves the whole rectangle. Inversion undoes itself, so a second call with the
    // same rectangle and clip brings the old pixels back.
    Pixel all = xorPixels(blackPixel(), whitePixel());
    if (ChangeBox(*target, {rect->left, rect->top, rect->right, rect->bottom},
                  [&](Pixel p) { return xorPixels(p, all); }))
        pixelsChanged(target);
    return TRUE;
}

BOOL Gdi::drawFocusRect(HDC dc, const RECT* rect) {
    DeviceContext* d = findDC(dc);
    if (d == nullptr || rect == nullptr) return FALSE;
    if (d->desktop || rect->right <= rect->left || rect->bottom <= rect->top) return TRUE;
    auto target = targetOf(*d);
    if (!target) return FALSE;
    Rect clip = DrawableBox(*target);
    Pixel all = xorPixels(blackPixel(), whitePixel());
    bool drew = false;
    // Every other pixel of the border, by the parity of its logical position, each once.
    auto flip = [&](int x, int y) {
        if (((x + y) & 1) != 0) return;
        int sx = x + target->originX, sy = y + target->originY;
        if (!Inside(clip, sx, sy)) return;
        target->surface->set(sx, sy, xorPixels(target->surface->at(sx, sy), all));
        drew = true;
    };
    // Here r and b are the last column and row inside the rectangle, unlike the RECT's own right
    // and bottom.
    int l = rect->left, t = rect->top, r = rect->right - 1, b = rect->bottom - 1;
    for (int x = l; x <= r; ++x) {
        flip(x, t);
        // In a rectangle one pixel high both edges are the same row, and flipping it twice would
        // cancel out. The test of r and l below does the same for a width of one.
        if (b != t) flip(x, b);
    }
    // The corners belong to the rows already done, so the columns run strictly between them.
    for (int y = t + 1; y < b; ++y) {
        flip(l, y);
        if (r != l) flip(r, y);
    }
    if (drew) pixelsChanged(target);
    return TRUE;
}

BOOL Gdi::setPixel(HDC dc, int x, int y, COLORREF colour) {
    DeviceContext* d = findDC(dc);
    if (d == nullptr) return FALSE;
    if (d->desktop) return TRUE;
    auto target = targetOf(*d);
    if (!target) return FALSE;
    // A pixel outside the clip gives FALSE, unlike the shapes above, which succeed when wholly
    // clipped.
    if (!FillBox(*target, {x, y, x + 1, y + 1}, colourPixel(*d, colour))) return FALSE;
    pixelsChanged(target);
    return TRUE;
}

BOOL Gdi::drawIconImage(HDC dc, int x, int y, const ICONIMAGE& image) {
    DeviceContext* d = findDC(dc);
    if (d == nullptr || image.pixels == nullptr || image.palette == nullptr) return FALSE;
    if (d->desktop) return TRUE;
    auto target = targetOf(*d);
    if (!target) return FALSE;
    Rect clip = DrawableBox(*target);
    Pixel lut[16];
    // A count other than 2 is read as 16, so the image's palette must then have 16 entries.
    int colours = image.colors == 2 ? 2 : 16;
    for (int i = 0; i < colours; ++i) {
        // Icon colours hold red in bits 16 to 23 and blue in the lowest byte, the reverse of a
        // COLORREF, so they are taken apart by hand.
        DWORD c = image.palette[i];
        lut[i] = rgbPixel({static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 8),
                           static_cast<std::uint8_t>(c)});
    }
    bool drew = false;
    for (int iy = 0; iy < image.height; ++iy)
        for (int ix = 0; ix < image.width; ++ix) {
            // One element per pixel, row after row: column 3 of row 2 in an image 32 wide is
            // element 67. The mask uses the same index.
            std::size_t at = static_cast<std::size_t>(iy) * image.width + ix;
            // A nonzero mask element keeps the pixel beneath; without a mask the whole image is
            // drawn.
            if (image.mask != nullptr && image.mask[at] != 0) continue;
            int sx = x + ix + target->originX, sy = y + iy + target->originY;
            if (!Inside(clip, sx, sy)) continue;
            // The remainder keeps the index inside the filled part of lut: with 16 colours a value
            // of 17 reads entry 1.
            target->surface->set(sx, sy, lut[image.pixels[at] % colours]);
            drew = true;
        }
    // The screen is told once for the whole image, not for each pixel.
    if (drew) pixelsChanged(target);
    return TRUE;
}

}  // namespace glimra
