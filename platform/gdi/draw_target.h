// What GDI needs to know of a window to draw into it and to compose the screen.
#pragma once

#include "gdi/surface.h"
#include "win31/types.h"

namespace glimra {

// Where a device context of a window draws: a part of its top-level window's surface.
struct DrawTarget {
    Surface* surface = nullptr;
    int originX = 0;  // the window's (client) origin, in surface coordinates
    int originY = 0;
    RECT clip{};  // in surface coordinates; drawing never leaves it
};

// A visible top-level window as the screen shows it.
struct ScreenLayer {
    HWND window = 0;
    const Surface* surface = nullptr;
    int screenX = 0;  // where the surface's top-left pixel is on the screen
    int screenY = 0;
};

}  // namespace glimra
