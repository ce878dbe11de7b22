#include "display/sdl/sdl_backend.h"

#include <time.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include <win31.h>

#include "display/frame_pacing.h"
#include "display/sdl/desktop_backend.h"
#include "display/sdl/event_wait.h"
#include "display/sdl/monitor_windows.h"
#include "display/sdl/sdl_clipboard.h"
#include "display/sdl/sdl_events.h"
#include "display/sdl/x11_screen_lock.h"
#include "display/shared/input_translator.h"
#include "platform_config.h"

namespace glimra {

namespace {

using Clock = std::chrono::steady_clock;

// Showing frames takes at most one part in this many of the processor's time: at 1920 x
// 1080, where the processor draws the frames, a palette stepping every millisecond
// is then shown some 25 times a second.
constexpr int FrameTimeShare = 20;

// The processor time the process has used: what a frame costs, without the waits for the
// display's refresh or for the X server, and with the threads of an OpenGL that draws on
// the processor.
std::chrono::nanoseconds ProcessTime() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

// The active window is topmost, or owned by one (a prompt over the saver).
bool TopmostWindowActive(const std::vector<WindowView>& windows) {
    return std::any_of(windows.begin(), windows.end(),
                       [](const WindowView& w) { return w.active && w.topmost; });
}

// Lines on standard error for measurements: GLIMRA_TRACE_FIRST_PRESENT=1 for the first
// frame shown, and for the OpenGL probe's answer and the way frames go from then on;
// GLIMRA_TRACE_NEW_PIXELS=1 for every frame that shows new pixels (not only new colours).
bool Tracing(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && std::string_view(value) == "1";
}

void Trace(const std::string& what, Clock::time_point since) {
    using namespace std::chrono;
    const auto after = duration_cast<milliseconds>(Clock::now() - since).count();
    const auto at = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    std::fprintf(stderr,
                 "glimra: %s at %lld ns since the epoch, %lld ms after the display opened\n",
                 what.c_str(), static_cast<long long>(at), static_cast<long long>(after));
    std::fflush(stderr);
}

std::string ProbeAnswerText(const OpenGlProbe& probe) {
    if (probe.childFailed) return "failed";
    return probe.renderer ? "OpenGL by " + *probe.renderer : "no OpenGL";
}

class SdlBackend final : public Backend {
public:
    SdlBackend(std::unique_ptr<MonitorWindows> windows, ScreenPoint cursor,
               std::optional<MonitorWindows::Pointer> pointer)
        : windows_(std::move(windows)),
          cursor_(cursor),
          translator_(windows_->first().inputViewport(), cursor,
                      pointer ? std::optional<ScreenPoint>(pointer->window) : std::nullopt),
          created_(Clock::now()) {
        followViewports();
    }

    int screenWidth() const override { return windows_->screenWidth(); }
    int screenHeight() const override { return windows_->screenHeight(); }
    int initialCursorX() const override { return cursor_.x; }
    int initialCursorY() const override { return cursor_.y; }
    std::vector<MonitorRect> monitors() const override { return windows_->screenMonitors(); }

    void collectInput(std::uint32_t now, InputSink& sink) override;
    void sleepUntil(std::optional<std::uint32_t> wakeAt) override;
    std::uint32_t refreshInterval() const override;
    bool hostGone() const override { return closed_; }
    void moduleLoaded(const ModuleLook& look) override { look_ = look; }
    void setScreenLocked(bool locked) override;
    void screenChanged() override { dirty_ = true; }
    bool wantsFrame(FrameMoment moment) const override;
    void windowsChanged(const std::vector<WindowView>& windows) override;
    void showScreen(const PixelFrame& frame) override;
    void warpCursor(int x, int y) override;
    void setCursorVisible(bool visible) override { windows_->setCursorVisible(visible); }
    std::string hostClipboardText() const override;
    void setHostClipboardText(std::string text) override;

private:
    void start();
    void followProbe();
    void followWindows();
    void followViewports();
    void windowEvent(const SDL_WindowEvent& event);
    void followLock();
    bool framePending() const { return dirty_ || exposed_; }

