// GDI: the display device, device contexts, drawing objects, palettes and the composed
// screen. The Windows functions of win31/gdi.h act on the platform's one instance.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "failures.h"
#include "gdi/colour.h"
#include "gdi/dib.h"
#include "gdi/draw_target.h"
#include "gdi/objects.h"
#include "gdi/screen.h"
#include "gdi/system_palette.h"
#include "kernel/rate_trace.h"
#include "win31/gdi.h"
#include "win31/resources.h"

namespace glimra {

namespace text {
class FontCache;
class Rasteriser;
}  // namespace text

class Gdi {
public:
    // The display device: its colour mode and size, the switches that make its services
    // fail, and the trace that counts palette changes.
    Gdi(ColourMode mode, int width, int height, FailureSwitches& failures, RateTrace& rates);
    ~Gdi();
    Gdi(const Gdi&) = delete;
    Gdi& operator=(const Gdi&) = delete;

    ColourMode mode() const { return mode_; }
    const SystemPalette& systemPalette() const { return system_; }
    Screen& screen() { return *screen_; }
    // The windows GDI draws into, handed over by the windowing layer (none: only the
    // desktop).
    void attachWindows(WindowSurfaces* windows);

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

    // Text (gdi_text.cpp).
    COLORREF setTextColour(HDC dc, COLORREF colour);
    COLORREF setBkColour(HDC dc, COLORREF colour);
    int setBkMode(HDC dc, int mode);
    COLORREF textColour(HDC dc) const;
    COLORREF bkColour(HDC dc) const;
    int bkMode(HDC dc) const;
    BOOL textOut(HDC dc, int x, int y, std::string_view text);
    int drawText(HDC dc, std::string_view text, RECT* rect, UINT format);
    DWORD textExtent(HDC dc, std::string_view text);
    // The lines DrawText with DT_WORDBREAK makes of `text` within `width`, in the DC's font.
    std::vector<std::string> wrapLines(HDC dc, std::string_view text, int width);
    BOOL textMetrics(HDC dc, TEXTMETRIC* metrics);
    // The font of dialogs and the default of every DC; a template's face and point size
    // (every face maps to the one face the platform has).
    HFONT dialogFont() const { return dialogFont_; }
    // The bold face of captions, a platform font that no module can select by itself.
    HFONT captionFont() const { return captionFont_; }
    HFONT fontForPoints(int points);

    // Lines and shapes (gdi_lines.cpp).
    HPEN createPen(int style, int width, COLORREF colour);
    DWORD moveTo(HDC dc, int x, int y);
    BOOL lineTo(HDC dc, int x, int y);
    BOOL rectangle(HDC dc, int left, int top, int right, int bottom);
    int frameRect(HDC dc, const RECT* rect, HBRUSH brush);
    BOOL invertRect(HDC dc, const RECT* rect);
    BOOL drawFocusRect(HDC dc, const RECT* rect);
    BOOL setPixel(HDC dc, int x, int y, COLORREF colour);

    // An icon image at (x, y), its masked pixels left as they were (gdi_lines.cpp).
    BOOL drawIconImage(HDC dc, int x, int y, const ICONIMAGE& image);

private:
    void initText();  // the font cache, the stock system font, the dialog and caption fonts
    text::Rasteriser& faceOf(const DeviceContext& dc);
    DeviceContext* findDC(HDC dc);
    const DeviceContext* findDC(HDC dc) const;
    ObjectEntry* findObject(HGDIOBJ object);
    const ObjectEntry* findObject(HGDIOBJ object) const;
    const Brush* findBrush(HBRUSH brush) const;  // null for another object or none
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

    void pixelsChanged(const std::optional<DrawTarget>& target);
    void coloursChanged();

    FailureSwitches& failures_;
    RateTrace& rates_;
    ColourMode mode_;
    SystemPalette system_;
    std::unique_ptr<Screen> screen_;
    std::unordered_map<HANDLE, ObjectEntry> objects_;
    std::unordered_map<HANDLE, DeviceContext> dcs_;
    std::unordered_map<int, HGDIOBJ> stock_;
    HANDLE nextHandle_;
    std::unique_ptr<text::FontCache> fonts_;
    HFONT dialogFont_ = 0;
    HFONT captionFont_ = 0;
    std::unordered_map<int, HFONT> pointFonts_;
};

}  // namespace glimra
