// WM_PAINT for the platform's own windows that draw every pixel of their client area, the
// controls and the help and menu windows alike.
#pragma once

#include "win31/gdi.h"
#include "win31/user.h"

namespace glimra {

// Runs `paint` between BeginPaint and EndPaint, and not at all when BeginPaint gives no DC;
// the answer to WM_PAINT.
inline LRESULT PaintWhole(HWND window, void (*paint)(HWND, HDC)) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    if (dc != 0) paint(window, dc);
    EndPaint(window, &ps);
    return 0;
}

}  // namespace glimra
