#include "display/sdl/desktop_backend.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <deque>
#include <map>
#include <optional>
#include <vector>

#include "display/desktop_scale.h"
#include "display/frame_pacing.h"
#include "display/sdl/desktop_density.h"
#include "display/sdl/event_wait.h"
#include "display/sdl/sdl_clipboard.h"
#include "display/sdl/sdl_events.h"
#include "display/sdl/sdl_window.h"
#include "display/sdl/x11_focus.h"
#include "display/sdl/x11_window_manager.h"
#include "display/shared/input_translator.h"
#include "kernel/windows_1252.h"
#include "platform_config.h"

namespace glimra {

namespace {

using Clock = std::chrono::steady_clock;

// Without a window to wait on yet, a wait looks again this often, so that a host signal
// is not missed for long.
constexpr int WindowlessWaitMs = 100;

// One top-level window of the module and the desktop window that shows it.
struct HostedWindow {
    WindowView view;
    std::unique_ptr<SdlWindow> window;
    SDL_Point at{};               // where it is on the desktop, as last asked or told
    std::deque<SDL_Point> asked;  // moves asked of the desktop and not yet seen done
    bool exposed = true;          // it lost what it showed
    std::optional<std::uint64_t> shownPixels;
    std::uint64_t shownColours = 0;
    bool desktopMoves = false;  // a press on the caption is the window manager's move
    int scale = 1;
    int density = 1;
};

// The desktop's question on each press of the first button: is it a move?
SDL_HitTestResult CaptionHitTest(SDL_Window*, const SDL_Point* area, void* data) {
    const HostedWindow& hosted = *static_cast<const HostedWindow*>(data);
    // A disabled window (a modal dialog's owner) does not move; the press is the module's.
    if (!hosted.desktopMoves || !hosted.view.enabled) return SDL_HITTEST_NORMAL;
    const int x = area->x * hosted.density / hosted.scale;
    const int y = area->y * hosted.density / hosted.scale;
    return hosted.view.caption.contains(x, y) ? SDL_HITTEST_DRAGGABLE : SDL_HITTEST_NORMAL;
}

class DesktopBackend final : public Backend {
public:
    // `scale`: the display's pixels to an emulated pixel; `density`: the display's pixels to
    // one of the desktop's units, in which windows are placed and sized.
    DesktopBackend(std::unique_ptr<SdlVideo> video, SDL_Rect monitor, int width, int height,
                   int scale, int density)
        : video_(std::move(video)),
          monitor_(monitor),
          width_(width),
          height_(height),
          scale_(scale),
          density_(density),
          cursor_(initialCursor()),
          translator_(Viewport::placed(width, height, 0, 0, toDesktop(width), toDesktop(height)),
                      cursor_) {}

    ~DesktopBackend() override {
        // The owned windows first: a window manager may act on an owner that goes first.
        while (!hosted_.empty()) hosted_.pop_back();
    }

    int screenWidth() const override { return width_; }
    int screenHeight() const override { return height_; }
    int initialCursorX() const override { return cursor_.x; }
    int initialCursorY() const override { return cursor_.y; }

