/*
 * Asks the X server where the pointer is relative to the window, and keeps the answer only if it
 * lies within the size SDL reports.
 */
#include "display/sdl/x11_pointer.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace glimra {

std::optional<ScreenPoint> X11PointerInWindow(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11)
        return std::nullopt;
    ::Window root = 0;
    ::Window child = 0;
    int rootX = 0;
    int rootY = 0;
    int x = 0;
    int y = 0;
    unsigned int buttons = 0;
    if (!XQueryPointer(info.info.x11.display, info.info.x11.window, &root, &child, &rootX, &rootY,
                       &x, &y, &buttons))
        return std::nullopt;  // on another screen
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    // The server also answers for a pointer outside the window; at width 640, x 639 counts as
    // inside and 640 does not.
    if (x < 0 || y < 0 || x >= width || y >= height) return std::nullopt;
    return ScreenPoint{x, y};
}

}  // namespace glimra
