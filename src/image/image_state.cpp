// The image's module-level state; one canvas per run of the saver.
//
// When the saver window is destroyed, TearDownCanvas frees the canvas and the animator and
// clears their handles, pointers and CanvasReady. The stack, the scale, the interval, the
// duration and ImageDeadline are set afresh at every image start. BlitDeadline,
// BlitDeadlineSet and FirstImageDone live for the whole run: only the first image of a run
// is seen growing.
#include "image/image_state.h"

HDC SaverDc;
WORD RowStride;
DWORD CanvasBytes;
HGLOBAL CanvasMemory;
BYTE* CanvasBits;
BITMAPINFO* CanvasHeader;
WORD* PaletteIndexTable;
BOOL CanvasReady;

PENDINGRECT RectStack[RectStackSize];
INT16 RectStackTop;
PaletteAnimator* Animator;
float RoughnessScale;
LONG PaletteInterval;
LONG ImageDurationMs;
DWORD ImageDeadline;
DWORD BlitDeadline;
BOOL BlitDeadlineSet;
BOOL FirstImageDone;
