// The midpoint-displacement step: a rectangle's edge midpoints take the mean of their ends
// plus a random offset that grows with the edge's length and the roughness, its centre the
// mean of its corners, and its quarters go on the stack.
#include "image/canvas.h"
#include "image/generator.h"
#include "shell/random.h"
#include "shell/shell_state.h"

// Held in single precision and widened where they are used.
static const float RandomScale = 1.0f / 32767.0f;
static const float OffsetCentre = 0.5f;

// Values below 0 and above the last palette index are not cut to the bounds but set well
// inside them.
static const LONG LowValue = 5;
static const LONG HighValue = 230;
static const LONG HighestIndex = 234;

// The module-level state the steps use, copied into locals for a whole run of steps and
// the seed written back after it. A byte stored through a pointer may alias any global, so
// read each time through CanvasBits, RowStride, RoughnessScale and RandomSeed they would
// be loaded again after every pixel a step writes, and a call to Random would make the
// compiler keep the step's coordinates in memory around it.
struct STEPSTATE {
    BYTE* bits;
    DWORD stride;
    double roughnessScale;  // RoughnessScale widened, exactly
    DWORD randomSeed;
};

static STEPSTATE LoadStepState() {
    STEPSTATE state;
    state.bits = CanvasBits;
    state.stride = RowStride;
    state.roughnessScale = static_cast<double>(RoughnessScale);
    state.randomSeed = RandomSeed;
    return state;
}

static void StoreStepState(const STEPSTATE& state) { RandomSeed = state.randomSeed; }

// PixelAt, on the steps' copy of the canvas.
static inline BYTE* StepPixel(const STEPSTATE& state, LONG x, LONG y) {
    return state.bits + (static_cast<DWORD>(y) * state.stride + static_cast<DWORD>(x));
}

static LONG Distance(LONG a, LONG b) {
    LONG d = a - b;
    return d < 0 ? -d : d;
}

// Shared by SetEdgeMidpoint and the steps, which inline it for each of a rectangle's four
// edges: the generator's hottest path.
static inline void DisplaceMidpoint(STEPSTATE& state, LONG ax, LONG ay, LONG mx, LONG my, LONG bx,
                                    LONG by) {
    BYTE* midpoint = StepPixel(state, mx, my);
    // 0 means not yet set; a value here came from the rectangle across this edge.
    if (*midpoint != 0) return;

    LONG span = Distance(ax, bx) + Distance(ay, by);
    LONG mean = (static_cast<LONG>(*StepPixel(state, ax, ay)) +
                 static_cast<LONG>(*StepPixel(state, bx, by))) >>
                1;
    state.randomSeed = NextRandomSeed(state.randomSeed);
    int r = RandomFromSeed(state.randomSeed);
    double value = (static_cast<double>(r) * static_cast<double>(RandomScale) -
                    static_cast<double>(OffsetCentre)) *
                       static_cast<double>(span) * state.roughnessScale +
                   static_cast<double>(mean);
    LONG v = static_cast<LONG>(value);  // toward zero: -0.5 gives 0, which stays unset
    if (v < 0) {
        v = LowValue;
    } else if (v > HighestIndex) {
        v = HighValue;
    }
    *midpoint = static_cast<BYTE>(v);
}

void SetEdgeMidpoint(INT16 ax, INT16 ay, INT16 mx, INT16 my, INT16 bx, INT16 by) {
    STEPSTATE state = LoadStepState();
    DisplaceMidpoint(state, ax, ay, mx, my, bx, by);
    StoreStepState(state);
}

// A pending rectangle in the steps' own copy of RectStack, widened to 32 bits. Most
// rectangles are taken again a few steps after they were pushed; four 16-bit fields stored
// side by side get packed into one wide store, and a load from the middle of a wide store
// waits for it to leave instead of being handed the value.
struct STEPRECT {
    LONG x1;
    LONG y1;
    LONG x2;
    LONG y2;
};

