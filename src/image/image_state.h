// The image's module-level state: the canvas and the image cycle that grows into it.
#pragma once

#include <win31.h>

struct PaletteAnimator;

// Deep enough for every canvas whose sides fit a signed 16-bit value: a split adds three
// entries, and a side of 32767 is halved 15 times, so the stack never holds more than 46.
constexpr int RectStackSize = 49;

// One pending rectangle, its corners included; x1 <= x2 and y1 <= y2.
struct PENDINGRECT {
    INT16 x1;
    INT16 y1;
    INT16 x2;
    INT16 y2;
};

// The canvas, from SetUpCanvas (or the first StartImage) to TearDownCanvas.
extern HDC SaverDc;
extern WORD RowStride;
extern DWORD CanvasBytes;
extern HGLOBAL CanvasMemory;
extern BYTE* CanvasBits;
extern BITMAPINFO* CanvasHeader;
// Inside CanvasHeader, biSize bytes after its start.
extern WORD* PaletteIndexTable;
// The animator exists and the buffers are allocated.
extern BOOL CanvasReady;

// The image cycle.
// Entry n of the stack (1..RectStackTop) is RectStack[n - 1].
extern PENDINGRECT RectStack[RectStackSize];
extern INT16 RectStackTop;
extern PaletteAnimator* Animator;
extern float RoughnessScale;
extern LONG PaletteInterval;
extern LONG ImageDurationMs;
extern DWORD ImageDeadline;
extern DWORD BlitDeadline;
// BlitDeadline has had a time added to it. Before that the first timed blit is due
// whatever the counter reads: a counter past 2^31 would otherwise count as before 0.
extern BOOL BlitDeadlineSet;
extern BOOL FirstImageDone;
