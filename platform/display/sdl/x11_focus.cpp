#include "display/sdl/x11_focus.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace glimra {

namespace {
int IgnoreXError(Display*, XErrorEvent*) { return 0; }
}  // namespace

void TakeX11InputFocus(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
    Display* display = info.info.x11.display;
    // Errors of earlier requests must reach the handler they were made under.
    XSync(display, False);
    auto previous = XSetErrorHandler(IgnoreXError);
    XSetInputFocus(display, info.info.x11.window, RevertToParent, CurrentTime);
    XSync(display, False);
    XSetErrorHandler(previous);
}

}  // namespace glimra
