/*
 * Answers capability queries from the colour mode and the screen size alone, in one switch that
 * keeps no state.
 */
#include "gdi/device_caps.h"

namespace glimra {

int DeviceCapability(ColourMode mode, int width, int height, int index) {
    bool palette = mode == ColourMode::Palette256;
    switch (index) {
    case DRIVERVERSION: return 0x030A;
    case TECHNOLOGY: return DT_RASDISPLAY;
    // Multiplying before dividing keeps the fraction of 25.4 / 96 in whole numbers: 640 pixels
    // give 162560 / 960 = 169.
    case HORZSIZE: return width * 254 / 960;  // millimetres at 96 dpi
    case VERTSIZE: return height * 254 / 960;
    case HORZRES: return width;
    case VERTRES: return height;
    case BITSPIXEL: return BitsPerPixel(mode);
    case PLANES: return 1;
    case NUMCOLORS:
        // A palette device counts its static colours; beyond 8 bits there is no count.
        if (palette) return 20;
        return mode == ColourMode::Vga16 ? 16 : -1;
    case ASPECTX: return 36;
    case ASPECTY: return 36;
    // The diagonal of a 36 by 36 pixel: the root of 2592 is 50.9, rounded to 51.
    case ASPECTXY: return 51;
    case LOGPIXELSX: return 96;
    case LOGPIXELSY: return 96;
    case RASTERCAPS: return RC_BITBLT | RC_DIBTODEV | (palette ? RC_PALETTE : 0);
    case SIZEPALETTE: return palette ? 256 : 0;
    case NUMRESERVED: return palette ? 20 : 0;
    case COLORRES: return palette ? 24 : 0;
    default: return 0;
    }
}

}  // namespace glimra
