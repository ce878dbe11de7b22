/*
 * Keeps a backend's input going over one connection. Both poll and wait read the display and then
 * match the keyboard and pointer to what the seat now has; poll also sends a repeat that is due.
 * The devices append to the one events_ vector by reference, and while it holds anything wait does
 * not sleep, so the backend has to clear it.
 */
#include "display/wayland/wayland_session.h"

#include <algorithm>

#include <wayland-client.h>

#include "runtime/host_signals.h"

namespace glimra {

namespace {
// A refresh when the compositor names none.
constexpr int DefaultRefreshMilliHz = 60000;
}  // namespace

WaylandSession::WaylandSession(std::unique_ptr<WaylandDisplay> display,
                               std::function<std::uint32_t(wl_surface*)> windowOf,
                               KeyboardLoss keyboardLoss)
    : display_(std::move(display)), windowOf_(std::move(windowOf)), keyboardLoss_(keyboardLoss) {}

void WaylandSession::followSeat() {
    if (display_->seat() == nullptr) return;
    const std::uint32_t has = display_->seatCapabilities();
    const bool keyboard = (has & WL_SEAT_CAPABILITY_KEYBOARD) != 0;
    if (keyboard && !keyboard_) {
        keyboard_ =
            std::make_unique<WaylandKeyboard>(display_->seat(), events_, windowOf_, seatFollowed_);
    } else if (!keyboard && keyboard_) {
        keyboard_.reset();
        // A leave read before the loss has queued its FocusLost already; taking it out keeps the
        // windows' focus.
        if (keyboardLoss_ == KeyboardLoss::KeepsFocus)
            std::erase_if(events_,
                          [](const HostEvent& e) { return e.kind == HostEvent::Kind::FocusLost; });
    }
    const bool pointer = (has & WL_SEAT_CAPABILITY_POINTER) != 0;
    if (pointer && !pointer_) {
        pointer_ = std::make_unique<WaylandPointer>(display_->seat(), display_->compositor(),
                                                    display_->shm(), events_, windowOf_);
        // A new pointer starts with its cursor visible, so the last choice is applied again.
        pointer_->setCursorVisible(cursorVisible_);
    } else if (!pointer && pointer_) {
        pointer_.reset();
    }
    // A keyboard made on the first pass was there at the start; one made later is told that it
    // arrived.
    seatFollowed_ = true;
}

void WaylandSession::poll() {
    display_->poll();
    followSeat();
    if (keyboard_) keyboard_->repeat(Clock::now());
}

void WaylandSession::wait(std::optional<int> timeout) {
    if (keyboard_) {
        if (const auto repeat = keyboard_->nextRepeat()) {
            // Rounded up, since 0.4 ms cut to 0 would wake the loop over and over before the
            // repeat is due. An overdue repeat is negative and waits 0.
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

bool WaylandSession::frameDue(FrameMoment moment) const {
    return moment == FrameMoment::BeforeSleep ||
           Clock::now() - lastSleep_ > std::chrono::milliseconds(refreshInterval());
}

std::uint32_t WaylandSession::refreshInterval() const {
    int milliHz = 0;
    for (const OutputInfo* output : display_->outputs())
        milliHz = std::max(milliHz, output->refreshMilliHz);
    if (milliHz <= 0) milliHz = DefaultRefreshMilliHz;
    // Whole milliseconds, rounded down: 60000 gives 16 and 144000 gives 6. The least is 1.
    return static_cast<std::uint32_t>(std::max(1000000 / milliHz, 1));
}

void WaylandSession::setCursorVisible(bool visible) {
    cursorVisible_ = visible;
    if (pointer_) pointer_->setCursorVisible(visible);
}

void WaylandSession::closeSeat() {
    keyboard_.reset();
    pointer_.reset();
}

}  // namespace glimra