    void collectInput(std::uint32_t now, InputSink& sink) override;
    void sleepUntil(std::optional<std::uint32_t> wakeAt) override;
    std::uint32_t refreshInterval() const override;
    void moduleLoaded(const ModuleLook& look) override { icon_ = look.icon; }
    void screenChanged() override { dirty_ = true; }
    bool wantsFrame(FrameMoment moment) const override;
    bool showsWindowsApart() const override { return true; }
    void windowsChanged(const std::vector<WindowView>& windows) override;
    void raiseWindows() override;
    void showWindow(std::uint32_t id, const PixelFrame& frame) override;
    void warpCursor(int x, int y) override;
    void setCursorVisible(bool visible) override {
        SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
    }
    std::string hostClipboardText() const override { return SdlClipboardText(); }
    void setHostClipboardText(std::string text) override { SetSdlClipboardText(text); }

private:
    ScreenPoint initialCursor() const;
    SDL_Rect desktopPlace(const Rect& place) const;
    SDL_Point screenPoint(SDL_Point desktop) const;
    Viewport viewportOf(const HostedWindow& hosted) const;
    HostedWindow* find(std::uint32_t id);
    HostedWindow* findBySdl(std::uint32_t sdlId);
    // Its owner, if it has one, is among the windows `below` it.
    std::unique_ptr<HostedWindow> open(const WindowView& view,
                                       const std::vector<std::unique_ptr<HostedWindow>>& below);
    void follow(HostedWindow& hosted, const WindowView& view);
    void moved(HostedWindow& hosted, SDL_Point at, InputSink& sink);
    void focusGained(HostedWindow& hosted);
    void handOnFocusOfGoingWindow(const std::vector<WindowView>& windows);
    void pressed(std::uint32_t sdlId);
    void windowEvent(const SDL_WindowEvent& event, InputSink& sink);
    bool framePending() const;
    void readDraggedPointer(InputSink& sink);

