// GDI: the display device, device contexts, palettes, device-independent bitmaps,
// pattern fill.
#pragma once

#include "types.h"

using COLORREF = DWORD;
// Red goes into the lowest byte: RGB(0x12, 0x34, 0x56) is 0x00563412. That is the reverse of a
// 0x00RRGGBB number, and the zero top byte marks a plain colour as against the two palette forms
// below.
inline COLORREF RGB(BYTE red, BYTE green, BYTE blue) {
    return static_cast<COLORREF>(red) | (static_cast<COLORREF>(green) << 8) |
           (static_cast<COLORREF>(blue) << 16);
}
// The three readers ignore the top byte, so they also work on a PALETTERGB value. On a
// PALETTEINDEX they return pieces of the index: for index 300 (0x012C) this gives 44.
inline BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c & 0xFF); }
inline BYTE GetGValue(COLORREF c) { return static_cast<BYTE>((c >> 8) & 0xFF); }
inline BYTE GetBValue(COLORREF c) { return static_cast<BYTE>((c >> 16) & 0xFF); }

// GetDeviceCaps indices.
constexpr int DRIVERVERSION = 0;
constexpr int TECHNOLOGY = 2;
constexpr int HORZSIZE = 4;
constexpr int VERTSIZE = 6;
constexpr int HORZRES = 8;
constexpr int VERTRES = 10;
constexpr int BITSPIXEL = 12;
constexpr int PLANES = 14;
constexpr int NUMCOLORS = 24;
constexpr int RASTERCAPS = 38;
constexpr int ASPECTX = 40;
constexpr int ASPECTY = 42;
constexpr int ASPECTXY = 44;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;
constexpr int SIZEPALETTE = 104;
constexpr int NUMRESERVED = 106;
constexpr int COLORRES = 108;
constexpr int RC_BITBLT = 0x0001;
constexpr int RC_PALETTE = 0x0100;
constexpr int RC_DIBTODEV = 0x0200;
constexpr int DT_RASDISPLAY = 1;

// A colour that names an entry of the DC's logical palette, or asks for the entry nearest
// to an RGB colour; GetPixel's answer outside the drawable area.
inline COLORREF PALETTEINDEX(WORD index) { return 0x01000000u | index; }
// The top byte 2 asks for a palette match and the rest stays a plain colour: PALETTERGB(255, 0, 0)
// is 0x020000FF.
inline COLORREF PALETTERGB(BYTE red, BYTE green, BYTE blue) {
    return 0x02000000u | RGB(red, green, blue);
}
// Its top byte, 0xFF, is used by none of the colour forms above, so it cannot be mistaken for
// white, which is 0x00FFFFFF.
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

// Raster operations.
constexpr DWORD BLACKNESS = 0x00000042;
// Bits 16 to 23 are the truth table of the operation, with pattern = 0xF0, source = 0xCC and
// destination = 0xAA. DSTINVERT is therefore 0x55, the inverse of 0xAA, and PATINVERT is 0xF0 ^
// 0xAA = 0x5A.
constexpr DWORD WHITENESS = 0x00FF0062;
constexpr DWORD PATCOPY = 0x00F00021;
constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr DWORD DSTINVERT = 0x00550009;
constexpr DWORD PATINVERT = 0x005A0049;

// Stock objects.
constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;
constexpr int SYSTEM_FONT = 13;
constexpr int DEFAULT_PALETTE = 15;

// Palettes.
constexpr BYTE PC_RESERVED = 0x01;
constexpr BYTE PC_EXPLICIT = 0x02;
constexpr BYTE PC_NOCOLLAPSE = 0x04;

// Red comes first here and blue first in RGBQUAD, so a bitmap's colour table has to be converted
// field by field, not copied as bytes.
struct PALETTEENTRY {
    BYTE peRed;
    BYTE peGreen;
    BYTE peBlue;
    BYTE peFlags;
};

// A palette of any size: palPalEntry runs on past its declared single entry.
struct LOGPALETTE {
    WORD palVersion;
    // The block must be allocated for this many entries. The struct takes 8 bytes with one entry,
    // so 256 entries need 8 + 255 * 4 = 1028.
    WORD palNumEntries;
    PALETTEENTRY palPalEntry[1];
};

// Device-independent bitmaps; the layout is the standard one of the file format.
constexpr DWORD BI_RGB = 0;
constexpr UINT DIB_RGB_COLORS = 0;
// With this, the table after the bitmap header holds 16-bit indices into the DC's logical palette
// instead of RGBQUADs, and so takes half the room.
constexpr UINT DIB_PAL_COLORS = 1;

