#include "display/wayland/wayland_backend.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <vector>

#include <wayland-client.h>

#include "display/desktop_scale.h"
#include "display/frame_pacing.h"
#include "display/shared/input_translator.h"
#include "display/shared/monitor_layout.h"
#include "display/wayland/output_surface.h"
#include "display/wayland/picture_drawing.h"
#include "display/wayland/wayland_session.h"

namespace glimra {

namespace {

// A saver in a window: the screen's size when none is given, and the id of its one surface.
constexpr int DefaultWindowWidth = 640;
constexpr int DefaultWindowHeight = 480;
constexpr std::uint32_t WindowedSurfaceId = 1;

std::vector<MonitorRect> MonitorsOf(const std::vector<const OutputInfo*>& outputs) {
    std::vector<MonitorRect> monitors;
    for (const OutputInfo* output : outputs)
        monitors.push_back({output->left(), output->top(), output->width(), output->height()});
    return monitors;
}

int DensityOf(const std::vector<const OutputInfo*>& outputs) {
    int density = 1;
    for (const OutputInfo* output : outputs) density = std::max(density, output->scale);
    return density;
}

class WaylandBackend final : public Backend {
public:
    WaylandBackend(const PlatformConfig& config, std::unique_ptr<WaylandDisplay> display);
    ~WaylandBackend() override;

    int screenWidth() const override { return screenWidth_; }
    int screenHeight() const override { return screenHeight_; }
    std::vector<MonitorRect> monitors() const override { return screenMonitors_; }
    int initialCursorX() const override { return cursor_.x; }
    int initialCursorY() const override { return cursor_.y; }

    // Maps the surfaces, black, and learns where the pointer rests: the cursor starts
    // there, so that its first motion is not taken for a move across the screen.
    void start();

    void collectInput(std::uint32_t now, InputSink& sink) override;
    void sleepUntil(std::optional<std::uint32_t> wakeAt) override;
    std::uint32_t refreshInterval() const override { return session_.refreshInterval(); }
    bool hostGone() const override { return closed_; }
    void screenChanged() override;
    bool wantsFrame(FrameMoment moment) const override;
    void windowsChanged(const std::vector<WindowView>& windows) override;
    void showScreen(const PixelFrame& frame) override;
    void warpCursor(int x, int y) override;
    void setCursorVisible(bool visible) override { session_.setCursorVisible(visible); }

private:
    void followOutputs();
    void followViewports();
    std::uint32_t windowOf(wl_surface* surface) const;
    // The pointer's first place, seen after the start: where the emulated cursor is.
    void restsAt(const HostEvent& motion);
    // Moves a motion of the pointer by how far the emulated cursor was moved alone.
    void shiftByWarps(HostEvent& motion) const;