static inline void StoreStepRect(STEPRECT* entry, LONG x1, LONG y1, LONG x2, LONG y2) {
    entry->x1 = x1;
    entry->y1 = y1;
    entry->x2 = x2;
    entry->y2 = y2;
}

// One step on the rectangle (x1, y1, x2, y2), whose span is above 1. Of its four quarters
// the first three go onto the steps' stack; the fourth, from x1 to mx and from my to y2,
// which would be pushed last and so taken next, replaces the rectangle in the caller's
// variables instead. The image grows depth first.
static inline void SplitRect(STEPSTATE& state, STEPRECT* stack, int& top, LONG& x1, LONG& y1,
                             LONG& x2, LONG& y2) {
    // Sums in 32 bits: a side of 16384 or more would overflow a 16-bit sum and put the
    // midpoint outside the canvas. Smaller canvases get the same midpoints either way.
    LONG mx = (x1 + x2) >> 1;
    LONG my = (y1 + y2) >> 1;

    DisplaceMidpoint(state, x1, y1, mx, y1, x2, y1);
    DisplaceMidpoint(state, x2, y1, x2, my, x2, y2);
    DisplaceMidpoint(state, x1, y2, mx, y2, x2, y2);
    DisplaceMidpoint(state, x1, y1, x1, my, x1, y2);

    // No offset for the centre, and it replaces whatever is there: with a span of 1 it
    // lies on an edge whose midpoint was just set.
    LONG sum = static_cast<LONG>(*StepPixel(state, x1, y1)) +
               static_cast<LONG>(*StepPixel(state, x2, y1)) +
               static_cast<LONG>(*StepPixel(state, x1, y2)) +
               static_cast<LONG>(*StepPixel(state, x2, y2));
    *StepPixel(state, mx, my) = static_cast<BYTE>(sum >> 2);

    StoreStepRect(&stack[top++], x1, y1, mx, my);
    StoreStepRect(&stack[top++], mx, y1, x2, my);
    StoreStepRect(&stack[top++], mx, my, x2, y2);
    y1 = my;
    x2 = mx;
}

BOOL GrowImage(int steps) {
    // RectStack and its top are copied into locals for the whole run of steps and written
    // back at its end: nothing the steps call looks at them.
    STEPSTATE state = LoadStepState();
    STEPRECT stack[RectStackSize];
    int top = RectStackTop;
    for (int entry = 0; entry < top; ++entry) {
        const PENDINGRECT& pending = RectStack[entry];
        StoreStepRect(&stack[entry], pending.x1, pending.y1, pending.x2, pending.y2);
    }

    // The rectangle of this step. After a split it holds the fourth quarter, which counts
    // as pushed and is taken by the next step without going through the stack.
    LONG x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    BOOL held = FALSE;
    BOOL complete = FALSE;
    for (; steps > 0; --steps) {
        if (!held) {
            if (top == 0) {
                complete = TRUE;
                break;
            }
            // Field by field: each was stored on its own, and is handed on fastest so.
            const STEPRECT& taken = stack[--top];
            x1 = taken.x1;
            y1 = taken.y1;
            x2 = taken.x2;
            y2 = taken.y2;
        }
        held = FALSE;
        // Taken and dropped, it still counts as a step.
        if (x2 - x1 <= 1 && y2 - y1 <= 1) continue;
        SplitRect(state, stack, top, x1, y1, x2, y2);
        held = TRUE;
    }
    // The steps ran out before the held quarter was taken: it is the stack's top.
    if (held) StoreStepRect(&stack[top++], x1, y1, x2, y2);

    for (int entry = 0; entry < top; ++entry) {
        const STEPRECT& rect = stack[entry];
        StoreRect(&RectStack[entry], static_cast<INT16>(rect.x1), static_cast<INT16>(rect.y1),
                  static_cast<INT16>(rect.x2), static_cast<INT16>(rect.y2));
    }
    RectStackTop = static_cast<INT16>(top);
    StoreStepState(state);
    return complete;
}
