// The midpoint-displacement generator and the image cycle: each image grows a little in
// every frame tick, and the next one starts once the image duration has passed.
#pragma once

#include <win31.h>

struct PaletteAnimator;

// Deep enough for every canvas whose sides fit a signed 16-bit value: a split adds three
// entries, and a side of 32767 is halved 15 times, so the stack never holds more than 46.
constexpr int RectStackSize = 49;
// Rectangles taken per frame tick at most.
constexpr int StepBudget = 512;
constexpr int CornerValues = 235;  // seeded corners take 0..234
constexpr DWORD TimedBlitSpacing = 2000;

// One pending rectangle, its corners included; x1 <= x2 and y1 <= y2.
struct PENDINGRECT {
    INT16 x1;
    INT16 y1;
    INT16 x2;
    INT16 y2;
};

// Entry n of the stack (1..RectStackTop) is RectStack[n - 1].
extern PENDINGRECT RectStack[RectStackSize];
extern INT16 RectStackTop;
extern PaletteAnimator* Animator;
extern float RoughnessScale;
extern LONG PaletteInterval;
extern LONG ImageDurationMs;
extern DWORD ImageDeadline;
extern DWORD BlitDeadline;
extern BOOL FirstImageDone;

BOOL StartImage();
BOOL FrameTick();
void SetEdgeMidpoint(INT16 ax, INT16 ay, INT16 mx, INT16 my, INT16 bx, INT16 by);
// One rectangle step on a rectangle with a span above 1: its four edge midpoints, its
// centre, and its four quarters pushed.
void SplitRect(INT16 x1, INT16 y1, INT16 x2, INT16 y2);

// Here, not in a file of its own, so that the step, which pushes four rectangles at a
// time, pays no call for each.
inline void PushRect(INT16 x1, INT16 y1, INT16 x2, INT16 y2)
{
    ++RectStackTop;
    PENDINGRECT& entry = RectStack[RectStackTop - 1];
    entry.x1 = x1;
    entry.y1 = y1;
    entry.x2 = x2;
    entry.y2 = y2;
}

// "Due once the counter is greater than the deadline", read afresh, and measured as a
// signed distance so that the 49.7-day wrap of the counter changes nothing.
inline BOOL TickPassed(DWORD deadline)
{
    return static_cast<LONG>(GetTickCount() - deadline) > 0;
}
