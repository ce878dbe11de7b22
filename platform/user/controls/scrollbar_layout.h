// Where the parts of a scroll bar lie along its length, and which position a thumb
// placed at a pixel stands for.
#pragma once

namespace glimra {

enum class ScrollPart { None, LineUp, PageUp, Thumb, PageDown, LineDown };

struct ScrollLayout {
    int length = 0;      // along the bar
    int arrow = 0;       // each arrow button's length
    int thumbStart = 0;  // from the bar's start
    int thumbSize = 0;   // 0: no thumb (no room, or an empty range)

    int trackStart() const { return arrow; }
    int trackEnd() const { return length - arrow; }
    int travel() const { return trackEnd() - trackStart() - thumbSize; }
};

// `thickness` is the bar's size across; arrows and thumb are square while they fit.
ScrollLayout LayoutScrollBar(int length, int thickness, int minimum, int maximum, int position);
ScrollPart ScrollPartAt(const ScrollLayout& layout, int along);
// The position whose thumb starts nearest to `thumbStart`, inside the range.
int ScrollPositionAt(const ScrollLayout& layout, int thumbStart, int minimum, int maximum);

}  // namespace glimra
