// The midpoint-displacement generator and the image cycle: each image grows a little in
// every frame tick, and the next one starts once the image duration has passed.
#pragma once

#include <win31.h>

#include "image/image_state.h"

// Rectangles taken per frame tick at most.
constexpr int StepBudget = 512;
constexpr int CornerValues = 235;  // seeded corners take 0..234
constexpr DWORD TimedBlitSpacing = 2000;

BOOL StartImage();
BOOL FrameTick();
void SetEdgeMidpoint(INT16 ax, INT16 ay, INT16 mx, INT16 my, INT16 bx, INT16 by);
// Takes up to `steps` rectangles off RectStack, splitting each with a span above 1 into
// its edge midpoints, its centre and four quarters pushed. TRUE when it found the stack
// empty before the steps ran out: the image is complete.
BOOL GrowImage(int steps);

// Shared by PushRect and the steps, which write their own copy of the stack back with it.
inline void StoreRect(PENDINGRECT* entry, INT16 x1, INT16 y1, INT16 x2, INT16 y2) {
    entry->x1 = x1;
    entry->y1 = y1;
    entry->x2 = x2;
    entry->y2 = y2;
}

inline void PushRect(INT16 x1, INT16 y1, INT16 x2, INT16 y2) {
    ++RectStackTop;
    StoreRect(&RectStack[RectStackTop - 1], x1, y1, x2, y2);
}

// "Due once the counter is greater than the deadline", read afresh, and measured as a
// signed distance so that the 49.7-day wrap of the counter changes nothing.
inline BOOL TickPassed(DWORD deadline) { return static_cast<LONG>(GetTickCount() - deadline) > 0; }
