/*
 * Does the pixel arithmetic of a scroll bar without touching a window. LayoutScrollBar turns a
 * range and position into a layout; the other two read such a layout, one to name the part at a
 * pixel, the other to turn a thumb start back into a position.
 */
#include "user/controls/scrollbar_layout.h"

#include <algorithm>

namespace glimra {

namespace {
// a * b / c rounded to the nearest, for a, b >= 0 and c > 0.
int MulDivRound(long long a, long long b, long long c) {
    return static_cast<int>((a * b + c / 2) / c);
}
}  // namespace

ScrollLayout LayoutScrollBar(int length, int thickness, int minimum, int maximum, int position) {
    ScrollLayout layout;
    layout.length = std::max(length, 0);
    // On a short bar the arrows share the length: length 20 and thickness 16 give arrows of 10.
    layout.arrow = std::clamp(thickness, 0, layout.length / 2);
    int track = layout.trackEnd() - layout.trackStart();
    int thumb = layout.arrow;
    if (maximum <= minimum || thumb <= 0 || track < thumb) return layout;
    layout.thumbSize = thumb;
    int offset = std::clamp(position, minimum, maximum) - minimum;
    // With travel 168, range 0 to 100 and position 25, the thumb starts (4200 + 50) / 100 = 42
    // pixels into the track.
    layout.thumbStart =
        layout.trackStart() + MulDivRound(offset, layout.travel(), maximum - minimum);
    return layout;
}

ScrollPart ScrollPartAt(const ScrollLayout& layout, int along) {
    if (along < 0 || along >= layout.length) return ScrollPart::None;
    if (along < layout.trackStart()) return ScrollPart::LineUp;
    if (along >= layout.trackEnd()) return ScrollPart::LineDown;
    if (layout.thumbSize == 0) return ScrollPart::None;
    if (along < layout.thumbStart) return ScrollPart::PageUp;
    if (along >= layout.thumbStart + layout.thumbSize) return ScrollPart::PageDown;
    return ScrollPart::Thumb;
}

int ScrollPositionAt(const ScrollLayout& layout, int thumbStart, int minimum, int maximum) {
    if (layout.thumbSize == 0 || layout.travel() <= 0 || maximum <= minimum) return minimum;
    // The clamp holds a thumb dragged past either end at that end of the range.
    int offset = std::clamp(thumbStart - layout.trackStart(), 0, layout.travel());
    return minimum + MulDivRound(offset, maximum - minimum, layout.travel());
}

}  // namespace glimra
