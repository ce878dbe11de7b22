// Taking the X input focus back for a window, safely.
#pragma once

#include <SDL.h>

namespace glimra {

// Asks the X server to focus `window`. A window it will not focus (not viewable, or held
// back by a window manager) makes an X error, which Xlib's default handler would end the
// process for: it is ignored here. Does nothing on other video drivers.
void TakeX11InputFocus(SDL_Window* window);

}  // namespace glimra
