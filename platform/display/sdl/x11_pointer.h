// Where the X pointer is in a window, asked of the X server itself.
#pragma once

#include <SDL.h>

#include <optional>

#include "display/shared/viewport.h"

namespace glimra {

// The pointer's place in `window`, in the window's own pixels, when it lies inside it. A
// window manager's frame or placement does not matter: the server answers in the window's
// terms. Nothing on other video drivers, or when the pointer is elsewhere.
std::optional<ScreenPoint> X11PointerInWindow(SDL_Window* window);

}  // namespace glimra
