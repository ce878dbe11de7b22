#include "display/sdl/desktop_density.h"

#include <X11/Xlib.h>

#include <cstdlib>
#include <string_view>

#include "display/sdl/sdl_window.h"

namespace glimra {

namespace {

// SDL keeps its X connection to itself until a window exists: a short one of our own
// reads the resources.
std::optional<std::string> XResources() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return std::nullopt;
    std::optional<std::string> resources;
    if (const char* text = XResourceManagerString(display)) resources = text;
    XCloseDisplay(display);
    return resources;
}

}  // namespace

DesktopDensity ReadDesktopDensity() {
    DesktopDensity density;
    if (const char* gdk = std::getenv("GDK_SCALE")) density.gdkScale = gdk;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver != nullptr && std::string_view(driver) == "x11") density.xResources = XResources();
    if (SdlVideo::onWayland()) density.outputScale = SdlVideo::density(0);
    return density;
}

}  // namespace glimra
