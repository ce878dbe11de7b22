/*
 * Builds the windows for one emulated screen and keeps them matched to the monitors. Opening
 * starts SDL, reads the monitor list, settles the screen's size and makes hidden windows. In full
 * screen each layout view goes with the monitor of the same index. Showing comes later, and the
 * title, icon, keyboard grab and on-top state are remembered so that a window opened afterwards
 * can be given them too. When the monitors change, the layout is planned again for the same screen
 * size, and windows that still fit are reused.
 */
#include "display/sdl/monitor_windows.h"

#include <algorithm>
#include <cstdio>

#include "display/sdl/desktop_density.h"
#include "display/sdl/x11_pointer.h"

namespace glimra {

namespace {

MonitorRect RectOf(const SDL_Rect& r) { return {r.x, r.y, r.w, r.h}; }

// Place and size together stand for a monitor's identity, so one that changes its resolution
// counts as another monitor.
bool SamePlace(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

}  // namespace

std::unique_ptr<MonitorWindows> MonitorWindows::open(const PlatformConfig& config,
                                                     std::string& error) {
    std::unique_ptr<MonitorWindows> windows(new MonitorWindows());
    windows->fullScreen_ = !config.window;
    windows->mode_ = config.monitors;
    // SDL's video has to run before the monitors can be read. The last argument says that this
    // caller follows the OpenGL probe, so on X11 windows open without waiting for its answer.
    windows->video_ = SdlVideo::start(config.window, error, true);
    if (!windows->video_) return nullptr;
    windows->monitors_ = SdlVideo::monitors();
    if (windows->monitors_.empty()) {
        const std::string reason = SDL_GetError();
        error = "the display reports no monitor" + (reason.empty() ? std::string() : ": " + reason);
        return nullptr;
    }
    // The argument of `value_or` is evaluated in any case: the desktop's density is read even when
    // the configuration gives a scale.
    windows->scale_ = config.scale.value_or(DesktopScale(ReadDesktopDensity()));
    if (!windows->fullScreen_) {
        WindowPlan plan;
        plan.drawing = windows->video_->drawing();
        plan.display = SdlVideo::pointerMonitor(windows->monitors_);
        plan.scale = windows->scale_;
        plan.density = SdlVideo::density(plan.display);
        // The window's size follows from these: 640 wide at scale 2 and density 2 gives (640 * 2 +
        // 1) / 2 = 640 desktop units, rounded up where it does not divide.
        plan.screenWidth = windows->screenWidth_ = config.screenWidth.value_or(640);
        plan.screenHeight = windows->screenHeight_ = config.screenHeight.value_or(480);
        auto window = SdlWindow::open(plan, error);
        if (!window) return nullptr;
        windows->windows_.push_back(std::move(window));
        return windows;
    }
    std::vector<MonitorRect> monitors;
    for (const SDL_Rect& m : windows->monitors_) monitors.push_back(RectOf(m));
    const MonitorLayout layout =
        PlanMonitors(monitors, config.monitors, config.screenWidth, config.screenHeight,
                     windows->scale_, SdlVideo::density(0));
    // Set before the loop, since `planFor` reads the screen's size from these members.
    windows->screenWidth_ = layout.screenWidth;
    windows->screenHeight_ = layout.screenHeight;
    windows->screenMonitors_ = layout.screenMonitors;
    for (std::size_t i = 0; i < layout.views.size(); ++i) {
        auto window = SdlWindow::open(windows->planFor(layout.views[i], i), error);
        // At the start one window that fails ends the whole opening; `followMonitors` instead goes
        // on without it.
        if (!window) return nullptr;
        windows->windows_.push_back(std::move(window));
    }
    return windows;
}

MonitorWindows::~MonitorWindows() {
    // The windows go first: their destructors still call SDL, which the end of `video_` shuts
    // down.
    windows_.clear();
    video_.reset();
}

// `index` must be valid in `monitors_`, which therefore has to be current before the call. Scale
// and density are left alone, as a full-screen window takes its size from the monitor's bounds.
WindowPlan MonitorWindows::planFor(const MonitorView& view, std::size_t index) const {
    WindowPlan plan;
    // Off X11 this may wait for the OpenGL probe's answer.
    plan.drawing = video_->drawing();
    plan.fullScreen = true;
    plan.display = static_cast<int>(index);
    plan.bounds = monitors_[index];
    plan.screenWidth = screenWidth_;
    plan.screenHeight = screenHeight_;
    plan.showsScreen = view.showsScreen;
    plan.picture = view.picture;
    // A frame waits for one display's refresh, not for each in turn.
    plan.waitsForRefresh = index == 0;
    // Such a window is made override-redirect and without SDL's full-screen state: its bounds
    // alone make it cover the monitor.
    plan.unmanaged = index > 0 && !SdlVideo::onWayland();
    return plan;
}

// The result stays owned by `windows_` and may be gone after `followMonitors`.
SdlWindow* MonitorWindows::find(std::uint32_t windowId) const {
    for (const auto& w : windows_)
        if (w->id() == windowId) return w.get();
    return nullptr;
}

std::optional<MonitorWindows::Pointer> MonitorWindows::pointer() const {
    // Full-screen windows can answer before they are shown, because their place is then the
    // planned bounds.
    if (!fullScreen_ && !shown_) return std::nullopt;
    // A window the window manager placed may not know its own place yet: the X server
    // answers in the window's terms.
    if (!fullScreen_ && SdlVideo::onX11()) {
        const std::optional<ScreenPoint> at = X11PointerInWindow(first().sdlWindow());
        if (!at) return std::nullopt;
        return Pointer{first().id(), *at, first().inputViewport().toScreen(at->x, at->y)};
    }
    SDL_Point at{};
    SDL_GetGlobalMouseState(&at.x, &at.y);
    for (const auto& w : windows_) {
        const SDL_Rect place = w->place();
        if (!SDL_PointInRect(&at, &place)) continue;
        // With a window at 1920,0 a pointer at 2000,50 on the desktop is at 80,50 in the window.
        const ScreenPoint window{at.x - place.x, at.y - place.y};
        return Pointer{w->id(), window, w->inputViewport().toScreen(window.x, window.y)};
    }
    return std::nullopt;
}

// Brings a window opened after `show` to the state the others already have.
void MonitorWindows::dress(SdlWindow& window) {
    if (icon_) window.setIcon(icon_->data());
    window.show(title_);
    window.keepOnTop(onTop_);
    if (grabbed_) window.grabKeyboard(true);
}

void MonitorWindows::show(const std::string& title, const std::uint32_t* icon32x32) {
    title_ = title;
    if (icon32x32 != nullptr) {
        icon_.emplace();
        // Copied, so that windows opened later can have the icon without the caller's pixels.
        std::copy(icon32x32, icon32x32 + 32 * 32, icon_->begin());
    }
    if (shown_) {
        // Shown before the module said what it is called.
        for (const auto& w : windows_) {
            if (icon_) w->setIcon(icon_->data());
            w->setTitle(title_);
        }
        return;
    }
    // The primary monitor's window last, so that it has the keyboard.
    for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) {
        if (icon_) (*it)->setIcon(icon_->data());
        (*it)->show(title_);
    }
    shown_ = true;
}

void MonitorWindows::keepOnTop(bool onTop) {
    onTop_ = onTop;
    for (const auto& w : windows_) w->keepOnTop(onTop);
}

// One window can hold the keyboard: the one with the focus, else the primary monitor's.
void MonitorWindows::grabKeyboard(bool grab) {
    grabbed_ = grab;
    SDL_Window* focus = SDL_GetKeyboardFocus();
    SdlWindow* holder = focus != nullptr ? find(SDL_GetWindowID(focus)) : nullptr;
    (holder != nullptr ? *holder : first()).grabKeyboard(grab);
}

void MonitorWindows::reclaimKeyboard() { first().reclaimKeyboard(); }

void MonitorWindows::setCursorVisible(bool visible) {
    cursorVisible_ = visible;
    // SDL has one cursor state for the whole program, so one window is enough.
    first().setCursorVisible(visible);
}

SdlWindow& MonitorWindows::windowFor(ScreenPoint screen) const {
    // `screenMonitors_` is empty unless the screen is spanned, and the search then starts with the
    // mouse focus below.
    for (std::size_t i = 0; i < screenMonitors_.size() && i < monitors_.size(); ++i) {
        const MonitorRect& m = screenMonitors_[i];
        // Right and bottom edges are outside: with a part from 0 and 1920 wide, x = 1919 is in it
        // and x = 1920 belongs to its neighbour.
        if (screen.x < m.left || screen.y < m.top || screen.x >= m.left + m.width ||
            screen.y >= m.top + m.height)
            continue;
        // Matched by place, not index: a monitor that could not be covered has no entry in
        // `windows_`, which shifts those after it.
        for (const auto& w : windows_)
            if (SamePlace(w->bounds(), monitors_[i])) return *w;
    }
    if (SDL_Window* focus = SDL_GetMouseFocus())
        if (SdlWindow* w = find(SDL_GetWindowID(focus))) return *w;
    return first();
}

bool MonitorWindows::followMonitors() {
    if (!fullScreen_) return false;
    const std::vector<SDL_Rect> now = SdlVideo::monitors();
    // With no monitor left there is nothing to cover; the windows wait for one to come.
    if (now.empty()) return false;
    // The sizes are compared first, as `std::equal` would read past the end of a shorter
    // `monitors_`. The same monitors in another order count as a change.
    const bool same = now.size() == monitors_.size() &&
                      std::equal(now.begin(), now.end(), monitors_.begin(), SamePlace);
    if (same) return false;
    monitors_ = now;
    std::vector<MonitorRect> monitors;
    for (const SDL_Rect& m : monitors_) monitors.push_back(RectOf(m));
    // The module knows the screen's size from the start: it stays.
    const MonitorLayout layout = PlanMonitors(monitors, mode_, screenWidth_, screenHeight_);
    screenMonitors_ = layout.screenMonitors;
    std::vector<std::unique_ptr<SdlWindow>> kept;
    for (std::size_t i = 0; i < layout.views.size(); ++i) {
        const MonitorView& view = layout.views[i];
        auto old = std::find_if(windows_.begin(), windows_.end(),
                                [&](const std::unique_ptr<SdlWindow>& w) {
                                    // Windows already moved to `kept` leave null behind, hence the
                                    // first test. A black window has no texture for the screen, so
                                    // one whose role changes is not reused.
                                    return w && SamePlace(w->bounds(), monitors_[i]) &&
                                           w->showsScreen() == view.showsScreen;
                                });
        if (old != windows_.end()) {
            (*old)->replan(view.showsScreen, view.picture);
            kept.push_back(std::move(*old));
            continue;
        }
        std::string error;
        auto window = SdlWindow::open(planFor(view, i), error);
        if (!window) {
            std::fprintf(stderr, "glimra: cannot cover the monitor at %d,%d (%dx%d): %s\n",
                         monitors_[i].x, monitors_[i].y, monitors_[i].w, monitors_[i].h,
                         error.c_str());
            continue;
        }
        if (shown_) dress(*window);
        kept.push_back(std::move(window));
    }
    // A monitor that cannot be covered leaves the rest; the last window stays in any case.
    if (kept.empty()) return false;
    // Windows not kept close only here, after their replacements have opened.
    windows_ = std::move(kept);
    if (shown_) setCursorVisible(cursorVisible_);
    return true;
}

bool MonitorWindows::switchToOpenGl() {
    std::string why;
    // On failure `why` holds the reason printed below.
    const std::shared_ptr<const GlxLibrary> library = video_->glx(why);
    bool switched = library != nullptr;
    // The first failure stops further switching, and black windows are passed over. The `false`
    // refuses an OpenGL that draws on the processor.
    for (const auto& w : windows_)
        if (switched && w->showsScreen()) switched = w->switchToOpenGl(library, false, why);
    if (!switched)
        std::fprintf(stderr, "glimra: frames stay the window's own pixels: %s\n", why.c_str());
    return switched;
}

void MonitorWindows::present(const Surface& pixels, std::uint64_t version,
                             const SystemPalette* palette) {
    // Each window gets the same pixels and scales them to its own viewport; one that does not show
    // the screen paints itself black.
    for (const auto& w : windows_) w->present(pixels, version, palette);
}

}  // namespace glimra