    std::unique_ptr<SdlVideo> video_;
    SDL_Rect monitor_;
    int width_;
    int height_;
    int scale_;
    int density_;
    int toDesktop(int emulated) const { return emulated * scale_ / density_; }
    // Toward minus infinity, so that a window just left of the monitor stays there.
    int fromDesktop(int units) const {
        const int pixels = units * density_;
        return pixels >= 0 ? pixels / scale_ : -((-pixels + scale_ - 1) / scale_);
    }
    ScreenPoint cursor_;
    InputTranslator translator_;
    std::unique_ptr<EventWait> wait_;
    std::vector<std::unique_ptr<HostedWindow>> hosted_;  // bottom to top
    std::optional<bool> desktopMoves_;
    // The module's, on each window the taskbar shows.
    std::optional<std::array<std::uint32_t, 32 * 32>> icon_;
    bool dirty_ = false;
    int buttonsHeld_ = 0;
    bool movedUnderPointer_ = false;  // a window moved while a button was held
    Clock::time_point nextFrame_{};
    Clock::time_point lastSleep_{};
};

ScreenPoint DesktopBackend::initialCursor() const {
    int x = 0;
    int y = 0;
    SDL_GetGlobalMouseState(&x, &y);
    return {std::clamp(fromDesktop(x - monitor_.x), 0, width_ - 1),
            std::clamp(fromDesktop(y - monitor_.y), 0, height_ - 1)};
}

SDL_Rect DesktopBackend::desktopPlace(const Rect& place) const {
    return {monitor_.x + toDesktop(place.left), monitor_.y + toDesktop(place.top),
            (place.width() * scale_ + density_ - 1) / density_,
            (place.height() * scale_ + density_ - 1) / density_};
}

SDL_Point DesktopBackend::screenPoint(SDL_Point desktop) const {
    return {fromDesktop(desktop.x - monitor_.x), fromDesktop(desktop.y - monitor_.y)};
}

// The emulated screen as the window sees it: its origin where the screen's would be.
Viewport DesktopBackend::viewportOf(const HostedWindow& hosted) const {
    const SDL_Point origin = screenPoint(hosted.at);
    return Viewport::placed(width_, height_, -toDesktop(origin.x), -toDesktop(origin.y),
                            toDesktop(width_), toDesktop(height_));
}

HostedWindow* DesktopBackend::find(std::uint32_t id) {
    for (const auto& h : hosted_)
        if (h->view.id == id) return h.get();
    return nullptr;
}

HostedWindow* DesktopBackend::findBySdl(std::uint32_t sdlId) {
    for (const auto& h : hosted_)
        if (h->window->id() == sdlId) return h.get();
    return nullptr;
}

std::unique_ptr<HostedWindow> DesktopBackend::open(
    const WindowView& view, const std::vector<std::unique_ptr<HostedWindow>>& below) {
    WindowPlan plan;
    plan.drawing = video_->drawing();
    plan.screenWidth = std::max(1, view.place.width());
    plan.screenHeight = std::max(1, view.place.height());
    SDL_Rect place = desktopPlace(view.place);
    place.w = std::max(1, place.w);
    place.h = std::max(1, place.h);
    plan.desktopPlace = place;
    plan.unmanaged = view.popup;
    std::string error;
    auto hosted = std::make_unique<HostedWindow>();
    hosted->window = SdlWindow::open(plan, error);
    if (!hosted->window) {
        std::fprintf(stderr, "glimra: cannot open a window for \"%s\": %s\n", view.title.c_str(),
                     error.c_str());
        return nullptr;
    }
    hosted->view = view;
    hosted->at = {place.x, place.y};
    hosted->scale = scale_;
    hosted->density = density_;
    SDL_Window* window = hosted->window->sdlWindow();
    if (!desktopMoves_) desktopMoves_ = DesktopMovesWindows(window);
    hosted->desktopMoves = *desktopMoves_;
    SDL_SetWindowHitTest(window, CaptionHitTest, hosted.get());
    for (const auto& owner : below)
        if (owner->view.id == view.owner) SDL_SetWindowModalFor(window, owner->window->sdlWindow());
    if (icon_ && !view.popup) hosted->window->setIcon(icon_->data());
    hosted->window->show(Utf8FromWindows1252(view.title), !view.popup);
    // The host-signal handlers are in place once the module runs.
    if (!wait_) wait_ = std::make_unique<EventWait>(window);
    translator_.setViewport(hosted->window->id(), viewportOf(*hosted));
    // A popup's focus, which bare X gives every window that maps, activates nothing.
    if (!view.popup) translator_.setFocusWindow(hosted->window->id(), view.id);
    return hosted;
}

void DesktopBackend::follow(HostedWindow& hosted, const WindowView& view) {
    SDL_Window* window = hosted.window->sdlWindow();
    if (view.title != hosted.view.title)
        SDL_SetWindowTitle(window, Utf8FromWindows1252(view.title).c_str());
    const SDL_Rect place = desktopPlace(view.place);
    if (screenPoint(hosted.at).x != view.place.left || screenPoint(hosted.at).y != view.place.top) {
        SDL_SetWindowPosition(window, place.x, place.y);
        hosted.at = {place.x, place.y};
        hosted.asked.push_back(hosted.at);
        movedUnderPointer_ = movedUnderPointer_ || buttonsHeld_ > 0;
        translator_.setViewport(hosted.window->id(), viewportOf(hosted));
    }
    hosted.view = view;
}

void DesktopBackend::windowsChanged(const std::vector<WindowView>& windows) {
    auto listed = [&](std::uint32_t id) {
        return std::any_of(windows.begin(), windows.end(),
                           [id](const WindowView& v) { return v.id == id; });
    };
    handOnFocusOfGoingWindow(windows);
    // Hidden or gone in the module, gone from the desktop; the owned ones first.
    bool focusGone = false;
    for (auto it = hosted_.rbegin(); it != hosted_.rend();) {
        if (listed((*it)->view.id)) {
            ++it;
            continue;
        }
        focusGone = focusGone || SDL_GetKeyboardFocus() == (*it)->window->sdlWindow();
        translator_.forgetWindow((*it)->window->id());
        it = std::make_reverse_iterator(hosted_.erase(std::next(it).base()));
    }
    const std::optional<std::uint32_t> activeBefore = [&]() -> std::optional<std::uint32_t> {
        for (const auto& h : hosted_)
            if (h->view.active) return h->view.id;
        return std::nullopt;
    }();
    std::vector<std::uint32_t> orderBefore;
    for (const auto& h : hosted_) orderBefore.push_back(h->view.id);
    std::vector<std::unique_ptr<HostedWindow>> ordered;
    for (const WindowView& view : windows) {
        auto old = std::find_if(hosted_.begin(), hosted_.end(),
                                [&](const auto& h) { return h && h->view.id == view.id; });
        // A window of another size is a window anew: its pictures are made for one size.
        if (old != hosted_.end() && ((*old)->view.place.width() != view.place.width() ||
                                     (*old)->view.place.height() != view.place.height())) {
            translator_.forgetWindow((*old)->window->id());
            old->reset();
        }
        if (old != hosted_.end() && *old) {
            follow(**old, view);
            ordered.push_back(std::move(*old));
        } else if (auto made = open(view, ordered)) {
            ordered.push_back(std::move(made));
        }
    }
    hosted_ = std::move(ordered);
    std::vector<std::uint32_t> orderAfter;
    for (const auto& h : hosted_) orderAfter.push_back(h->view.id);
    const bool reordered = orderAfter != orderBefore;
    // Bottom to top: a window manager keeps owned windows above their owners itself; bare
    // X needs the order told.
    if (reordered)
        for (const auto& h : hosted_) RaiseX11Window(h->window->sdlWindow());
    for (const auto& h : hosted_) {
        if (!h->view.active || (activeBefore == h->view.id && !focusGone)) continue;
        // The module activated a window itself, or the window with the focus went (bare X
        // leaves the focus nowhere then): the desktop's focus follows when the run has it.
        SDL_Window* focus = SDL_GetKeyboardFocus();
        if ((focus != nullptr || focusGone) && focus != h->window->sdlWindow()) {
            SDL_RaiseWindow(h->window->sdlWindow());
            if (!*desktopMoves_) TakeX11InputFocus(h->window->sdlWindow());
        }
    }
    dirty_ = true;
}

// X drops the focus of a window that goes on the root (or nowhere), where a key typed before
// it is taken again (by the window manager, if there is one) reaches no window of the run's:
// the window the module activates takes it first, the run's own focus to hand on.
void DesktopBackend::handOnFocusOfGoingWindow(const std::vector<WindowView>& windows) {
    SDL_Window* focus = SDL_GetKeyboardFocus();
    auto focused = std::find_if(hosted_.begin(), hosted_.end(),
                                [&](const auto& h) { return h->window->sdlWindow() == focus; });
    if (focused == hosted_.end()) return;
    const std::uint32_t going = (*focused)->view.id;
    if (std::any_of(windows.begin(), windows.end(),
                    [&](const WindowView& v) { return v.id == going; }))
        return;
    for (const WindowView& view : windows) {
        HostedWindow* next = view.active ? find(view.id) : nullptr;
        // One of another size is opened anew, and takes the focus as it maps.
        if (next != nullptr && next->view.place.width() == view.place.width() &&
            next->view.place.height() == view.place.height())
            TakeX11InputFocus(next->window->sdlWindow());
    }
}

void DesktopBackend::raiseWindows() {
    // Bottom to top, so that each stays above its owner; a window manager stacks them so
    // itself, bare X needs the order told.
    for (const auto& h : hosted_) RaiseX11Window(h->window->sdlWindow());
    // The module's active window, else its topmost one that can have the focus.
    HostedWindow* front = nullptr;
    for (const auto& h : hosted_)
        if (!h->view.popup) front = h.get();
    for (const auto& h : hosted_)
        if (h->view.active) front = h.get();
    if (front == nullptr) return;
    // The raise asks the window manager for the activation as well; bare X has none to ask.
    SDL_RaiseWindow(front->window->sdlWindow());
    if (!desktopMoves_.value_or(true)) TakeX11InputFocus(front->window->sdlWindow());
}

void DesktopBackend::focusGained(HostedWindow& hosted) {
    if (hosted.view.enabled) return;
    // A click on a modal dialog's owner leaves the dialog in front, and the keyboard there.
    // A window manager may refuse the raise's activation request as a theft of the focus
    // the click just gave: the focus, the run's own, is handed to the dialog as well.
    for (const auto& h : hosted_)
        if (h->view.active && h.get() != &hosted) {
            SDL_RaiseWindow(h->window->sdlWindow());
            TakeX11InputFocus(h->window->sdlWindow());
        }
}

// Bare X has nobody to give a clicked window the focus: the press does, as a window
// manager would.
void DesktopBackend::pressed(std::uint32_t sdlId) {
    HostedWindow* hosted = findBySdl(sdlId);
    if (hosted == nullptr || hosted->view.popup || desktopMoves_.value_or(true)) return;
    SDL_Window* window = hosted->window->sdlWindow();
    if (SDL_GetKeyboardFocus() == window) return;
    if (hosted->view.enabled) TakeX11InputFocus(window);
    else focusGained(*hosted);
}

void DesktopBackend::moved(HostedWindow& hosted, SDL_Point at, InputSink& sink) {
    // The echo of a move the module asked for, or of one before it, tells nothing new.
    auto echo = std::find_if(hosted.asked.begin(), hosted.asked.end(),
                             [&](const SDL_Point& p) { return p.x == at.x && p.y == at.y; });
    if (echo != hosted.asked.end()) {
        hosted.asked.erase(hosted.asked.begin(), echo + 1);
        return;
    }
    if (!hosted.asked.empty()) return;  // the desktop has not caught up with the module yet
    if (at.x == hosted.at.x && at.y == hosted.at.y) return;
    hosted.at = at;
    translator_.setViewport(hosted.window->id(), viewportOf(hosted));
    const SDL_Point screen = screenPoint(at);
    InputEvent event{InputEvent::Kind::WindowMoved};
    event.window = hosted.view.id;
    event.x = screen.x;
    event.y = screen.y;
    sink.queueInput(event);
}

void DesktopBackend::windowEvent(const SDL_WindowEvent& event, InputSink& sink) {
    HostedWindow* hosted = findBySdl(event.windowID);
    if (hosted == nullptr) return;
    switch (event.event) {
    case SDL_WINDOWEVENT_MOVED: moved(*hosted, {event.data1, event.data2}, sink); break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        hosted->window->resized();
        hosted->exposed = true;
        break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN: hosted->exposed = true; break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: focusGained(*hosted); break;
    default: break;
    }
}

void DesktopBackend::collectInput(std::uint32_t, InputSink& sink) {
    if (wait_) wait_->pump();
    else SDL_PumpEvents();
    if (!clock().isVirtual()) translator_.setTimeBase(clock().hostNow() - SDL_GetTicks());
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        if (wait_ && event.type == wait_->wakeEvent()) continue;
        // The module's windows close by their own system menu or keys; one request of
        // the desktop's is the module's to answer, not SDL's quit.
        if (event.type == SDL_QUIT) continue;
        if (event.type == SDL_WINDOWEVENT) windowEvent(event.window, sink);
        if (event.type == SDL_MOUSEBUTTONDOWN) {
            ++buttonsHeld_;
            pressed(event.button.windowID);
        }
        if (event.type == SDL_MOUSEBUTTONUP) {
            readDraggedPointer(sink);
            buttonsHeld_ = std::max(0, buttonsHeld_ - 1);
        }
        translator_.translate(HostEventOf(event), sink);
    }
    readDraggedPointer(sink);
    if (buttonsHeld_ == 0) movedUnderPointer_ = false;
    translator_.endOfEvents(sink);
}

// A window that follows the pointer (the module's own move loop) keeps the pointer at the
// same place in it, and SDL reports no motion that leaves a window's coordinates as they
// were: while one is dragged, the pointer is read on the desktop itself.
void DesktopBackend::readDraggedPointer(InputSink& sink) {
    if (!movedUnderPointer_ || buttonsHeld_ == 0) return;
    int x = 0;
    int y = 0;
    SDL_GetGlobalMouseState(&x, &y);
    const SDL_Point screen = screenPoint({x, y});
    translator_.movedTo({std::clamp(screen.x, 0, width_ - 1), std::clamp(screen.y, 0, height_ - 1)},
                        sink);
}

bool DesktopBackend::framePending() const {
    return dirty_ ||
           std::any_of(hosted_.begin(), hosted_.end(), [](const auto& h) { return h->exposed; });
}

// A loop that sleeps shows its frames before each sleep, with all it owed handed out;
// one that has not slept for a refresh shows them after taking input in.
bool DesktopBackend::wantsFrame(FrameMoment moment) const {
    if (hosted_.empty() || !framePending()) return false;
    const Clock::time_point now = Clock::now();
    if (now < nextFrame_) return false;
    const auto refresh = std::chrono::milliseconds(refreshInterval());
    return moment == FrameMoment::BeforeSleep || now - lastSleep_ > refresh;
}

void DesktopBackend::showWindow(std::uint32_t id, const PixelFrame& frame) {
    dirty_ = false;
    HostedWindow* hosted = find(id);
    if (hosted == nullptr) return;
    const std::uint64_t colours = frame.palette != nullptr ? frame.palette->version() : 0;
    if (!hosted->exposed && hosted->shownPixels == frame.version && hosted->shownColours == colours)
        return;
    hosted->exposed = false;
    hosted->shownPixels = frame.version;
    hosted->shownColours = colours;
    hosted->window->present(*frame.pixels, frame.version, frame.palette);
    nextFrame_ = Clock::now() + std::chrono::milliseconds(refreshInterval());
}

void DesktopBackend::sleepUntil(std::optional<std::uint32_t> wakeAt) {
    std::optional<int> timeout = SleepMilliseconds(
        wakeAt, clock().hostNow(), framePending() ? std::optional(nextFrame_) : std::nullopt,
        refreshInterval());
    // A drag that moves a window is looked at each refresh: no event tells of it.
    if (movedUnderPointer_ && buttonsHeld_ > 0)
        timeout = std::min(timeout.value_or(INT_MAX), static_cast<int>(refreshInterval()));
    lastSleep_ = Clock::now();
    if (timeout == 0) return;
    if (wait_) {
        wait_->wait(timeout);
        return;
    }
    SDL_WaitEventTimeout(nullptr, std::min(timeout.value_or(WindowlessWaitMs), WindowlessWaitMs));
}

std::uint32_t DesktopBackend::refreshInterval() const {
    if (hosted_.empty()) return 16;
    const auto interval =
        std::chrono::round<std::chrono::milliseconds>(hosted_.front()->window->refreshInterval());
    return static_cast<std::uint32_t>(
        std::max<std::chrono::milliseconds::rep>(interval.count(), 1));
}

void DesktopBackend::warpCursor(int x, int y) {
    const ScreenPoint screen{x, y};
    // Into the topmost window there, else the active one; Wayland moves no pointer.
    HostedWindow* target = nullptr;
    for (const auto& h : hosted_)
        if (h->view.place.contains(x, y)) target = h.get();
    if (target == nullptr)
        for (const auto& h : hosted_)
            if (h->view.active) target = h.get();
    if (target == nullptr || SdlVideo::onWayland()) {
        translator_.warped(screen, std::nullopt, SDL_GetTicks());
        return;
    }
    const ScreenPoint window = viewportOf(*target).toWindow(x, y);
    target->window->warp(window);
    translator_.warped(screen, window, SDL_GetTicks(), target->window->id());
}

}  // namespace

std::unique_ptr<Backend> OpenDesktopBackend(const PlatformConfig& config, std::string& reason) {
    std::unique_ptr<SdlVideo> video = SdlVideo::start(true, reason);
    if (!video) return nullptr;
    const std::vector<SDL_Rect> monitors = SdlVideo::monitors();
    if (monitors.empty()) {
        const std::string why = SDL_GetError();
        reason = "the display reports no monitor" + (why.empty() ? std::string() : ": " + why);
        return nullptr;
    }
    const int monitorIndex = SdlVideo::pointerMonitor(monitors);
    const SDL_Rect monitor = monitors[monitorIndex];
    const int scale = std::max(1, config.scale.value_or(DesktopScale(ReadDesktopDensity())));
    const int density = std::max(1, SdlVideo::density(monitorIndex));
    const int width = config.screenWidth.value_or(std::max(1, monitor.w * density / scale));
    const int height = config.screenHeight.value_or(std::max(1, monitor.h * density / scale));
    return std::make_unique<DesktopBackend>(std::move(video), monitor, width, height, scale,
                                            density);
}

}  // namespace glimra
