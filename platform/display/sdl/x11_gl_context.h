// OpenGL through GLX into an X window that SDL made without it. The frames of a saver
// start as the window's own pixels, before anyone knows whether a graphics processor
// draws OpenGL; once the probe says one does, the same window goes on through it. SDL
// would make a window anew for an OpenGL of its own, and the change would show.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "display/sdl/gl_context.h"

namespace glimra {

// The GLX entry points of the OpenGL library: the one SDL_OPENGL_LIBRARY names, as for
// SDL's own OpenGL, else the system's. The library is never unloaded: a driver leaves
// threads and handlers behind.
class GlxLibrary;
// Null, with `why` set, when it cannot be loaded or lacks what a context needs.
std::shared_ptr<const GlxLibrary> LoadGlxLibrary(std::string& why);

// A context drawing into `window`, an X window of SDL's, through the window's own visual.
// Null, with `why` set, when the window is not an X one, its visual has no double-buffered
// OpenGL, or the context cannot be made or bound (X's errors are caught: the window goes
// on as it was).
std::unique_ptr<GlContext> MakeX11GlContext(std::shared_ptr<const GlxLibrary> library,
                                            SDL_Window* window, std::string& why);

}  // namespace glimra
