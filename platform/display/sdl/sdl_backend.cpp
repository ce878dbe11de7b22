#include "display/sdl/sdl_backend.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

#include <win31.h>

#include "display/sdl/frame_conversion.h"
#include "display/sdl/input_translator.h"
#include "display/sdl/sdl_window.h"
#include "display/sdl/signal_watcher.h"
#include "gdi/gdi.h"
#include "platform.h"
#include "runtime/host_signals.h"

namespace glimra {

namespace {

using Clock = std::chrono::steady_clock;

// The saver's display name: the module description after "SCRNSAVE : ".
std::string WindowTitle() {
    if (!Platform::exists()) return {};
    const MODULERESOURCES* module = Platform::current().module();
    if (module == nullptr || module->definition == nullptr || module->definition->description == nullptr)
        return {};
    std::string_view description = module->definition->description;
    constexpr std::string_view SaverPrefix = "SCRNSAVE : ";
    if (description.starts_with(SaverPrefix)) description.remove_prefix(SaverPrefix.size());
    return std::string(description);
}

// The active window is topmost, or a window it owns is active (a prompt over the saver).
bool TopmostWindowActive() {
    HWND window = GetActiveWindow();
    for (int depth = 0; window != 0 && depth < 16; ++depth) {
        if ((static_cast<DWORD>(GetWindowLong(window, GWL_EXSTYLE)) & WS_EX_TOPMOST) != 0) return true;
        window = GetWindowWord(window, GWW_HWNDPARENT);
    }
    return false;
}

bool TraceFirstPresent() {
    const char* value = std::getenv("GLIMRA_TRACE_FIRST_PRESENT");
    return value != nullptr && std::string_view(value) == "1";
}

class SdlBackend final : public Backend {
public:
    SdlBackend(std::unique_ptr<SdlWindow> window, ScreenPoint cursor, std::optional<ScreenPoint> pointer)
        : window_(std::move(window)),
          cursor_(cursor),
          translator_(window_->inputViewport(), cursor, pointer),
          wakeEvent_(SDL_RegisterEvents(1)),
          created_(Clock::now()) {}

    int screenWidth() const override { return window_->screenWidth(); }
    int screenHeight() const override { return window_->screenHeight(); }
    int initialCursorX() const override { return cursor_.x; }
    int initialCursorY() const override { return cursor_.y; }

    void collectInput(std::uint32_t now, InputSink& sink) override;
    void sleepUntil(std::optional<std::uint32_t> wakeAt) override;
    void screenChanged(const Screen&) override { dirty_ = true; }
    void warpCursor(int x, int y) override;
    void setCursorVisible(bool visible) override { window_->setCursorVisible(visible); }

private:
    void start();
    void followWindows();
    void windowEvent(const SDL_WindowEvent& event);
    bool framePending() const { return dirty_ || exposed_; }
    void presentIfDue();
    void traceFirstPresent() const;

    std::unique_ptr<SdlWindow> window_;
    ScreenPoint cursor_;
    InputTranslator translator_;
    std::uint32_t wakeEvent_;
    std::unique_ptr<SignalWatcher> watcher_;
    bool topmost_ = false;
    bool dirty_ = false;    // the screen changed since it was last shown
    bool exposed_ = false;  // the window lost what it showed
    bool presented_ = false;
    std::uint64_t shownPixels_ = 0;
    std::uint64_t shownColours_ = 0;
    Clock::time_point created_;
    Clock::time_point nextFrame_{};
};

void SdlBackend::start() {
    if (window_->shown()) return;
    // Waiting on SDL's queue, a host signal has to arrive there; the handlers are in
    // place once the module runs.
    if (wakeEvent_ != static_cast<std::uint32_t>(-1))
        watcher_ = std::make_unique<SignalWatcher>(HostSignalWakeFd(), wakeEvent_);
    // The window icon goes here: the module's icon resource 102 as a 32 x 32 image for
    // SdlWindow::setIcon, once the platform reads icon resources.
    window_->show(WindowTitle());
    translator_.setViewport(window_->inputViewport());
    exposed_ = true;
}

void SdlBackend::followWindows() {
    const bool topmost = TopmostWindowActive();
    if (topmost == topmost_) return;
    topmost_ = topmost;
    window_->keepOnTop(topmost);
    // A saver in a window leaves the keyboard to the rest of the desktop.
    if (window_->fullScreen()) window_->grabKeyboard(topmost);
}

void SdlBackend::windowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        window_->resized();
        translator_.setViewport(window_->inputViewport());
        exposed_ = true;
        break;
    case SDL_WINDOWEVENT_EXPOSED: exposed_ = true; break;
    default: break;
    }
}

