// Dialog units: a quarter of the base width across, an eighth of the base height down.
#pragma once

#include "user/window.h"

namespace glimra {

inline constexpr int DialogBaseWidth = 6;
inline constexpr int DialogBaseHeight = 13;

inline int DialogUnitsToPixelsX(int x) { return x * DialogBaseWidth / 4; }
inline int DialogUnitsToPixelsY(int y) { return y * DialogBaseHeight / 8; }

// A template's place (x, y) and size (cx, cy) in dialog units, in pixels: the place and
// the size are converted each on its own, as dialog creation does.
inline Rect DialogUnitsToPixels(int x, int y, int cx, int cy) {
    int left = DialogUnitsToPixelsX(x);
    int top = DialogUnitsToPixelsY(y);
    return {left, top, left + DialogUnitsToPixelsX(cx), top + DialogUnitsToPixelsY(cy)};
}

}  // namespace glimra
