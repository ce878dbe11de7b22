// The seat's keyboard through xkbcommon: the compositor's keymap, replaced whole whenever
// a new one comes (a virtual keyboard's, a layout switch), its modifiers and its repeat.
// Keys become the host events the input translator reads.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "display/shared/host_event.h"

struct wl_keyboard;
struct wl_seat;
struct wl_array;
struct wl_surface;
struct xkb_context;
struct xkb_keymap;
struct xkb_state;

namespace glimra {

class WaylandKeyboard {
public:
    using Clock = std::chrono::steady_clock;
    // `windowOf` names the run's window a surface is (0: not one of the run's). With
    // `arrived`, the seat's keyboard came while the run went on (a virtual keyboard's
    // client, a keyboard plugged in): a key it holds down when its focus first comes was
    // pressed on it, not before the run, and counts as pressed.
    WaylandKeyboard(wl_seat* seat, std::vector<HostEvent>& events,
                    std::function<std::uint32_t(wl_surface*)> windowOf, bool arrived);
    ~WaylandKeyboard();
    WaylandKeyboard(const WaylandKeyboard&) = delete;
    WaylandKeyboard& operator=(const WaylandKeyboard&) = delete;

    // When the held key next repeats; none: no key repeats.
    std::optional<Clock::time_point> nextRepeat() const;
    // Sends the repeats that are due.
    void repeat(Clock::time_point now);
    // The last serial of an input event, for requests that need one.
    std::uint32_t serial() const { return serial_; }

private:
    static void keymap(void* data, wl_keyboard* keyboard, std::uint32_t format, std::int32_t fd,
                       std::uint32_t size);
    static void enter(void* data, wl_keyboard* keyboard, std::uint32_t serial, wl_surface* surface,
                      wl_array* keys);
    static void leave(void* data, wl_keyboard* keyboard, std::uint32_t serial, wl_surface* surface);
    static void key(void* data, wl_keyboard* keyboard, std::uint32_t serial, std::uint32_t time,
                    std::uint32_t key, std::uint32_t state);
    static void modifiers(void* data, wl_keyboard* keyboard, std::uint32_t serial,
                          std::uint32_t depressed, std::uint32_t latched, std::uint32_t locked,
                          std::uint32_t group);
    static void repeatInfo(void* data, wl_keyboard* keyboard, std::int32_t rate,
                           std::int32_t delay);

    void press(std::uint32_t code, std::uint32_t ticks, bool down);
    std::uint16_t modifierBits() const;
    void dropKeymap();

    wl_keyboard* keyboard_ = nullptr;
    std::vector<HostEvent>& events_;
    std::function<std::uint32_t(wl_surface*)> windowOf_;
    xkb_context* context_ = nullptr;
    xkb_keymap* keymap_ = nullptr;
    xkb_state* state_ = nullptr;
    std::uint32_t window_ = 0;  // the run's window with the focus
    bool heldKeysPressed_;      // the first focus's held keys count as pressed
    std::uint32_t serial_ = 0;
    // Held left and right modifier keys, by position, for the modifiers' sides.
    std::uint16_t sides_ = 0;
    int repeatRate_ = 25;  // a second; 0: no repeat
    int repeatDelayMs_ = 600;
    std::optional<std::uint32_t> repeating_;  // the key code that repeats
    Clock::time_point nextRepeat_{};
};

}  // namespace glimra
