// The pixel buffer and the DIB header with its table of palette indices.
#include "image/canvas.h"
#include "settings/settings.h"

BOOL AllocateCanvas() {
    // DIB rows take a multiple of four bytes, so the width is rounded up: 637 becomes 640, and 640
    // stays.
    RowStride = static_cast<WORD>((ImageParams.CanvasWidth + 3) & ~3);
    CanvasBytes = static_cast<DWORD>(RowStride) *
                  static_cast<DWORD>(static_cast<WORD>(ImageParams.CanvasHeight + 3));
    GlobalCompact(CanvasBytes);
    CanvasMemory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, CanvasBytes);
    CanvasBits = static_cast<BYTE*>(GlobalLock(CanvasMemory));
    CanvasHeader =
        static_cast<BITMAPINFO*>(LocalAlloc(LMEM_FIXED | LMEM_ZEROINIT, CanvasHeaderBytes));
    if (CanvasBits == nullptr || CanvasHeader == nullptr) {
        // Whatever was obtained stays held; TearDownCanvas gives it back.
        OutputDebugString("Could not allocate buffers");
        return 0;
    }

    BITMAPINFOHEADER& header = CanvasHeader->bmiHeader;
    header.biSize = sizeof(BITMAPINFOHEADER);
    header.biWidth = ImageParams.CanvasWidth;
    header.biHeight = ImageParams.CanvasHeight;  // positive: bottom-up
    header.biPlanes = 1;
    header.biBitCount = 8;
    header.biCompression = BI_RGB;
    header.biSizeImage = 0;
    header.biClrUsed = CanvasColors;
    header.biClrImportant = 0;
    BuildPaletteIndexTable();
    return 1;
}

void BuildPaletteIndexTable() {
    // The table begins right after the header, so biSize must be set before this runs; 40 + 235 *
    // 2 = 510 bytes fit the block.
    BYTE* table = reinterpret_cast<BYTE*>(CanvasHeader) + CanvasHeader->bmiHeader.biSize;
    PaletteIndexTable = reinterpret_cast<WORD*>(table);
    // With DIB_PAL_COLORS the entries are indices into the selected palette, not colours. Mapping
    // each to itself makes pixel value n show palette entry n, so moving the palette recolours the
    // image without touching its pixels.
    for (WORD i = 0; i < CanvasColors; ++i) PaletteIndexTable[i] = i;
}
