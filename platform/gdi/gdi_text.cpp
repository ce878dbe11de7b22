// Text: the fonts of the one face, TextOut, DrawText and the text measurements.
#include <algorithm>

#include "gdi/gdi.h"
#include "gdi/raster.h"
#include "gdi/text/font_cache.h"
#include "gdi/text/layout.h"

namespace glimra {

namespace {

// How one run of text is painted, in surface coordinates.
struct RunPaint {
    // Borrowed: points at the caller's target, which must outlive the painting.
    const DrawTarget* target = nullptr;
    // May be narrower than the target's own clip, as drawText confines a run to its rectangle.
    Rect clip;
    Pixel ink = 0;
    bool opaque = false;
    Pixel background = 0;
};

// The right and bottom edges are exclusive. True means that the pixel lay inside the clip and was
// written, even if it had that value already.
bool Plot(const RunPaint& paint, int sx, int sy, Pixel pixel) {
    if (sx < paint.clip.left || sx >= paint.clip.right || sy < paint.clip.top ||
        sy >= paint.clip.bottom)
        return false;
    paint.target->surface->set(sx, sy, pixel);
    return true;
}

// PaintRun, drawText and textExtent all measure through this, so the opaque background, the
// alignment and the reported extent agree.
int RunWidth(text::Rasteriser& face, std::string_view run) {
    return text::TextWidth(
        run, [&face](unsigned char c) { return face.advance(c); },
        [&face](unsigned char c, int phase) { return face.reach(c, phase); });
}

// Paints `run` with its cell's top-left at logical (x, y); `underlined` holds indices into
// `run`. Answers whether a pixel changed.
bool PaintRun(const RunPaint& paint, text::Rasteriser& face, int x, int y, std::string_view run,
              const std::vector<std::size_t>& underlined) {
    const text::FaceMetrics& m = face.metrics();
    int sx = x + paint.target->originX;
    int sy = y + paint.target->originY;
    bool drew = false;
    // The background goes first so that the ink lands on top of it. The cell is cut to the clip
    // beforehand, which spares the loops the hidden pixels.
    if (paint.opaque) {
        const int width = RunWidth(face, run);
        Rect cell = Intersect({sx, sy, sx + width, sy + m.height}, paint.clip);
        for (int py = cell.top; py < cell.bottom; ++py)
            for (int px = cell.left; px < cell.right; ++px)
                drew = Plot(paint, px, py, paint.background) || drew;
    }
    int pen = 0;  // sixty-fourths of a pixel from sx
    // Moves only forward through `underlined`, so the indices must ascend; one out of order would
    // be passed over.
    std::size_t next = 0;
    for (std::size_t i = 0; i < run.size(); ++i) {
        // Splits the pen into a whole pixel and a phase within it, and the glyph is fetched for
        // that phase, so the same character may have different pixels at different places in a
        // run.
        const text::PenPlace place = text::PlaceOf(pen);
        const text::Glyph& g = face.glyph(static_cast<unsigned char>(run[i]), place.phase);
        const int penX = sx + place.pixel;

        for (int gy = 0; gy < g.height; ++gy)
            for (int gx = 0; gx < g.width; ++gx)
                if (g.ink(gx, gy))
                    drew = Plot(paint, penX + g.left + gx, sy + g.top + gy, paint.ink) || drew;
        while (next < underlined.size() && underlined[next] < i) ++next;
        // The underline covers the character's whole share of the line.
        if (next < underlined.size() && underlined[next] == i)
            for (int ux = 0; ux < g.advance; ++ux)
                drew =
                    Plot(paint, sx + text::WholePixels(pen) + ux, sy + m.ascent + 1, paint.ink) ||
                    drew;
        // Summed in sixty-fourths so that rounding does not pile up: two characters of 6.5 pixels,
        // 416 each, put the third at 832 / 64 = 13, where rounding each one would give 12 or 14.
        pen += g.subAdvance;
    }
    return drew;
}

}  // namespace

void Gdi::initText() {
    fonts_ = std::make_unique<text::FontCache>();
    // The font every DC starts with is the 8-point dialog font itself, so that text drawn
    // without a font of its own matches the dialogs around it.
    HFONT system = addObject(Font{"MS Sans Serif", text::DialogPixelSize, true}, true);
    stock_[SYSTEM_FONT] = system;
    // Entered under 8 points so that fontForPoints(8) returns this very font and not a twin.
    pointFonts_[8] = system;
    dialogFont_ = system;
    // Entered in neither stock_ nor pointFonts_, so stockObject and fontForPoints do not give it
    // out.
    captionFont_ = addObject(Font{"System", text::CaptionPixelSize, true}, true);
}

HFONT Gdi::fontForPoints(int points) {
    // Bounds the cache to 72 sizes: 0 is served as 1 and 100 as 72.
    points = std::clamp(points, 1, 72);
    auto it = pointFonts_.find(points);
    if (it != pointFonts_.end()) return it->second;
    // Shared by every dialog that asks for the size, so kept like a stock object.
    HFONT font =
        addObject(Font{"MS Sans Serif", text::DialogPixelSizeOfPoints(points), true}, true);
    // A failure is not remembered, so a later call tries again.
    if (font != 0) pointFonts_[points] = font;
    return font;
}

// Falls back to the dialog face if the DC's handle names no font, so callers always get a face to
// measure with.
text::Rasteriser& Gdi::faceOf(const DeviceContext& dc) {
    const ObjectEntry* e = findObject(dc.font);
    const Font* font = e == nullptr ? nullptr : std::get_if<Font>(&e->object);
    if (font == nullptr) return fonts_->face(text::DialogPixelSize, true);
    return fonts_->face(font->height, font->bold);
}

// Stores the colour as given; it becomes a pixel only when text is drawn. Returns the previous
// colour, or CLR_INVALID for an unknown DC.
COLORREF Gdi::setTextColour(HDC dc, COLORREF colour) {
    DeviceContext* d = findDC(dc);
    if (d == nullptr) return CLR_INVALID;
    return std::exchange(d->textColour, colour);
}

COLORREF Gdi::setBkColour(HDC dc, COLORREF colour) {
    DeviceContext* d = findDC(dc);
    if (d == nullptr) return CLR_INVALID;
    return std::exchange(d->bkColour, colour);
}

int Gdi::setBkMode(HDC dc, int mode) {
    DeviceContext* d = findDC(dc);
    // An unknown mode leaves the DC as it was, and 0 reports the failure.
    if (d == nullptr || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
    return std::exchange(d->bkMode, mode);
}

COLORREF Gdi::textColour(HDC dc) const {
    const DeviceContext* d = findDC(dc);
    return d == nullptr ? CLR_INVALID : d->textColour;
}

COLORREF Gdi::bkColour(HDC dc) const {
    const DeviceContext* d = findDC(dc);
    return d == nullptr ? CLR_INVALID : d->bkColour;
}

int Gdi::bkMode(HDC dc) const {
    const DeviceContext* d = findDC(dc);
    return d == nullptr ? 0 : d->bkMode;
}

BOOL Gdi::textOut(HDC dc, int x, int y, std::string_view text) {
    DeviceContext* d = findDC(dc);
    if (d == nullptr) return FALSE;
    // Text on the desktop succeeds without drawing, while a window that is gone is a failure
    // below.
    if (d->desktop) return TRUE;
    auto target = targetOf(*d);
    if (!target) return FALSE;
    RunPaint paint{&*target, DrawableBox(*target), colourPixel(*d, d->textColour),
                   d->bkMode == OPAQUE, colourPixel(*d, d->bkColour)};
    // Text that falls wholly outside the clip changes nothing and so does not disturb the screen.
    if (PaintRun(paint, faceOf(*d), x, y, text, {})) pixelsChanged(target);
    return TRUE;
}

// Strips prefixes, breaks the text into lines, then either measures them or paints them one by
// one. Returns the height of all lines in pixels, and 0 for an unknown DC, a null rectangle or a
// window that is gone.
int Gdi::drawText(HDC dc, std::string_view text, RECT* rect, UINT format) {
    DeviceContext* d = findDC(dc);
    if (d == nullptr || rect == nullptr) return 0;
    text::Rasteriser& face = faceOf(*d);
    const int lineHeight = face.metrics().height;
    auto advance = [&face](unsigned char c) { return face.advance(c); };
    // Stripping comes before breaking and measuring, so prefix characters take no width and the
    // underline indices refer to the text as shown.
    text::ShownText shown = (format & DT_NOPREFIX) != 0 ? text::ShownText{std::string(text), {}}
                                                        : text::StripPrefixes(text);
    const bool single = (format & DT_SINGLELINE) != 0;
    auto lines = text::BreakLines(shown.text, single, (format & DT_WORDBREAK) != 0,
                                  rect->right - rect->left, advance);
    const int total = lineHeight * static_cast<int>(lines.size());
    // The lines are spans into shown.text, so `shown` must stay alive and unchanged until the last
    // one is painted.
    std::string_view all = shown.text;
    auto lineText = [&all](const text::LineSpan& l) {
        return all.substr(l.begin, l.end - l.begin);
    };

    // Needs no target, so it also works for the desktop and for a window that is gone. Only right
    // and bottom are written: with left 10, a widest line of 57 and three lines of 13, right
    // becomes 67 and bottom top + 39.
    if ((format & DT_CALCRECT) != 0) {
        int widest = 0;
        for (const auto& l : lines) widest = std::max(widest, RunWidth(face, lineText(l)));
        rect->right = static_cast<INT16>(rect->left + widest);
        rect->bottom = static_cast<INT16>(rect->top + total);
        return total;
    }

    int y = rect->top;
    if (single && (format & DT_VCENTER) != 0)
        y = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
    else if (single && (format & DT_BOTTOM) != 0) y = rect->bottom - lineHeight;
    if (d->desktop) return total;
    auto target = targetOf(*d);
    if (!target) return 0;
    Rect clip = DrawableBox(*target);
    // DT_NOCLIP lets the text run past the rectangle, though not out of the target's drawable box.
    if ((format & DT_NOCLIP) == 0)
        clip = SurfaceBox(*target, {rect->left, rect->top, rect->right, rect->bottom});
    RunPaint paint{&*target, clip, colourPixel(*d, d->textColour), d->bkMode == OPAQUE,
                   colourPixel(*d, d->bkColour)};
    bool drew = false;
    for (const auto& l : lines) {
        std::string_view run = lineText(l);
        int width = RunWidth(face, run);
        int x = rect->left;
        // Centring wins if both flags are set. A run of 40 in a width of 100 starts 30 from the
        // left.
        if ((format & DT_CENTER) != 0) x = rect->left + (rect->right - rect->left - width) / 2;
        else if ((format & DT_RIGHT) != 0) x = rect->right - width;
        // PaintRun counts from the start of its run: in a line that begins at 10, an underline at
        // 14 becomes 4.
        std::vector<std::size_t> marks;
        for (std::size_t u : shown.underlined)
            if (u >= l.begin && u < l.end) marks.push_back(u - l.begin);
        // PaintRun stands first because || would skip the call, and so the line, once `drew` is
        // true.
        drew = PaintRun(paint, face, x, y, run, marks) || drew;
        y += lineHeight;
    }
    // Told once for all the lines together.
    if (drew) pixelsChanged(target);
    return total;
}

DWORD Gdi::textExtent(HDC dc, std::string_view text) {
    DeviceContext* d = findDC(dc);
    if (d == nullptr) return 0;
    text::Rasteriser& face = faceOf(*d);
    int width = RunWidth(face, text);
    // Width in the low word, height in the high word: 57 by 13 gives 0x000D0039. Each is cut to 16
    // bits.
    return static_cast<DWORD>(
        MAKELONG(static_cast<WORD>(width), static_cast<WORD>(face.metrics().height)));
}

// Takes the text as it stands, so prefix characters count towards the width, unlike in drawText
// without DT_NOPREFIX. The lines are copies and outlive `text`; an unknown DC gives none.
std::vector<std::string> Gdi::wrapLines(HDC dc, std::string_view text, int width) {
    std::vector<std::string> lines;
    DeviceContext* d = findDC(dc);
    if (d == nullptr) return lines;
    text::Rasteriser& face = faceOf(*d);
    auto advance = [&face](unsigned char c) { return face.advance(c); };
    for (const text::LineSpan& l : text::BreakLines(text, false, true, width, advance))
        lines.emplace_back(text.substr(l.begin, l.end - l.begin));
    return lines;
}

BOOL Gdi::textMetrics(HDC dc, TEXTMETRIC* metrics) {
    DeviceContext* d = findDC(dc);
    if (d == nullptr || metrics == nullptr) return FALSE;
    const text::FaceMetrics& m = faceOf(*d).metrics();
    metrics->tmHeight = static_cast<INT16>(m.height);
    metrics->tmAscent = static_cast<INT16>(m.ascent);
    metrics->tmDescent = static_cast<INT16>(m.descent);
    metrics->tmInternalLeading = static_cast<INT16>(m.internalLeading);
    metrics->tmExternalLeading = 0;
    metrics->tmAveCharWidth = static_cast<INT16>(m.averageWidth);
    metrics->tmMaxCharWidth = static_cast<INT16>(m.maxWidth);
    return TRUE;
}

}  // namespace glimra
