// The Windows GDI functions, acting on the platform's one instance.
#include "gdi/gdi.h"
#include "platform.h"

using glimra::Platform;

namespace {
// Looked up on each call and never kept, so the functions act on whichever platform is current at
// that moment.
glimra::Gdi& gdi() { return Platform::current().gdi(); }
}  // namespace

// The failure switch is the module's: USER's own DCs (erasing, painting) do not use it up.
HDC GetDC(HWND window) {
    // Asked before the window is looked at, so a call that would fail anyway for its window still
    // consults the switch.
    if (Platform::current().failures().shouldFail(glimra::Service::GetDC)) return 0;
    return gdi().getDC(window, false);
}
// Draws on the whole window and not just its client area. It consults the same switch as GetDC, so
// calls of either function count towards one and the same service.
HDC GetWindowDC(HWND window) {
    if (Platform::current().failures().shouldFail(glimra::Service::GetDC)) return 0;
    return gdi().getDC(window, true);
}
// The window must be the one the DC was obtained for, otherwise the DC stays alive and 0 is
// returned.
int ReleaseDC(HWND window, HDC dc) { return gdi().releaseDC(window, dc); }
int GetDeviceCaps(HDC dc, int index) { return gdi().deviceCaps(dc, index); }

HGDIOBJ GetStockObject(int object) { return gdi().stockObject(object); }
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) { return gdi().selectObject(dc, object); }
// Fails while any DC still has the object selected, so a module must first select another in its
// place.
BOOL DeleteObject(HGDIOBJ object) { return gdi().deleteObject(object); }
HBRUSH CreateSolidBrush(COLORREF color) { return gdi().createSolidBrush(color); }
BOOL UnrealizeObject(HGDIOBJ object) { return gdi().unrealizeObject(object); }

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) {
    return gdi().patBlt(dc, x, y, width, height, rop);
}
int FillRect(HDC dc, const RECT* rect, HBRUSH brush) { return gdi().fillRect(dc, rect, brush); }
COLORREF GetPixel(HDC dc, int x, int y) { return gdi().pixel(dc, x, y); }

HPALETTE CreatePalette(const LOGPALETTE* palette) { return gdi().createPalette(palette); }
HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL forceBackground) {
    // Any non-zero value counts as true, so 2 forces the background just as TRUE does.
    return gdi().selectPalette(dc, palette, forceBackground != FALSE);
}
UINT RealizePalette(HDC dc) { return gdi().realizePalette(dc); }
// Has no result, so an unknown palette or null entries pass without a sign to the caller.
void AnimatePalette(HPALETTE palette, UINT start, UINT count, const PALETTEENTRY* entries) {
    gdi().animatePalette(palette, start, count, entries);
}
UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries) {
    return gdi().paletteEntries(palette, start, count, entries);
}
UINT GetSystemPaletteEntries(HDC dc, UINT start, UINT count, PALETTEENTRY* entries) {
    return gdi().systemPaletteEntries(dc, start, count, entries);
}

int SetDIBitsToDevice(HDC dc, int destX, int destY, int width, int height, int srcX, int srcY,
                      UINT startScan, UINT scanLines, const void* bits, const BITMAPINFO* info,
                      UINT colorUse) {
    // Filled by position: the order must match the fields of DibPlacement, and two swapped
    // arguments of the same type would still compile.
    glimra::DibPlacement placement{destX, destY, width, height, srcX, srcY, startScan, scanLines};
    return gdi().setDIBitsToDevice(dc, placement, bits, info, colorUse);
}