void SdlBackend::collectInput(std::uint32_t, InputSink& sink) {
    start();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == wakeEvent_) continue;
        if (event.type == SDL_WINDOWEVENT) windowEvent(event.window);
        translator_.translate(event, sink);
    }
    translator_.flush(sink);
    presentIfDue();
}

void SdlBackend::sleepUntil(std::optional<std::uint32_t> wakeAt) {
    start();
    followWindows();
    presentIfDue();
    std::optional<int> timeout;
    if (wakeAt) timeout = std::max(0, static_cast<std::int32_t>(*wakeAt - Platform::current().now()));
    if (framePending()) {
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(nextFrame_ - Clock::now());
        const int untilFrame = static_cast<int>(std::max<std::chrono::milliseconds::rep>(wait.count(), 0));
        timeout = timeout ? std::min(*timeout, untilFrame) : untilFrame;
    }
    if (timeout == 0) return;
    // Waits without taking the event, which collectInput then reads.
    SDL_WaitEventTimeout(nullptr, timeout.value_or(-1));
}

void SdlBackend::warpCursor(int x, int y) {
    const ScreenPoint screen{x, y};
    if (!window_->shown()) {
        translator_.warped(screen, std::nullopt, SDL_GetTicks());
        return;
    }
    const ScreenPoint window = window_->inputViewport().toWindow(x, y);
    window_->warp(window);
    translator_.warped(screen, window, SDL_GetTicks());
}

void SdlBackend::presentIfDue() {
    if (!window_->shown() || !framePending()) return;
    const Clock::time_point now = Clock::now();
    if (now < nextFrame_) return;
    Screen& screen = Platform::current().gdi().screen();
    const Surface& pixels = screen.compose();
    const bool palette = screen.paletteDevice();
    const std::uint64_t colours = palette ? screen.systemPalette().version() : 0;
    const bool changed = !presented_ || screen.pixelVersion() != shownPixels_ || colours != shownColours_;
    dirty_ = false;
    if (!changed && !exposed_) return;
    exposed_ = false;
    shownPixels_ = screen.pixelVersion();
    shownColours_ = colours;
    if (palette) {
        const PaletteLut lut = PaletteLutOf(screen.systemPalette());
        window_->present(pixels, &lut);
    } else {
        window_->present(pixels, nullptr);
    }
    nextFrame_ = now + window_->refreshInterval();
    if (!presented_ && TraceFirstPresent()) traceFirstPresent();
    presented_ = true;
}

void SdlBackend::traceFirstPresent() const {
    using namespace std::chrono;
    const auto since = duration_cast<milliseconds>(Clock::now() - created_).count();
    const auto at = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    std::fprintf(stderr, "glimra: first frame presented at %lld ns since the epoch, %lld ms after the display opened\n",
                 static_cast<long long>(at), static_cast<long long>(since));
    std::fflush(stderr);
}

}  // namespace

std::unique_ptr<Backend> MakeSdlBackend(const PlatformConfig& config, std::string& error) {
    auto variable = [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        if (value == nullptr || *value == '\0') return std::nullopt;
        return std::string(value);
    };
    const std::optional<std::string> x11 = variable("DISPLAY");
    const std::optional<std::string> wayland = variable("WAYLAND_DISPLAY");
    if (!x11 && !wayland) {
        error = "no display to show the screen on (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                "use --display=headless to run without one";
        return nullptr;
    }
    // Only a display the user sees: SDL would otherwise fall back to drawing off screen,
    // and a saver nobody sees and no key can end would run for ever. SDL_VIDEODRIVER in
    // the environment still decides when it is set.
    std::string drivers = x11 ? "x11" : "";
    if (wayland) drivers += drivers.empty() ? "wayland" : ",wayland";
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());

    WindowPlan plan;
    plan.fullScreen = !config.window;
    plan.screenWidth = config.screenWidth;
    plan.screenHeight = config.screenHeight;
    std::string reason;
    std::unique_ptr<SdlWindow> window = SdlWindow::open(plan, reason);
    if (!window) {
        const std::string where = x11 ? "DISPLAY=" + *x11 : "WAYLAND_DISPLAY=" + *wayland;
        error = "cannot show the screen on " + where + " (" + reason + "); use --display=headless to run without one";
        return nullptr;
    }
    ScreenPoint cursor{window->screenWidth() / 2, window->screenHeight() / 2};
    const std::optional<ScreenPoint> pointer = window->pointer();
    if (pointer) cursor = window->inputViewport().toScreen(pointer->x, pointer->y);
    return std::make_unique<SdlBackend>(std::move(window), cursor, pointer);
}

}  // namespace glimra
