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

namespace glimra {

std::unique_ptr<Backend> MakeRealDisplay(const PlatformConfig& config, std::string& error) {
#ifdef GLIMRA_HAVE_WEB
    return MakeWebBackend(config, error);
#elif defined(GLIMRA_HAVE_SDL)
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
    error = "this build has no sdl display: use --display=headless";
    return nullptr;
#endif
}

}  // namespace glimra
