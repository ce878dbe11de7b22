// The seat's pointer: where it is over the run's surfaces, its buttons and its wheel, as
// the host events the input translator reads, and the cursor it shows there: the user's
// theme's arrow, or none over the saver.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "display/shared/host_event.h"

struct wl_compositor;
struct wl_cursor_theme;
struct wl_pointer;
struct wl_seat;
struct wl_shm;
struct wl_surface;

namespace glimra {

class WaylandPointer {
public:
    WaylandPointer(wl_seat* seat, wl_compositor* compositor, wl_shm* shm,
                   std::vector<HostEvent>& events,
                   std::function<std::uint32_t(wl_surface*)> windowOf);
    ~WaylandPointer();
    WaylandPointer(const WaylandPointer&) = delete;
    WaylandPointer& operator=(const WaylandPointer&) = delete;

    void setCursorVisible(bool visible);
    // The last serial of a button press, for a move the compositor is to make.
    std::uint32_t pressSerial() const { return pressSerial_; }

private:
    static void enter(void* data, wl_pointer* pointer, std::uint32_t serial, wl_surface* surface,
                      std::int32_t x, std::int32_t y);
    static void leave(void* data, wl_pointer* pointer, std::uint32_t serial, wl_surface* surface);
    static void motion(void* data, wl_pointer* pointer, std::uint32_t time, std::int32_t x,
                       std::int32_t y);
    static void button(void* data, wl_pointer* pointer, std::uint32_t serial, std::uint32_t time,
                       std::uint32_t button, std::uint32_t state);
    static void axis(void* data, wl_pointer* pointer, std::uint32_t time, std::uint32_t axis,
                     std::int32_t value);
    static void frame(void* data, wl_pointer* pointer);
    static void axisSource(void* data, wl_pointer* pointer, std::uint32_t source);
    static void axisStop(void* data, wl_pointer* pointer, std::uint32_t time, std::uint32_t axis);
    static void axisDiscrete(void* data, wl_pointer* pointer, std::uint32_t axis,
                             std::int32_t discrete);
    void showCursor();
    void moved(std::uint32_t time, std::int32_t x, std::int32_t y);

    wl_pointer* pointer_ = nullptr;
    std::vector<HostEvent>& events_;
    std::function<std::uint32_t(wl_surface*)> windowOf_;
    wl_cursor_theme* theme_ = nullptr;
    wl_surface* cursorSurface_ = nullptr;
    bool visible_ = true;
    std::uint32_t enterSerial_ = 0;
    std::uint32_t pressSerial_ = 0;
    std::uint32_t window_ = 0;
    bool inside_ = false;
    // The wheel: notches of this frame, and turns without notches added up.
    int notches_ = 0;
    bool discrete_ = false;
    double smooth_ = 0;
};

}  // namespace glimra