    std::unique_ptr<MonitorWindows> windows_;
    ModuleLook look_;  // the saver's name and icon, on its windows
    ScreenPoint cursor_;
    InputTranslator translator_;
    std::unique_ptr<EventWait> wait_;
    bool locked_ = false;                  // the module's windows are a locked screen
    bool moduleShows_ = false;             // the module has a window on the screen
    std::unique_ptr<X11ScreenLock> lock_;  // held while both are so, full screen on X11
    bool topmost_ = false;
    bool topmostWanted_ = false;  // a topmost window is active in the module
    bool closed_ = false;         // the window manager closed the saver's window
    bool dirty_ = false;          // the screen changed since it was last shown
    bool exposed_ = false;        // a window lost what it showed
    bool focusLost_ = false;      // a window lost the focus in this batch of events
    bool monitorsChanged_ = false;
    bool presented_ = false;
    std::uint64_t shownPixels_ = 0;
    std::uint64_t shownColours_ = 0;
    Clock::time_point created_;
    const bool traceFirst_ = Tracing("GLIMRA_TRACE_FIRST_PRESENT");
    const bool traceNewPixels_ = Tracing("GLIMRA_TRACE_NEW_PIXELS");
    FrameBudget budget_{FrameTimeShare};  // measured in the processor time of a frame
    Clock::time_point lastSleep_{};       // when the loop last went to sleep
};

void SdlBackend::start() {
    if (wait_) return;
    windows_->show(look_.title, look_.icon ? look_.icon->data() : nullptr);
    followViewports();
    exposed_ = true;
    // The host-signal handlers are in place once the module runs.
    wait_ = std::make_unique<EventWait>(windows_->first().sdlWindow());
    followLock();
}

void SdlBackend::setScreenLocked(bool locked) {
    locked_ = locked;
    if (windows_->shown()) followLock();
}

// Held from the first frame to the module's last window, also in between, as a prompt
// takes over from the saver window, when no topmost window is active for a moment.
void SdlBackend::followLock() {
    const bool hold = locked_ && moduleShows_ && windows_->fullScreen() && windows_->shown();
    if (!hold) lock_.reset();
    else if (!lock_) lock_ = X11ScreenLock::of(windows_->first().sdlWindow());
}

void SdlBackend::followViewports() {
    translator_.setViewport(windows_->first().inputViewport());
    for (const auto& w : windows_->windows()) translator_.setViewport(w->id(), w->inputViewport());
}

void SdlBackend::windowsChanged(const std::vector<WindowView>& windows) {
    topmostWanted_ = TopmostWindowActive(windows);
    moduleShows_ = !windows.empty();
    if (windows_->shown()) {
        followWindows();
        followLock();
    }
}

void SdlBackend::followWindows() {
    const bool topmost = topmostWanted_;
    if (topmost == topmost_) return;
    topmost_ = topmost;
    windows_->keepOnTop(topmost);
    // A saver in a window leaves the keyboard to the rest of the desktop. A locked screen
    // holds it through its lock: SDL's release would be the lock's too.
    if (windows_->fullScreen() && !lock_) windows_->grabKeyboard(topmost);
}

void SdlBackend::windowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        if (SdlWindow* window = windows_->find(event.windowID)) {
            window->resized();
            translator_.setViewport(window->id(), window->inputViewport());
            if (window == &windows_->first()) translator_.setViewport(window->inputViewport());
        }
        exposed_ = true;
        break;
    case SDL_WINDOWEVENT_EXPOSED: exposed_ = true; break;
    case SDL_WINDOWEVENT_FOCUS_LOST: focusLost_ = true; break;
    // A window that moved (a monitor moved on the desktop) may be on another monitor now.
    case SDL_WINDOWEVENT_MOVED:
    case SDL_WINDOWEVENT_DISPLAY_CHANGED: monitorsChanged_ = true; break;
    default: break;
    }
}

void SdlBackend::followProbe() {
    const std::optional<OpenGlProbe> answer = windows_->probeAnswer();
    if (!answer) return;
    if (traceFirst_)
        Trace("the OpenGL probe answered (" + ProbeAnswerText(*answer) + ")", created_);
    // OpenGL on the processor costs more than the window's own pixels. The frame that
    // follows a switch shows the same screen the new way.
    if (answer->onGraphicsProcessor() && windows_->switchToOpenGl()) exposed_ = true;
    if (traceFirst_) Trace("frames go as " + windows_->first().presentation(), created_);
}

void SdlBackend::collectInput(std::uint32_t, InputSink& sink) {
    start();
    followProbe();
    wait_->pump();
    // On the real clock input takes its place among the timers by when SDL took it in.
    if (!clock().isVirtual()) translator_.setTimeBase(clock().hostNow() - SDL_GetTicks());
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        if (event.type == wait_->wakeEvent()) continue;
        if (lock_) lock_->seen(event);
        if (event.type == SDL_SYSWMEVENT) continue;
        if (event.type == SDL_WINDOWEVENT) windowEvent(event.window);
        if (event.type == SDL_DISPLAYEVENT) monitorsChanged_ = true;
        // The window manager's close of a saver in a window ends it as a signal would; full
        // screen, the request is the module's, which takes no notice of it.
        const bool closing =
            event.type == SDL_QUIT ||
            (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE);
        if (closing && !windows_->fullScreen()) {
            closed_ = true;
            continue;
        }
        translator_.translate(HostEventOf(event), sink);
    }
    translator_.endOfEvents(sink);
    if (monitorsChanged_) {
        monitorsChanged_ = false;
        if (windows_->followMonitors()) {
            followViewports();
            exposed_ = true;
        }
    }
    // A full-screen saver keeps the keyboard wherever the host's focus went: only the
    // module decides when it ends, and a locked screen must still take the password.
    // The focus going to its window on another monitor stays its own.
    if (focusLost_ && topmost_ && windows_->fullScreen() && !translator_.focused())
        windows_->reclaimKeyboard();
    focusLost_ = false;
    if (lock_) {
        std::vector<SDL_Window*> shown;
        for (const auto& w : windows_->windows()) shown.push_back(w->sdlWindow());
        lock_->hold(shown);
    }
}

