/*
 * Asks the X server about the window manager and stacks or maps windows by direct Xlib requests on
 * SDL's own connection. Each function first checks that the window is an X11 one and otherwise
 * returns a fixed answer or does nothing.
 */
#include "display/sdl/x11_window_manager.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace glimra {

namespace {

bool X11Info(SDL_Window* window, SDL_SysWMinfo& info) {
    SDL_VERSION(&info.version);
    return SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11;
}

}  // namespace

bool DesktopMovesWindows(SDL_Window* window) {
    SDL_SysWMinfo info;
    if (!X11Info(window, info)) return true;
    Display* display = info.info.x11.display;
    // The atom is looked up without being created: None means that no client has ever named it, so
    // no manager can have set the property.
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                          XA_WINDOW, &type, &format, &count, &after, &data);
    // The call also succeeds when the property is absent, with type None, so the type and count
    // decide.
    const bool announced = status == Success && type == XA_WINDOW && count == 1;
    if (data != nullptr) XFree(data);
    return announced;
}

void RaiseX11Window(SDL_Window* window) {
    SDL_SysWMinfo info;
    if (!X11Info(window, info)) return;
    XRaiseWindow(info.info.x11.display, info.info.x11.window);
    // Xlib only buffers the request; the flush sends it without waiting for the server.
    XFlush(info.info.x11.display);
}

bool MapX11Window(SDL_Window* window) {
    SDL_SysWMinfo info;
    if (!X11Info(window, info)) return false;
    XMapRaised(info.info.x11.display, info.info.x11.window);
    XFlush(info.info.x11.display);
    return true;
}

}  // namespace glimra
