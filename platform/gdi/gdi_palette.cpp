/*
 * Creates logical palettes, selects them into DCs and carries their colours to the system palette.
 * Selecting only records the handle and the background flag; realizePalette later uses both to map
 * the colours. Realizing and animating compare the system palette's version before and after, and
 * announce a change of colours only if it moved. Outside the 256-colour palette mode the system
 * palette is left alone and logical palettes serve as plain colour tables.
 */
#include <algorithm>

#include "gdi/gdi.h"

namespace glimra {

HPALETTE Gdi::createPalette(const LOGPALETTE* palette) {
    // Comes before the argument checks, so an invalid call consults the switch too.
    if (failures_.shouldFail(Service::CreatePalette)) return 0;
    if (palette == nullptr || palette->palVersion != 0x300 || palette->palNumEntries == 0) return 0;
    const PALETTEENTRY* first = palette->palPalEntry;
    // The entries are copied, so the caller may free its LOGPALETTE afterwards.
    std::vector<PALETTEENTRY> entries(first, first + palette->palNumEntries);
    return addObject(LogicalPalette(std::move(entries)), false);
}

HPALETTE Gdi::selectPalette(HDC dc, HPALETTE palette, bool background) {
    DeviceContext* d = findDC(dc);
    if (d == nullptr || findPalette(palette) == nullptr) return 0;
    HPALETTE previous = d->palette;
    d->palette = palette;
    d->paletteBackground = background;
    return previous;
}

UINT Gdi::realizePalette(HDC dc) {
    DeviceContext* d = findDC(dc);
    if (d == nullptr) return 0;
    // Without a palette device a logical palette is only a table of colours.
    if (mode_ != ColourMode::Palette256) return 0;
    LogicalPalette* palette = findPalette(d->palette);
    if (palette == nullptr) return 0;
    std::uint64_t before = system_.version();
    // The last argument is true for a foreground palette, hence the negated flag.
    UINT mapped = system_.realize(d->palette, *palette, !d->paletteBackground);
    if (system_.version() != before) coloursChanged();
    return mapped;
}

void Gdi::animatePalette(HPALETTE handle, UINT start, UINT count, const PALETTEENTRY* entries) {
    LogicalPalette* palette = findPalette(handle);
    if (palette == nullptr || entries == nullptr) return;
    // Cut off at the palette's size: with 256 entries, start 250 and count 10, end is 256 and
    // entries 250 to 255 are visited. A start beyond the size visits none.
    std::size_t end =
        std::min<std::size_t>(static_cast<std::size_t>(start) + count, palette->size());
    std::uint64_t before = system_.version();
    for (std::size_t i = start; i < end; ++i) {
        PALETTEENTRY& e = palette->entry(i);
        // Only reserved entries may change. A skipped one still uses up its place in the source,
        // because that is indexed by i - start; the flags are kept as they were.
        if (!(e.peFlags & PC_RESERVED)) continue;
        const PALETTEENTRY& next = entries[i - start];
        e.peRed = next.peRed;
        e.peGreen = next.peGreen;
        e.peBlue = next.peBlue;
    }
    // The logical colours change in every mode, the device's only here. In other modes the version
    // therefore stays put, and nothing is counted or announced.
    if (mode_ == ColourMode::Palette256) system_.animate(handle, *palette, start, end);
    if (system_.version() == before) return;
    rates_.paletteChange();
    coloursChanged();
}

UINT Gdi::paletteEntries(HPALETTE handle, UINT start, UINT count, PALETTEENTRY* entries) const {
    const LogicalPalette* palette = findPalette(handle);
    if (palette == nullptr) return 0;
    // A null buffer asks for the size, whatever start and count are.
    if (entries == nullptr) return static_cast<UINT>(palette->size());
    // Without this the unsigned subtraction below would wrap round.
    if (start >= palette->size()) return 0;
    std::size_t n = std::min<std::size_t>(count, palette->size() - start);
    for (std::size_t i = 0; i < n; ++i) entries[i] = palette->entry(start + i);
    return static_cast<UINT>(n);
}

UINT Gdi::systemPaletteEntries(HDC dc, UINT start, UINT count, PALETTEENTRY* entries) const {
    if (findDC(dc) == nullptr || mode_ != ColourMode::Palette256) return 0;
    if (entries == nullptr) return SystemPalette::Size;
    if (start >= SystemPalette::Size) return 0;
    UINT n = std::min<UINT>(count, static_cast<UINT>(SystemPalette::Size - start));
    for (UINT i = 0; i < n; ++i) {
        Rgb c = system_.colour(start + i);
        entries[i] = {c.r, c.g, c.b, 0};
    }
    return n;
}

}  // namespace glimra
