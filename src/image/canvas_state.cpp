// The canvas's module-level state; one canvas per run of the saver.
#include "image/canvas.h"

HDC SaverDc;
WORD RowStride;
DWORD CanvasBytes;
HGLOBAL CanvasMemory;
BYTE* CanvasBits;
BITMAPINFO* CanvasHeader;
WORD* PaletteIndexTable;
BOOL CanvasReady;
