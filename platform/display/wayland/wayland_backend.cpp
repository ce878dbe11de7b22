#include "display/wayland/wayland_backend.h"

#include <algorithm>
#include <chrono>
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
#include "display/wayland/wayland_display.h"
#include "display/wayland/wayland_keyboard.h"
#include "display/wayland/wayland_pointer.h"
#include "runtime/host_signals.h"

namespace glimra {

namespace {

using Clock = std::chrono::steady_clock;

// A refresh when the compositor names none.
constexpr int DefaultRefreshMilliHz = 60000;
// A saver in a window: the screen's size when none is given, and the id of its one surface.
constexpr int DefaultWindowWidth = 640;
constexpr int DefaultWindowHeight = 480;
constexpr std::uint32_t WindowedSurfaceId = 1;

std::optional<std::string> Variable(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::string(value);
}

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

// The palette's colours as XRGB8888 pixels.
SlotColours ColoursOf(const SystemPalette& palette) {
    SlotColours colours;
    for (int slot = 0; slot < SystemPalette::Size; ++slot) {
        const Rgb c = palette.colour(slot);
        colours.pixel[static_cast<std::size_t>(slot)] =
            (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
    }
    return colours;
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
    std::uint32_t refreshInterval() const override;
    bool hostGone() const override { return closed_; }
    void screenChanged() override;
    bool wantsFrame(FrameMoment moment) const override;
    void windowsChanged(const std::vector<WindowView>& windows) override;
    void showScreen(const PixelFrame& frame) override;
    void warpCursor(int x, int y) override;
    void setCursorVisible(bool visible) override;

private:
    void followOutputs();
    void followViewports();
    std::uint32_t windowOf(wl_surface* surface) const;
    void followSeat();

    std::unique_ptr<WaylandDisplay> display_;
    MonitorMode mode_;
    bool windowed_;        // the saver in a window of the desktop, not full screen
    bool closed_ = false;  // the window manager closed that window
    int windowScale_ = 1;  // the window's logical pixels across an emulated pixel
    int screenWidth_ = 0;
    int screenHeight_ = 0;
    std::vector<MonitorRect> screenMonitors_;
    // By the output's registry name, which is also the host window id the input carries.
    std::map<std::uint32_t, std::unique_ptr<OutputSurface>> surfaces_;
    std::vector<HostEvent> events_;
    std::unique_ptr<WaylandKeyboard> keyboard_;
    std::unique_ptr<WaylandPointer> pointer_;
    InputTranslator translator_;
    ScreenPoint cursor_;
    std::string title_;
    SlotColours colours_;
    std::uint64_t shownColours_ = 0;
    bool started_ = false;
    bool cursorVisible_ = true;
    bool seatFollowed_ = false;  // the seat's devices at the start are known
    Clock::time_point lastSleep_{};
};

WaylandBackend::WaylandBackend(const PlatformConfig& config,
                               std::unique_ptr<WaylandDisplay> display)
    : display_(std::move(display)),
      mode_(config.monitors),
      windowed_(config.window),
      translator_(Viewport(1, 1, 1, 1), ScreenPoint{0, 0}) {
    const std::vector<const OutputInfo*> outputs = display_->outputs();
    const int density = DensityOf(outputs);
    const int scale =
        config.scale.value_or(DesktopScale({Variable("GDK_SCALE"), std::nullopt, density}));
    if (windowed_) {
        screenWidth_ = config.screenWidth.value_or(DefaultWindowWidth);
        screenHeight_ = config.screenHeight.value_or(DefaultWindowHeight);
        windowScale_ = std::max(scale, 1);
        translator_ =
            InputTranslator(Viewport(screenWidth_, screenHeight_, screenWidth_, screenHeight_),
                            ScreenPoint{screenWidth_ / 2, screenHeight_ / 2});
        return;
    }
    const MonitorLayout layout = PlanMonitors(MonitorsOf(outputs), mode_, config.screenWidth,
                                              config.screenHeight, scale, density);
    screenWidth_ = layout.screenWidth;
    screenHeight_ = layout.screenHeight;
    screenMonitors_ = layout.screenMonitors;
    translator_ =
        InputTranslator(Viewport(screenWidth_, screenHeight_, screenWidth_, screenHeight_),
                        ScreenPoint{screenWidth_ / 2, screenHeight_ / 2});
}

WaylandBackend::~WaylandBackend() {
    keyboard_.reset();
    pointer_.reset();
    surfaces_.clear();
}

std::uint32_t WaylandBackend::windowOf(wl_surface* surface) const {
    for (const auto& [name, output] : surfaces_)
        if (output->surface() == surface) return name;
    return 0;
}

void WaylandBackend::start() {
    if (started_) return;
    started_ = true;
    followOutputs();
    followSeat();
    // The configures come with the first round, the pointer's entry once the compositor
    // has mapped a surface under it.
    display_->roundtrip();
    for (const auto& [name, surface] : surfaces_)
        if (surface->ready()) surface->drawBlack();
    display_->roundtrip();
    followViewports();
    for (auto event = events_.begin(); event != events_.end(); ++event) {
        if (event->kind != HostEvent::Kind::Motion) continue;
        const auto surface = surfaces_.find(event->windowId);
        if (surface == surfaces_.end()) continue;
        cursor_ = surface->second->picture().toScreen(event->x, event->y);
        translator_.warped(cursor_, std::nullopt, event->ticks);
        events_.erase(event);
        break;
    }
    for (const auto& [name, surface] : surfaces_) surface->owe({});
}

// A keyboard or pointer is asked for only while the seat has one: a seat without input
// devices gets one when a virtual keyboard's client starts, and loses it when it ends.
void WaylandBackend::followSeat() {
    if (display_->seat() == nullptr) return;
    const std::uint32_t has = display_->seatCapabilities();
    auto windowOf = [this](wl_surface* surface) { return this->windowOf(surface); };
    const bool keyboard = (has & WL_SEAT_CAPABILITY_KEYBOARD) != 0;
    if (keyboard && !keyboard_)
        keyboard_ =
            std::make_unique<WaylandKeyboard>(display_->seat(), events_, windowOf, seatFollowed_);
    else if (!keyboard && keyboard_) keyboard_.reset();
    const bool pointer = (has & WL_SEAT_CAPABILITY_POINTER) != 0;
    if (pointer && !pointer_) {
        pointer_ = std::make_unique<WaylandPointer>(display_->seat(), display_->compositor(),
                                                    display_->shm(), events_, windowOf);
        pointer_->setCursorVisible(cursorVisible_);
    } else if (!pointer && pointer_) {
        pointer_.reset();
    }
    seatFollowed_ = true;
}

void WaylandBackend::followOutputs() {
    if (windowed_) {
        // One window wherever the compositor puts it; outputs that come and go change nothing.
        if (surfaces_.empty())
            surfaces_[WindowedSurfaceId] = std::make_unique<OutputSurface>(
                *display_, title_, screenWidth_, screenHeight_, screenWidth_ * windowScale_,
                screenHeight_ * windowScale_);
        followViewports();
        return;
    }
    const std::vector<const OutputInfo*> outputs = display_->outputs();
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
            surface = std::make_unique<OutputSurface>(*display_, output, title_, view.picture,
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
    start();
    display_->poll();
    followSeat();
    if (display_->takeOutputsChanged()) followOutputs();
    if (keyboard_) keyboard_->repeat(Clock::now());
    // The window manager's close of a saver in a window ends it as a signal would.
    for (const auto& [name, surface] : surfaces_) closed_ = surface->takeCloseAsked() || closed_;
    // A configure may have resized a surface.
    followViewports();
    for (const HostEvent& event : events_) translator_.translate(event, sink);
    events_.clear();
    translator_.endOfEvents(sink);
}

void WaylandBackend::sleepUntil(std::optional<std::uint32_t> wakeAt) {
    start();
    std::optional<int> timeout =
        SleepMilliseconds(wakeAt, clock().hostNow(), std::nullopt, refreshInterval());
    if (keyboard_) {
        if (const auto repeat = keyboard_->nextRepeat()) {
            const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*repeat - Clock::now());
            const int untilRepeat = static_cast<int>(std::max<std::int64_t>(wait.count(), 0));
            timeout = timeout ? std::min(*timeout, untilRepeat) : untilRepeat;
        }
    }
    lastSleep_ = Clock::now();
    // Input that came already is the loop's before it sleeps.
    if (!events_.empty()) timeout = 0;
    if (display_->wait(timeout, HostSignalWakeFd())) DrainHostSignalWake();
    // A keyboard that came is asked for at once: its client's keys follow soon.
    followSeat();
}

std::uint32_t WaylandBackend::refreshInterval() const {
    int milliHz = 0;
    for (const OutputInfo* output : display_->outputs())
        milliHz = std::max(milliHz, output->refreshMilliHz);
    if (milliHz <= 0) milliHz = DefaultRefreshMilliHz;
    return static_cast<std::uint32_t>(std::max(1000000 / milliHz, 1));
}

void WaylandBackend::screenChanged() {
    for (const auto& [name, surface] : surfaces_) surface->owe({});
}

bool WaylandBackend::wantsFrame(FrameMoment moment) const {
    const bool owed = std::any_of(surfaces_.begin(), surfaces_.end(), [](const auto& entry) {
        return entry.second->stale() && entry.second->ready();
    });
    if (!owed) return false;
    return moment == FrameMoment::BeforeSleep ||
           Clock::now() - lastSleep_ > std::chrono::milliseconds(refreshInterval());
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
    const FrameRows rows{slots ? pixels.row<std::uint8_t>(0)
                               : reinterpret_cast<const std::uint8_t*>(pixels.row<Pixel>(0)),
                         static_cast<std::ptrdiff_t>(pixels.width()) * (slots ? 1 : 4),
                         pixels.width(), pixels.height(), slots};
    for (const auto& [name, surface] : surfaces_) {
        surface->owe(changed);
        if (surface->ready()) surface->draw(rows, colours_);
    }
    // The frames go out now, not at the next wait.
    wl_display_flush(display_->display());
}

void WaylandBackend::warpCursor(int x, int y) {
    // Wayland lets no client move the pointer: the emulated cursor moves alone.
    translator_.warped(ScreenPoint{x, y}, std::nullopt, 0);
}

void WaylandBackend::setCursorVisible(bool visible) {
    cursorVisible_ = visible;
    if (pointer_) pointer_->setCursorVisible(visible);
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
