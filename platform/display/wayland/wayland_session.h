// What both Wayland backends do with their connection: the seat's keyboard and pointer,
// asked for while the seat has them, the events they bring, the repeat of a held key, and
// the wait for the next of these, a host signal, or the loop's own time.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "display/backend.h"
#include "display/shared/host_event.h"
#include "display/wayland/wayland_display.h"
#include "display/wayland/wayland_keyboard.h"
#include "display/wayland/wayland_pointer.h"

struct wl_surface;

namespace glimra {

class WaylandSession {
public:
    using Clock = std::chrono::steady_clock;
    // What the loss of the seat's keyboard means to the run's windows.
    enum class KeyboardLoss {
        TakesFocus,  // its focus lost is the windows' too
        KeepsFocus,  // it went (a virtual keyboard's client ended), not to another program
    };

    // `windowOf` names the run's window a surface is (0: not one of the run's).
    WaylandSession(std::unique_ptr<WaylandDisplay> display,
                   std::function<std::uint32_t(wl_surface*)> windowOf, KeyboardLoss keyboardLoss);
    WaylandSession(const WaylandSession&) = delete;
    WaylandSession& operator=(const WaylandSession&) = delete;

    WaylandDisplay& display() const { return *display_; }
    // The input that came, for the backend to translate and clear.
    std::vector<HostEvent>& events() { return events_; }
    WaylandKeyboard* keyboard() const { return keyboard_.get(); }
    WaylandPointer* pointer() const { return pointer_.get(); }

    // A keyboard or pointer is asked for only while the seat has one: a seat without input
    // devices gets one when a virtual keyboard's client starts, and loses it when it ends.
    void followSeat();
    // Reads what came without waiting, and the held key's repeats that are due.
    void poll();
    // Waits up to `timeout` milliseconds (none: until something comes), no longer than
    // until the held key repeats, and not at all while input waits for the loop.
    void wait(std::optional<int> timeout);
    // A frame owed is drawn before a sleep, or after input once a refresh has passed.
    bool frameDue(FrameMoment moment) const;
    // The fastest output's refresh, in milliseconds.
    std::uint32_t refreshInterval() const;
    void setCursorVisible(bool visible);
    // Lets go of the keyboard and the pointer, before the surfaces their events name go.
    void closeSeat();

private:
    std::unique_ptr<WaylandDisplay> display_;
    std::function<std::uint32_t(wl_surface*)> windowOf_;
    KeyboardLoss keyboardLoss_;
    std::vector<HostEvent> events_;
    std::unique_ptr<WaylandKeyboard> keyboard_;
    std::unique_ptr<WaylandPointer> pointer_;
    bool cursorVisible_ = true;
    bool seatFollowed_ = false;  // the seat's devices at the start are known
    Clock::time_point lastSleep_{};
};

}  // namespace glimra
