/*
 * Drives one window of the sdl backend for a test by forwarding each call to the real SdlVideo and
 * SdlWindow, with no SDL type in what the test gets back. `open` starts the video first, since the
 * window's plan takes its drawing mode from it; the methods then work through the `parts_` that
 * `open` filled. The X window, position and size are asked of SDL itself, not of the backend.
 */
#include "display/sdl/testing/sdl_probe.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include "display/sdl/sdl_window.h"

namespace glimra::testing {

void PumpSdlEvents() { SDL_PumpEvents(); }

void QuitSdl() { SDL_Quit(); }

struct ProbeWindow::Parts {
    // Members go in reverse order, so the window is destroyed before the video it was opened
    // under.
    std::unique_ptr<SdlVideo> video;
    std::unique_ptr<SdlWindow> window;
};

std::unique_ptr<ProbeWindow> ProbeWindow::open(int screenWidth, int screenHeight, int scale,
                                               std::string& error) {
    auto parts = std::make_unique<Parts>();
    parts->video = SdlVideo::start(true, error);
    if (!parts->video) return nullptr;
    WindowPlan plan;
    plan.screenWidth = screenWidth;
    plan.screenHeight = screenHeight;
    plan.scale = scale;
    plan.drawing = parts->video->drawing();
    parts->window = SdlWindow::open(plan, error);
    // Returning here drops `parts` and with it the video: the caller gets a complete window or
    // none.
    if (!parts->window) return nullptr;
    // std::make_unique cannot reach the private constructor.
    std::unique_ptr<ProbeWindow> window(new ProbeWindow);
    window->parts_ = std::move(parts);
    return window;
}

ProbeWindow::~ProbeWindow() = default;

void ProbeWindow::show(const std::string& title) { parts_->window->show(title); }

void ProbeWindow::present(const Surface& pixels, std::uint64_t version,
                          const SystemPalette* palette) {
    parts_->window->present(pixels, version, palette);
}

std::string ProbeWindow::presentation() const { return parts_->window->presentation(); }

bool ProbeWindow::switchToOpenGl(std::string& why) {
    std::shared_ptr<const GlxLibrary> library = parts_->video->glx(why);
    return library != nullptr && parts_->window->switchToOpenGl(std::move(library), true, why);
}

unsigned long ProbeWindow::xWindow() const {
    SDL_SysWMinfo info;
    // SDL reads the caller's version from the struct and fails the query if it is not set.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(parts_->window->sdlWindow(), &info) != SDL_TRUE ||
        info.subsystem != SDL_SYSWM_X11)
        return 0;
    return info.info.x11.window;
}

std::pair<int, int> ProbeWindow::position() const {
    int left = 0;
    int top = 0;
    SDL_GetWindowPosition(parts_->window->sdlWindow(), &left, &top);
    return {left, top};
}

std::pair<int, int> ProbeWindow::size() const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(parts_->window->sdlWindow(), &width, &height);
    return {width, height};
}

}  // namespace glimra::testing
