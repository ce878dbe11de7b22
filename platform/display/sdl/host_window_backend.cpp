#include "display/sdl/host_window_backend.h"

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>

#include "display/frame_pacing.h"
#include "display/sdl/connection_loss.h"
#include "display/sdl/frame_source.h"
#include "display/sdl/host_window.h"
#include "platform_config.h"
#include "runtime/exit_code.h"
#include "runtime/host_signals.h"

namespace glimra {

namespace {

using Clock = std::chrono::steady_clock;

// A frame at most once a refresh, and sending frames takes at most one part in this many
// of the time (see FrameBudget).
constexpr Clock::duration RefreshInterval = std::chrono::nanoseconds{1'000'000'000} / 60;
constexpr int FrameTimeShare = 12;

class HostWindowBackend final : public Backend {
public:
    explicit HostWindowBackend(std::unique_ptr<HostWindow> window) : window_(std::move(window)) {}

    int screenWidth() const override { return window_->width(); }
    int screenHeight() const override { return window_->height(); }

    void collectInput(std::uint32_t, InputSink&) override;
    void sleepUntil(std::optional<std::uint32_t> wakeAt) override;
    std::uint32_t refreshInterval() const override {
        return static_cast<std::uint32_t>(
            std::chrono::round<std::chrono::milliseconds>(RefreshInterval).count());
    }
    void screenChanged() override { dirty_ = true; }
    bool wantsFrame(FrameMoment moment) const override;
    void showScreen(const PixelFrame& frame) override;
    // The host destroyed its window: the saver it showed has no reason to go on.
    bool hostGone() const override { return window_->gone(); }

private:
    // Once the host has asked the saver to end, the window may go at any moment: the
    // module's teardown still draws, but only into the emulated screen.
    bool drawing();
    bool canDraw() const { return !HostSignalArrived() && !window_->gone(); }
    void readWindow();

    std::unique_ptr<HostWindow> window_;
    FrameSource frame_;
    bool dirty_ = true;
    bool exposed_ = true;
    bool readable_ = true;                // the connection may hold what no wait has seen yet
    FrameBudget budget_{FrameTimeShare};  // measured in the wall time of a frame
    Clock::time_point lastSleep_{};       // when the loop last went to sleep
};

bool HostWindowBackend::drawing() {
    if (HostSignalArrived()) window_->release();
    return !HostSignalArrived() && !window_->gone();
}

void HostWindowBackend::readWindow() {
    if (drawing() && window_->readEvents(readable_)) exposed_ = true;
    readable_ = false;
}

void HostWindowBackend::collectInput(std::uint32_t, InputSink&) { readWindow(); }

void HostWindowBackend::sleepUntil(std::optional<std::uint32_t> wakeAt) {
    readWindow();
    const int timeout =
        SleepMilliseconds(
            wakeAt, clock().hostNow(),
            drawing() && (dirty_ || exposed_) ? std::optional(budget_.nextFrame()) : std::nullopt,
            refreshInterval())
            .value_or(-1);  // poll's "for ever"
    lastSleep_ = Clock::now();
    if (timeout == 0) return;
    const int signalFd = HostSignalWakeFd();
    pollfd watched[2] = {{signalFd, POLLIN, 0}, {window_->fd(), POLLIN, 0}};
    // The connection only while drawing: after a signal, or with the window gone, what
    // the server sends no longer matters.
    const nfds_t count = drawing() ? 2 : 1;
    if (poll(watched, count, timeout) <= 0) return;
    if (watched[0].revents != 0) DrainHostSignalWake();
    if (count == 2 && watched[1].revents != 0) readable_ = true;
}

// A loop that sleeps shows its frames before each sleep, with all it owed handed out;
// one that has not slept for a refresh shows them after taking input in.
bool HostWindowBackend::wantsFrame(FrameMoment moment) const {
    if (!canDraw() || !(dirty_ || exposed_)) return false;
    const Clock::time_point now = Clock::now();
    if (now < budget_.nextFrame()) return false;
    return moment == FrameMoment::BeforeSleep || now - lastSleep_ > RefreshInterval;
}

void HostWindowBackend::showScreen(const PixelFrame& pixels) {
    if (!drawing()) return;
    const Clock::time_point now = Clock::now();
    dirty_ = false;
    exposed_ = false;
    SDL_Surface* frame = frame_.update(*pixels.pixels, pixels.palette);
    if (frame == nullptr) return;
    BlitFrame(frame, window_->canvas());
    window_->show();
    budget_.shown(now, Clock::now() - now, RefreshInterval);
}

}  // namespace

std::unique_ptr<Backend> MakeHostWindowBackend(const PlatformConfig& config, std::string& error) {
    std::unique_ptr<HostWindow> window = HostWindow::open(config.hostWindowId.value_or(0), error);
    if (!window) return nullptr;
    // The host going away ends its saver, and a saver that ended is exit code 0.
    const char* display = std::getenv("DISPLAY");
    PrepareConnectionLossExit(std::string("the X display ") + (display != nullptr ? display : ""),
                              ExitCode::Done);
    return std::make_unique<HostWindowBackend>(std::move(window));
}

}  // namespace glimra