void SdlBackend::sleepUntil(std::optional<std::uint32_t> wakeAt) {
    start();
    followWindows();
    std::optional<int> timeout = SleepMilliseconds(
        wakeAt, clock().hostNow(),
        framePending() ? std::optional(budget_.nextFrame()) : std::nullopt, refreshInterval());
    if (const std::optional<int> retry = lock_ ? lock_->retryInMs() : std::nullopt)
        timeout = std::min(timeout.value_or(*retry), *retry);
    lastSleep_ = Clock::now();
    if (timeout == 0) return;
    wait_->wait(timeout, windows_->probeFd());
}

std::uint32_t SdlBackend::refreshInterval() const {
    const auto interval =
        std::chrono::round<std::chrono::milliseconds>(windows_->refreshInterval());
    return static_cast<std::uint32_t>(
        std::max<std::chrono::milliseconds::rep>(interval.count(), 1));
}

void SdlBackend::warpCursor(int x, int y) {
    const ScreenPoint screen{x, y};
    // Wayland lets no client move the pointer: the emulated cursor moves alone, and no
    // motion of the pointer is to be taken for the move's echo.
    if (!windows_->shown() || SdlVideo::onWayland()) {
        translator_.warped(screen, std::nullopt, SDL_GetTicks());
        return;
    }
    SdlWindow& target = windows_->windowFor(screen);
    const ScreenPoint window = target.inputViewport().toWindow(x, y);
    target.warp(window);
    translator_.warped(screen, window, SDL_GetTicks(), target.id());
}

// A loop that sleeps shows its frames before each sleep, with all it owed handed out;
// one that has not slept for a refresh shows them after taking input in.
bool SdlBackend::wantsFrame(FrameMoment moment) const {
    if (!windows_->shown() || !framePending()) return false;
    const Clock::time_point now = Clock::now();
    if (now < budget_.nextFrame()) return false;
    return moment == FrameMoment::BeforeSleep || now - lastSleep_ > windows_->refreshInterval();
}

void SdlBackend::showScreen(const PixelFrame& frame) {
    const Clock::time_point now = Clock::now();
    const std::chrono::nanoseconds startedAt = ProcessTime();
    const std::uint64_t colours = frame.palette != nullptr ? frame.palette->version() : 0;
    const bool newPixels = !presented_ || frame.version != shownPixels_;
    const bool changed = newPixels || colours != shownColours_;
    dirty_ = false;
    if (!changed && !exposed_) return;
    exposed_ = false;
    shownPixels_ = frame.version;
    shownColours_ = colours;
    windows_->present(*frame.pixels, shownPixels_, frame.palette);
    if (!presented_) windows_->releaseProbe();
    budget_.shown(now, ProcessTime() - startedAt, windows_->refreshInterval());
    if (!presented_ && traceFirst_) Trace("first frame presented", created_);
    if (newPixels && traceNewPixels_) Trace("new pixels presented", created_);
    presented_ = true;
}

std::string SdlBackend::hostClipboardText() const { return SdlClipboardText(); }

void SdlBackend::setHostClipboardText(std::string text) { SetSdlClipboardText(text); }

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
        error =
            "no display to show the screen on (neither DISPLAY nor WAYLAND_DISPLAY is set); "
            "use --display=headless to run without one";
        return nullptr;
    }
    // Only a display the user sees: SDL would otherwise fall back to drawing off screen,
    // and a saver nobody sees and no key can end would run for ever. SDL_VIDEODRIVER in
    // the environment still decides when it is set.
    // A Wayland desktop's own protocol first: its X server is there for older programs,
    // and an X client is placed on the outputs as the compositor likes.
    std::string drivers = wayland ? "wayland" : "";
    if (x11) drivers += drivers.empty() ? "x11" : ",x11";
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());

    std::string reason;
    std::unique_ptr<MonitorWindows> windows;
    std::unique_ptr<Backend> desktop;
    if (config.desktopWindows) desktop = OpenDesktopBackend(config, reason);
    else windows = MonitorWindows::open(config, reason);
    if (!windows && !desktop) {
        const char* driver = SDL_GetHint(SDL_HINT_VIDEODRIVER);
        const bool onX11 = !wayland || (driver != nullptr && std::string_view(driver) == "x11");
        const std::string where = onX11 ? "DISPLAY=" + *x11 : "WAYLAND_DISPLAY=" + *wayland;
        error = "cannot show the screen on " + where + " (" + reason +
                "); use --display=headless to run without one";
        return nullptr;
    }
    if (desktop) return desktop;
    // A window opens where the window manager puts it, maybe under the pointer: it shows
    // now, so that the cursor starts where the pointer rests and the pointer's first
    // motion there is no move.
    if (!windows->fullScreen()) windows->show({}, nullptr);
    ScreenPoint cursor{windows->screenWidth() / 2, windows->screenHeight() / 2};
    const std::optional<MonitorWindows::Pointer> pointer = windows->pointer();
    if (pointer) cursor = pointer->screen;
    return std::make_unique<SdlBackend>(std::move(windows), cursor, pointer);
}

}  // namespace glimra