    WaylandSession session_;
    WaylandDisplay& display_;
    MonitorMode mode_;
    bool windowed_;        // the saver in a window of the desktop, not full screen
    bool closed_ = false;  // the window manager closed that window
    int windowScale_ = 1;  // the window's logical pixels across an emulated pixel
    int screenWidth_ = 0;
    int screenHeight_ = 0;
    std::vector<MonitorRect> screenMonitors_;
    // By the output's registry name, which is also the host window id the input carries.
    std::map<std::uint32_t, std::unique_ptr<OutputSurface>> surfaces_;
    InputTranslator translator_;
    ScreenPoint cursor_;
    // How far the emulated cursor's moves put it from the pointer, in screen pixels.
    ScreenPoint warpShift_{0, 0};
    bool pointerSeen_ = false;
    std::string title_;
    SlotColours colours_;
    std::uint64_t shownColours_ = 0;
};

WaylandBackend::WaylandBackend(const PlatformConfig& config,
                               std::unique_ptr<WaylandDisplay> display)
    : session_(
          std::move(display), [this](wl_surface* surface) { return windowOf(surface); },
          WaylandSession::KeyboardLoss::TakesFocus),
      display_(session_.display()),
      mode_(config.monitors),
      windowed_(config.window),
      translator_(Viewport(1, 1, 1, 1), ScreenPoint{0, 0}) {
    const std::vector<const OutputInfo*> outputs = display_.outputs();
    const int density = DensityOf(outputs);
    DesktopDensity desktop{std::nullopt, std::nullopt, density};
    if (const char* gdk = std::getenv("GDK_SCALE")) desktop.gdkScale = gdk;
    const int scale = config.scale.value_or(DesktopScale(desktop));
    if (windowed_) {
        screenWidth_ = config.screenWidth.value_or(DefaultWindowWidth);
        screenHeight_ = config.screenHeight.value_or(DefaultWindowHeight);
        windowScale_ = std::max(scale, 1);
        cursor_ = {screenWidth_ / 2, screenHeight_ / 2};
        translator_ = InputTranslator(
            Viewport(screenWidth_, screenHeight_, screenWidth_, screenHeight_), cursor_);
        return;
    }
    const MonitorLayout layout = PlanMonitors(MonitorsOf(outputs), mode_, config.screenWidth,
                                              config.screenHeight, scale, density);
    screenWidth_ = layout.screenWidth;
    screenHeight_ = layout.screenHeight;
    screenMonitors_ = layout.screenMonitors;
    // Until the pointer is seen, the cursor rests in the middle.
    cursor_ = {screenWidth_ / 2, screenHeight_ / 2};
    translator_ = InputTranslator(
        Viewport(screenWidth_, screenHeight_, screenWidth_, screenHeight_), cursor_);
}

WaylandBackend::~WaylandBackend() {
    session_.closeSeat();
    surfaces_.clear();
}

std::uint32_t WaylandBackend::windowOf(wl_surface* surface) const {
    for (const auto& [name, output] : surfaces_)
        if (output->surface() == surface) return name;
    return 0;
}

void WaylandBackend::start() {
    followOutputs();
    session_.followSeat();
    // The configures come with the first round, the pointer's entry once the compositor
    // has mapped a surface under it.
    display_.roundtrip();
    for (const auto& [name, surface] : surfaces_)
        if (surface->ready()) surface->drawBlack();
    display_.roundtrip();
    followViewports();
    std::vector<HostEvent>& events = session_.events();
    for (auto event = events.begin(); event != events.end(); ++event) {
        if (event->kind != HostEvent::Kind::Motion) continue;
        const auto surface = surfaces_.find(event->windowId);
        if (surface == surfaces_.end()) continue;
        cursor_ = surface->second->picture().toScreen(event->x, event->y);
        translator_.warped(cursor_, std::nullopt, event->ticks);
        pointerSeen_ = true;
        events.erase(event);
        break;
    }
    for (const auto& [name, surface] : surfaces_) surface->owe({});
}

void WaylandBackend::followOutputs() {
    if (windowed_) {
        // One window wherever the compositor puts it; outputs that come and go change nothing.
        if (surfaces_.empty())
            surfaces_[WindowedSurfaceId] = std::make_unique<OutputSurface>(
                display_, title_, screenWidth_, screenHeight_, screenWidth_ * windowScale_,
                screenHeight_ * windowScale_);
        followViewports();
        return;
    }
    const std::vector<const OutputInfo*> outputs = display_.outputs();
    std::erase_if(surfaces_, [&](const auto& entry) {
        const bool gone = std::none_of(outputs.begin(), outputs.end(),
                                       [&](const OutputInfo* o) { return o->name == entry.first; });
        if (gone) translator_.forgetWindow(entry.first);
        return gone;
    });
    if (outputs.empty()) return;
    const MonitorLayout layout = PlanMonitors(MonitorsOf(outputs), mode_, screenWidth_,
                                              screenHeight_, 1, DensityOf(outputs));
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        const OutputInfo& output = *outputs[i];
        const MonitorView& view = layout.views[i];
        auto& surface = surfaces_[output.name];
        if (!surface)
            surface = std::make_unique<OutputSurface>(display_, output, title_, view.picture,
                                                      view.showsScreen);
        else surface->replan(output, view.picture, view.showsScreen);
    }
    followViewports();
}

void WaylandBackend::followViewports() {
    for (const auto& [name, surface] : surfaces_) translator_.setViewport(name, surface->picture());
    if (!surfaces_.empty()) translator_.setViewport(surfaces_.begin()->second->picture());
}

void WaylandBackend::collectInput(std::uint32_t, InputSink& sink) {
    session_.poll();
    if (display_.takeOutputsChanged()) followOutputs();
    // The window manager's close of a saver in a window ends it as a signal would.
    for (const auto& [name, surface] : surfaces_) closed_ = surface->takeCloseAsked() || closed_;
    // A configure may have resized a surface.
    followViewports();
    for (HostEvent& event : session_.events()) {
        if (event.kind == HostEvent::Kind::Motion) {
            if (!pointerSeen_) restsAt(event);
            shiftByWarps(event);
        }
        translator_.translate(event, sink);
    }
    session_.events().clear();
    translator_.endOfEvents(sink);
}

void WaylandBackend::sleepUntil(std::optional<std::uint32_t> wakeAt) {
    session_.wait(SleepMilliseconds(wakeAt, clock().hostNow(), std::nullopt, refreshInterval()));
}

void WaylandBackend::screenChanged() {
    for (const auto& [name, surface] : surfaces_) surface->owe({});
}

bool WaylandBackend::wantsFrame(FrameMoment moment) const {
    const bool owed = std::any_of(surfaces_.begin(), surfaces_.end(), [](const auto& entry) {
        return entry.second->stale() && entry.second->ready();
    });
    return owed && session_.frameDue(moment);
}

void WaylandBackend::windowsChanged(const std::vector<WindowView>& windows) {
    for (const WindowView& window : windows)
        if (!window.popup) {
            title_ = window.title;
            break;
        }
    for (const auto& [name, surface] : surfaces_) surface->setTitle(title_);
}

void WaylandBackend::showScreen(const PixelFrame& frame) {
    const Surface& pixels = *frame.pixels;
    const bool slots = frame.palette != nullptr;
    Rect changed = frame.changed;
    if (slots && frame.palette->version() != shownColours_) {
        shownColours_ = frame.palette->version();
        colours_ = ColoursOf(*frame.palette);
        changed = {0, 0, pixels.width(), pixels.height()};
    }
    const FrameRows rows = RowsOf(pixels, slots);
    for (const auto& [name, surface] : surfaces_) {
        surface->owe(changed);
        if (surface->ready()) surface->draw(rows, colours_);
    }
    // The frames go out now, not at the next wait.
    wl_display_flush(display_.display());
}

// Wayland lets no client move the pointer: the emulated cursor moves alone, and the
// pointer's motions move it on from there, as a mouse moves a cursor that was set. Taken
// where the pointer is, a move by a pixel would seem a jump by as far as the cursor was set.
void WaylandBackend::warpCursor(int x, int y) {
    const ScreenPoint from = translator_.cursor();
    warpShift_.x += x - from.x;
    warpShift_.y += y - from.y;
    translator_.warped(ScreenPoint{x, y}, std::nullopt, 0);
}

// The compositor tells where the pointer is once it has mapped a surface under it, which
// may be after the start: the cursor stays where it rests, and the pointer moves it on from
// there, not across to where the pointer entered.
void WaylandBackend::restsAt(const HostEvent& motion) {
    const auto surface = surfaces_.find(motion.windowId);
    if (surface == surfaces_.end()) return;
    pointerSeen_ = true;
    const ScreenPoint pointer = surface->second->picture().toScreen(motion.x, motion.y);
    const ScreenPoint cursor = translator_.cursor();
    warpShift_ = {cursor.x - pointer.x, cursor.y - pointer.y};
}

void WaylandBackend::shiftByWarps(HostEvent& motion) const {
    if (warpShift_.x == 0 && warpShift_.y == 0) return;
    const auto surface = surfaces_.find(motion.windowId);
    if (surface == surfaces_.end()) return;
    const Viewport& picture = surface->second->picture();
    const ScreenPoint pointer = picture.toScreen(motion.x, motion.y);
    const ScreenPoint window =
        picture.toWindow(std::clamp(pointer.x + warpShift_.x, 0, screenWidth_ - 1),
                         std::clamp(pointer.y + warpShift_.y, 0, screenHeight_ - 1));
    motion.x = window.x;
    motion.y = window.y;
}

}  // namespace

std::unique_ptr<Backend> MakeWaylandBackend(const PlatformConfig& config, std::string& error) {
    std::unique_ptr<WaylandDisplay> display = WaylandDisplay::connect(error);
    if (!display) return nullptr;
    auto backend = std::make_unique<WaylandBackend>(config, std::move(display));
    backend->start();
    return backend;
}

}  // namespace glimra
