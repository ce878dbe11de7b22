#include "display_choice.h"

// The sdl backend joins as soon as the build has it.
#if defined(GLIMRA_HAVE_SDL) && __has_include("display/sdl/sdl_backend.h")
#include "display/sdl/sdl_backend.h"
#endif

namespace glimra {

std::unique_ptr<Backend> MakeRealDisplay(const PlatformConfig& config, std::string& error) {
    if (config.hostedByScreenSaver) {
        error = "running on a screen-saver host's window (--root, --window-id) is not available "
                "yet on --display=sdl; --display=headless takes it";
        return nullptr;
    }
#if defined(GLIMRA_HAVE_SDL) && __has_include("display/sdl/sdl_backend.h")
    return MakeSdlBackend(config, error);
#else
    (void)config;
    error = "this build has no sdl display: use --display=headless";
    return nullptr;
#endif
}

}  // namespace glimra
