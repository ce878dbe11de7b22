#include "display_choice.h"

// The sdl backend joins when the build has it; its headers are of plain types only.
#ifdef GLIMRA_HAVE_SDL
#include "display/sdl/host_window_backend.h"
#include "display/sdl/sdl_backend.h"
#endif
// The page's build shows the screen in its canvas.
#ifdef GLIMRA_HAVE_WEB
#include "display/web/web_backend.h"
#endif
#ifdef GLIMRA_HAVE_WAYLAND
#include <cstdlib>
#include <string_view>

#include "display/wayland/wayland_backend.h"
#include "display/wayland/wayland_desktop_backend.h"
#endif

namespace glimra {

#ifndef GLIMRA_HAVE_WEB
namespace {

// The saver, full screen or in a window, and setup's windows on a Wayland desktop go
// through the Wayland backend unless --display=sdl is given, or SDL_VIDEODRIVER=x11 asks
// for the X server beside the compositor; a host's window through SDL. Null when that is
// not the case here or the compositor is not there.
std::unique_ptr<Backend> MakeWaylandDisplay(const PlatformConfig& config, std::string& error) {
#ifdef GLIMRA_HAVE_WAYLAND
    const char* named = std::getenv("WAYLAND_DISPLAY");
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (config.sdlChosen || config.hostedByScreenSaver || named == nullptr || *named == '\0' ||
        (driver != nullptr && std::string_view(driver) == "x11"))
        return nullptr;
    if (config.desktopWindows) return MakeWaylandDesktopBackend(config, error);
    return MakeWaylandBackend(config, error);
#else
    (void)config;
    (void)error;
    return nullptr;
#endif
}

}  // namespace
#endif

std::unique_ptr<Backend> MakeRealDisplay(const PlatformConfig& config, std::string& error) {
#ifdef GLIMRA_HAVE_WEB
    return MakeWebBackend(config, error);
#else
    std::string waylandError;
    if (auto wayland = MakeWaylandDisplay(config, waylandError)) return wayland;
#ifdef GLIMRA_HAVE_SDL
    if (config.hostedByScreenSaver) {
        // The host's window is the screen, at its own size.
        if (config.window || config.screenWidth) {
            error = std::string(config.window ? "--window" : "--screen") +
                    " does not go with --root or --window-id: the screen is the host's window";
            return nullptr;
        }
        return MakeHostWindowBackend(config, error);
    }
    return MakeSdlBackend(config, error);
#else
    (void)config;
    error = waylandError.empty() ? "this build has no sdl display: use --display=headless"
                                 : waylandError + "; use --display=headless to run without one";
    return nullptr;
#endif
#endif
}

}  // namespace glimra
