// The midpoint-displacement step: a rectangle's edge midpoints take the mean of their ends
// plus a random offset that grows with the edge's length and the roughness, its centre the
// mean of its corners, and its quarters go on the stack.
#include "image/canvas.h"
#include "image/generator.h"
#include "shell/random.h"

// Held in single precision and widened where they are used.
static const float RandomScale = 1.0f / 32767.0f;
static const float OffsetCentre = 0.5f;

// Values below 0 and above the last palette index are not cut to the bounds but set well
// inside them.
static const LONG LowValue = 5;
static const LONG HighValue = 230;
static const LONG HighestIndex = 234;

static LONG Distance(INT16 a, INT16 b) {
    LONG d = static_cast<LONG>(a) - static_cast<LONG>(b);
    return d < 0 ? -d : d;
}

// Shared by SetEdgeMidpoint and the step, which inlines it for each of its four edges:
// the generator's hottest path.
static inline void DisplaceMidpoint(INT16 ax, INT16 ay, INT16 mx, INT16 my, INT16 bx, INT16 by) {
    BYTE* midpoint = PixelAt(mx, my);
    // 0 means not yet set; a value here came from the rectangle across this edge.
    if (*midpoint != 0) return;

    LONG span = Distance(ax, bx) + Distance(ay, by);
    LONG mean = (static_cast<LONG>(*PixelAt(ax, ay)) + static_cast<LONG>(*PixelAt(bx, by))) >> 1;
    int r = Random();
    double value = (static_cast<double>(r) * static_cast<double>(RandomScale) -
                    static_cast<double>(OffsetCentre)) *
                       static_cast<double>(span) * static_cast<double>(RoughnessScale) +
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
    DisplaceMidpoint(ax, ay, mx, my, bx, by);
}

// The quarters of a rectangle go on the stack so that the quarter from x1 to mx and from
// my to y2 is taken next: the image grows depth first.
void SplitRect(INT16 x1, INT16 y1, INT16 x2, INT16 y2) {
    // Sums in 32 bits: a side of 16384 or more would overflow a 16-bit sum and put the
    // midpoint outside the canvas. Smaller canvases get the same midpoints either way.
    INT16 mx = static_cast<INT16>((static_cast<LONG>(x1) + static_cast<LONG>(x2)) >> 1);
    INT16 my = static_cast<INT16>((static_cast<LONG>(y1) + static_cast<LONG>(y2)) >> 1);

    DisplaceMidpoint(x1, y1, mx, y1, x2, y1);
    DisplaceMidpoint(x2, y1, x2, my, x2, y2);
    DisplaceMidpoint(x1, y2, mx, y2, x2, y2);
    DisplaceMidpoint(x1, y1, x1, my, x1, y2);

    // No offset for the centre, and it replaces whatever is there: with a span of 1 it
    // lies on an edge whose midpoint was just set.
    LONG sum = static_cast<LONG>(*PixelAt(x1, y1)) + static_cast<LONG>(*PixelAt(x2, y1)) +
               static_cast<LONG>(*PixelAt(x1, y2)) + static_cast<LONG>(*PixelAt(x2, y2));
    *PixelAt(mx, my) = static_cast<BYTE>(sum >> 2);

    PushRect(x1, y1, mx, my);
    PushRect(mx, y1, x2, my);
    PushRect(mx, my, x2, y2);
    PushRect(x1, my, mx, y2);
}
