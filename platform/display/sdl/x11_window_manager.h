// What the desktop's window manager does for the windows of the run, on X11.
#pragma once

#include <SDL.h>

namespace glimra {

// Whether something moves windows when asked to (_NET_WM_MOVERESIZE): an X11 window
// manager that announces itself on the root window, or any Wayland compositor. On bare X
// nobody does, and a caption drag is left to the platform's own move loop.
bool DesktopMovesWindows(SDL_Window* window);

// Puts `window` above the run's other windows without giving it the focus, as SDL's raise
// would. Does nothing on other video drivers.
void RaiseX11Window(SDL_Window* window);

// Maps `window` above the rest without asking for the focus. False on other video drivers.
bool MapX11Window(SDL_Window* window);

}  // namespace glimra