#pragma pack(push, 2)
// The packing does not change the size, as the fields fall on natural boundaries anyway. It lowers
// the required alignment to 2, so a header may stand right behind the 14-byte file header of a
// bitmap file.
struct BITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    // A positive height means that the bottom row is stored first. Rows are padded to four bytes:
    // 5 pixels at 8 bits take 8 bytes.
    LONG biHeight;
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    // Zero stands for the full table of the bit depth, 256 colours at 8 bits; code that computes
    // where the pixels start must allow for it.
    DWORD biClrUsed;
    DWORD biClrImportant;
};
#pragma pack(pop)
static_assert(sizeof(BITMAPINFOHEADER) == 40);

struct RGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
};

struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    // Declared with one entry like LOGPALETTE: a table of 256 colours needs 40 + 256 * 4 = 1064
    // bytes, not sizeof(BITMAPINFO).
    RGBQUAD bmiColors[1];
};

HDC GetDC(HWND window);
HDC GetWindowDC(HWND window);
int ReleaseDC(HWND window, HDC dc);
int GetDeviceCaps(HDC dc, int index);
HGDIOBJ GetStockObject(int object);
// The answer is the object selected before. Keep it and select it back before deleting your own
// object or releasing the DC.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
BOOL DeleteObject(HGDIOBJ object);
HBRUSH CreateSolidBrush(COLORREF color);
BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop);
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
COLORREF GetPixel(HDC dc, int x, int y);

HPALETTE CreatePalette(const LOGPALETTE* palette);
// Selecting only attaches the palette to the DC; RealizePalette must follow before its colours are
// mapped to the device.
HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL forceBackground);
UINT RealizePalette(HDC dc);
BOOL UnrealizeObject(HGDIOBJ object);
void AnimatePalette(HPALETTE palette, UINT start, UINT count, const PALETTEENTRY* entries);
UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries);
UINT GetSystemPaletteEntries(HDC dc, UINT start, UINT count, PALETTEENTRY* entries);

int SetDIBitsToDevice(HDC dc, int destX, int destY, int width, int height, int srcX, int srcY,
                      UINT startScan, UINT scanLines, const void* bits, const BITMAPINFO* info,
                      UINT colorUse);

// Text and lines.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;
constexpr UINT DT_LEFT = 0x0000;
constexpr UINT DT_CENTER = 0x0001;
constexpr UINT DT_RIGHT = 0x0002;
constexpr UINT DT_VCENTER = 0x0004;
constexpr UINT DT_BOTTOM = 0x0008;
constexpr UINT DT_WORDBREAK = 0x0010;
constexpr UINT DT_SINGLELINE = 0x0020;
constexpr UINT DT_EXPANDTABS = 0x0040;
constexpr UINT DT_NOCLIP = 0x0100;
// Measures instead of drawing and writes the result into the rectangle, so pass a copy if the
// original is still needed.
constexpr UINT DT_CALCRECT = 0x0400;
constexpr UINT DT_NOPREFIX = 0x0800;
constexpr int PS_SOLID = 0;
constexpr int PS_DOT = 2;
constexpr int PS_NULL = 5;

struct TEXTMETRIC {
    INT16 tmHeight;
    INT16 tmAscent;
    INT16 tmDescent;
    INT16 tmInternalLeading;
    INT16 tmExternalLeading;
    INT16 tmAveCharWidth;
    INT16 tmMaxCharWidth;
};

COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF SetBkColor(HDC dc, COLORREF color);
int SetBkMode(HDC dc, int mode);
COLORREF GetTextColor(HDC dc);
COLORREF GetBkColor(HDC dc);
int GetBkMode(HDC dc);
BOOL TextOut(HDC dc, int x, int y, LPCSTR text, int count);
// Answers the height of the text drawn (or measured, with DT_CALCRECT).
int DrawText(HDC dc, LPCSTR text, int count, RECT* rect, UINT format);
// Width in the low word, height in the high word.
DWORD GetTextExtent(HDC dc, LPCSTR text, int count);
BOOL GetTextMetrics(HDC dc, TEXTMETRIC* metrics);
HPEN CreatePen(int style, int width, COLORREF color);
DWORD MoveTo(HDC dc, int x, int y);
BOOL LineTo(HDC dc, int x, int y);
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
int FrameRect(HDC dc, const RECT* rect, HBRUSH brush);
void InvertRect(HDC dc, const RECT* rect);
void DrawFocusRect(HDC dc, const RECT* rect);
BOOL SetPixel(HDC dc, int x, int y, COLORREF color);
