// The Windows GDI functions, acting on the platform's one instance.
#include "gdi/gdi.h"
#include "platform.h"

using glimra::Platform;

namespace {
// Looks the platform up on every call, so the functions below keep no state and follow whichever
// instance is current.
glimra::Gdi& CurrentGdi() { return Platform::current().gdi(); }
}  // namespace

// The failure switch is the module's: USER's own DCs (erasing, painting) do not use it up.
HDC GetDC(HWND window) {
    // Asking shouldFail uses up a pending skip or failure, so it is asked exactly once a call. It
    // comes before getDC, so a failed call returns 0 with no DC left to release.
    if (Platform::current().failures().shouldFail(glimra::Service::GetDC)) return 0;
    return CurrentGdi().getDC(window, false);
}
HDC GetWindowDC(HWND window) {
    // Shares GetDC's switch, so calls of both count together: with failNext(Service::GetDC, 1, 1),
    // a GetDC succeeds and the GetWindowDC after it fails.
    if (Platform::current().failures().shouldFail(glimra::Service::GetDC)) return 0;
    return CurrentGdi().getDC(window, true);
}
int ReleaseDC(HWND window, HDC dc) { return CurrentGdi().releaseDC(window, dc); }
int GetDeviceCaps(HDC dc, int index) { return CurrentGdi().deviceCaps(dc, index); }

HGDIOBJ GetStockObject(int object) { return CurrentGdi().stockObject(object); }
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) { return CurrentGdi().selectObject(dc, object); }
BOOL DeleteObject(HGDIOBJ object) { return CurrentGdi().deleteObject(object); }
HBRUSH CreateSolidBrush(COLORREF color) { return CurrentGdi().createSolidBrush(color); }
BOOL UnrealizeObject(HGDIOBJ object) { return CurrentGdi().unrealizeObject(object); }

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) {
    return CurrentGdi().patBlt(dc, x, y, width, height, rop);
}
int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
    return CurrentGdi().fillRect(dc, rect, brush);
}
COLORREF GetPixel(HDC dc, int x, int y) { return CurrentGdi().pixel(dc, x, y); }

HPALETTE CreatePalette(const LOGPALETTE* palette) { return CurrentGdi().createPalette(palette); }
HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL forceBackground) {
    // BOOL is an integer type, and comparing with FALSE takes any nonzero value as true.
    return CurrentGdi().selectPalette(dc, palette, forceBackground != FALSE);
}
UINT RealizePalette(HDC dc) { return CurrentGdi().realizePalette(dc); }
void AnimatePalette(HPALETTE palette, UINT start, UINT count, const PALETTEENTRY* entries) {
    CurrentGdi().animatePalette(palette, start, count, entries);
}
UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries) {
    return CurrentGdi().paletteEntries(palette, start, count, entries);
}
UINT GetSystemPaletteEntries(HDC dc, UINT start, UINT count, PALETTEENTRY* entries) {
    return CurrentGdi().systemPaletteEntries(dc, start, count, entries);
}

int SetDIBitsToDevice(HDC dc, int destX, int destY, int width, int height, int srcX, int srcY,
                      UINT startScan, UINT scanLines, const void* bits, const BITMAPINFO* info,
                      UINT colorUse) {
    // The values are matched to the members of DibPlacement by position, so their order here must
    // follow its declaration. `startScan` and `scanLines` tell which rows `bits` holds: 100 and 50
    // mean rows 100 to 149, counted from the bottom of the bitmap.
    glimra::DibPlacement placement{destX, destY, width, height, srcX, srcY, startScan, scanLines};
    return CurrentGdi().setDIBitsToDevice(dc, placement, bits, info, colorUse);
}
