// What GDI needs to know of a window to draw into it and to compose the screen, and the
// interface through which the windowing layer above supplies it.
#pragma once

#include <optional>
#include <vector>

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

// The windows' pixels as GDI asks for them. GDI owns no windows: whoever does (USER)
// implements this and hands it to GDI, which never learns more of windows than this.
class WindowSurfaces {
public:
    virtual ~WindowSurfaces() = default;
    virtual bool isDesktop(HWND window) const = 0;
    // Where a DC of `window` draws: its top-level window's pixels, clipped to the window
    // (its client area unless `wholeWindow`) and every window it lies in. None for the
    // desktop and for a window that is gone.
    virtual std::optional<DrawTarget> drawTarget(HWND window, bool wholeWindow) = 0;
    // The visible top-level windows, bottom to top.
    virtual std::vector<ScreenLayer> screenLayers() const = 0;
};

// Told, once until the screen is next looked at, that pixels or colours on it changed.
class ScreenWatcher {
public:
    virtual ~ScreenWatcher() = default;
    virtual void screenChanged() = 0;
};

}  // namespace glimra
