// The canvas: the saver window's device context and the 8-bit bottom-up DIB whose pixel
// values are indices into the animated palette.
#pragma once

#include <win31.h>

#include "image/image_state.h"

// Bytes of the local block that holds the DIB header and its colour table: the header
// and room for 256 four-byte entries, of which the table uses 235 two-byte ones.
constexpr UINT CanvasHeaderBytes = 1064;
// Colour-table entries: exactly the animated palette's entries.
constexpr WORD CanvasColors = 235;

void SetUpCanvas(HWND window);
BOOL FillBlack();
BOOL AllocateCanvas();
void BuildPaletteIndexTable();
void BlitCanvas();
BOOL TearDownCanvas();

// Pixel (x, y): row 0 is the bottom line. The offset is formed in 32 bits, as the buffer
// is one linear array far larger than 64 KB.
inline BYTE* PixelAt(INT16 x, INT16 y) {
    return CanvasBits + (static_cast<DWORD>(y) * RowStride + static_cast<DWORD>(x));
}
