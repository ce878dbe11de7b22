// The drawing objects behind GDI handles.
#pragma once

#include <string>
#include <variant>

#include "gdi/logical_palette.h"
#include "win31/gdi.h"

namespace glimra {

struct Brush {
    COLORREF colour = 0;
    bool hollow = false;  // NULL_BRUSH: paints nothing
};

struct Pen {
    COLORREF colour = 0;
    bool hollow = false;  // NULL_PEN
    bool dotted = false;  // PS_DOT and the other styled pens: every other pixel
};

struct Font {
    std::string face;
    int height = 0;  // pixels to the em
    bool bold = false;
};

using GdiObject = std::variant<Brush, Pen, Font, LogicalPalette>;

struct ObjectEntry {
    GdiObject object;
    bool stock = false;  // never deleted
};

// What a device context holds: where it draws and what is selected into it.
struct DeviceContext {
    HWND window = 0;
    bool desktop = false;      // draws nothing visible, but answers the device's questions
    bool wholeWindow = false;  // the window's whole area, not only its client area
    HBRUSH brush = 0;
    HPEN pen = 0;
    HFONT font = 0;
    HPALETTE palette = 0;
    bool paletteBackground = false;  // SelectPalette's forceBackground
    COLORREF textColour = 0x000000;
    COLORREF bkColour = 0xFFFFFF;
    int bkMode = OPAQUE;
    int penX = 0;  // the current position of MoveTo and LineTo
    int penY = 0;
};

}  // namespace glimra
