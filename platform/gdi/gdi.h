// GDI: the display device, device contexts, drawing objects, palettes and the composed
// screen. The Windows functions of win31/gdi.h act on the platform's one instance.
#pragma once

#include <memory>
#include <optional>
#include <unordered_map>

#include "gdi/colour.h"
#include "gdi/dib.h"
#include "gdi/objects.h"
#include "gdi/screen.h"
#include "gdi/system_palette.h"
#include "user/draw_target.h"
#include "win31/gdi.h"

namespace glimra {

class Platform;

class Gdi {
public:
    explicit Gdi(Platform& platform);
    ~Gdi();
    Gdi(const Gdi&) = delete;
    Gdi& operator=(const Gdi&) = delete;

    ColourMode mode() const { return mode_; }
    const SystemPalette& systemPalette() const { return system_; }
    Screen& screen() { return *screen_; }

    // USER: a top-level window appeared, moved, changed its place in the z-order or went.
    void invalidateScreen();

    // Device contexts. GetDC's failure switch is the API function's, not this one's.
    HDC getDC(HWND window, bool wholeWindow);
    int releaseDC(HWND window, HDC dc);
    int deviceCaps(HDC dc, int index) const;

    // Drawing objects.
    HGDIOBJ stockObject(int index) const;
    HGDIOBJ selectObject(HDC dc, HGDIOBJ object);
    BOOL deleteObject(HGDIOBJ object);
    HBRUSH createSolidBrush(COLORREF colour);
    BOOL unrealizeObject(HGDIOBJ object);

    // Palettes.
    HPALETTE createPalette(const LOGPALETTE* palette);
    HPALETTE selectPalette(HDC dc, HPALETTE palette, bool background);
    UINT realizePalette(HDC dc);
    void animatePalette(HPALETTE palette, UINT start, UINT count, const PALETTEENTRY* entries);
    UINT paletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries) const;
    UINT systemPaletteEntries(HDC dc, UINT start, UINT count, PALETTEENTRY* entries) const;

    // Drawing.
    BOOL patBlt(HDC dc, int x, int y, int width, int height, DWORD rop);
    int fillRect(HDC dc, const RECT* rect, HBRUSH brush);
    COLORREF pixel(HDC dc, int x, int y);
    int setDIBitsToDevice(HDC dc, const DibPlacement& placement, const void* bits,
                          const BITMAPINFO* info, UINT colorUse);

private:
    DeviceContext* findDC(HDC dc);
    const DeviceContext* findDC(HDC dc) const;
    ObjectEntry* findObject(HGDIOBJ object);
    const ObjectEntry* findObject(HGDIOBJ object) const;
    LogicalPalette* findPalette(HPALETTE palette);
    const LogicalPalette* findPalette(HPALETTE palette) const;
    HANDLE allocateHandle();
    HGDIOBJ addObject(GdiObject object, bool stock);
    bool selectedAnywhere(HGDIOBJ object) const;
    bool isDesktop(HWND window) const;

    // Where a DC draws: nullopt for the desktop and for a window that is gone.
    std::optional<DrawTarget> targetOf(const DeviceContext& dc) const;
    // The surface pixel of a colour, of an entry of the DC's palette, of a brush.
    Pixel colourPixel(const DeviceContext& dc, COLORREF colour) const;
    Pixel entryPixel(HPALETTE handle, const LogicalPalette& palette, std::size_t index) const;
    Pixel rgbPixel(Rgb colour) const;
    Pixel blackPixel() const { return 0; }
    Pixel whitePixel() const;
    // Exclusive or of two pixels as the device does it: of indices on the palette device and
    // of the VGA colours' numbers at 16 colours, of colour bits otherwise.
    Pixel xorPixels(Pixel a, Pixel b) const;
    Rgb pixelColour(Pixel pixel) const;

    void pixelsChanged();
    void coloursChanged();
    void tellBackend();

    Platform& platform_;
    ColourMode mode_;
    SystemPalette system_;
    std::unique_ptr<Screen> screen_;
    std::unordered_map<HANDLE, ObjectEntry> objects_;
    std::unordered_map<HANDLE, DeviceContext> dcs_;
    std::unordered_map<int, HGDIOBJ> stock_;
    HANDLE nextHandle_;
};

}  // namespace glimra
