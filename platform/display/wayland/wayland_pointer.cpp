/*
 * Gathers the seat's pointer events into HostEvents appended to the caller's vector, and sets the
 * cursor's image on the same pointer. Entering a surface records its window and the serial;
 * motion, buttons and the wheel are reported for that window until the pointer leaves. Wheel turns
 * are only added up as they come, and frame, which closes a group of events, makes at most one
 * Wheel event of them. Setting the cursor needs the serial of the last enter, so a change of
 * visibility made while the pointer is elsewhere waits for the next one.
 */
#include "display/wayland/wayland_pointer.h"

#include <linux/input-event-codes.h>
#include <wayland-client.h>
#include <wayland-cursor.h>

#include <cstdlib>

namespace glimra {

namespace {
// A wheel's notch in the compositor's continuous units.
constexpr double NotchUnits = 10.0;
}  // namespace

WaylandPointer::WaylandPointer(wl_seat* seat, wl_compositor* compositor, wl_shm* shm,
                               std::vector<HostEvent>& events,
                               std::function<std::uint32_t(wl_surface*)> windowOf)
    : pointer_(wl_seat_get_pointer(seat)), events_(events), windowOf_(std::move(windowOf)) {
    // libwayland keeps this address rather than a copy, so the listener is static. The handlers
    // stand in the order of the protocol's events.
    static const wl_pointer_listener listener{&enter,        &leave, &motion,     &button,
                                              &axis,         &frame, &axisSource, &axisStop,
                                              &axisDiscrete, nullptr};  // version 8's, not bound
    wl_pointer_add_listener(pointer_, &listener, this);
    const char* themeName = std::getenv("XCURSOR_THEME");
    const char* sizeText = std::getenv("XCURSOR_SIZE");
    // An unset size, one that is no number, or one not above 0 gives 24. A null theme name loads
    // the default theme.
    const int size = sizeText != nullptr && std::atoi(sizeText) > 0 ? std::atoi(sizeText) : 24;
    theme_ = wl_cursor_theme_load(themeName, size, shm);
    cursorSurface_ = wl_compositor_create_surface(compositor);
}

WaylandPointer::~WaylandPointer() {
    // The cursor's buffers belong to the theme, so the surface showing one goes before it.
    if (cursorSurface_ != nullptr) wl_surface_destroy(cursorSurface_);
    if (theme_ != nullptr) wl_cursor_theme_destroy(theme_);
    if (wl_pointer_get_version(pointer_) >= WL_POINTER_RELEASE_SINCE_VERSION)
        wl_pointer_release(pointer_);
    else wl_pointer_destroy(pointer_);
}

void WaylandPointer::setCursorVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    // Outside the run's surfaces only the flag changes; enter applies it by calling showCursor.
    if (inside_) showCursor();
}

void WaylandPointer::showCursor() {
    wl_cursor* arrow = theme_ != nullptr ? wl_cursor_theme_get_cursor(theme_, "left_ptr") : nullptr;
    if (!visible_ || arrow == nullptr || arrow->image_count == 0) {
        // A null surface hides the cursor. A theme that did not load, or has no such arrow, ends
        // here as well.
        wl_pointer_set_cursor(pointer_, enterSerial_, nullptr, 0, 0);
        return;
    }
    // Only the first image is used, so an animated cursor stands still. Its buffer stays the
    // theme's and must not be destroyed here.
    wl_cursor_image* image = arrow->images[0];
    wl_surface_attach(cursorSurface_, wl_cursor_image_get_buffer(image), 0, 0);
    // The attached buffer and the damage are pending until the commit; the damage covers the whole
    // image.
    wl_surface_damage(cursorSurface_, 0, 0, static_cast<std::int32_t>(image->width),
                      static_cast<std::int32_t>(image->height));
    wl_surface_commit(cursorSurface_);
    // The hotspot is the image's pixel that sits at the pointer's position.
    wl_pointer_set_cursor(pointer_, enterSerial_, cursorSurface_,
                          static_cast<std::int32_t>(image->hotspot_x),
                          static_cast<std::int32_t>(image->hotspot_y));
}

void WaylandPointer::enter(void* data, wl_pointer*, std::uint32_t serial, wl_surface* surface,
                           std::int32_t x, std::int32_t y) {
    auto* self = static_cast<WaylandPointer*>(data);
    // The serial and the flag are set before showCursor, which uses that serial. The position of
    // the entry then goes out as a Motion, with ticks 0 because this event has no time.
    self->enterSerial_ = serial;
    self->window_ = self->windowOf_(surface);
    self->inside_ = true;
    self->showCursor();
    self->moved(0, x, y);
}

void WaylandPointer::leave(void* data, wl_pointer*, std::uint32_t, wl_surface*) {
    auto* self = static_cast<WaylandPointer*>(data);
    self->inside_ = false;
    // Window 0 is none of the run's, so an event that came after this would not be taken for the
    // window just left.
    self->window_ = 0;
}

void WaylandPointer::motion(void* data, wl_pointer*, std::uint32_t time, std::int32_t x,
                            std::int32_t y) {
    static_cast<WaylandPointer*>(data)->moved(time, x, y);
}

void WaylandPointer::moved(std::uint32_t time, std::int32_t x, std::int32_t y) {
    HostEvent event;
    event.kind = HostEvent::Kind::Motion;
    event.ticks = time;
    event.windowId = window_;
    // Positions are in 1/256ths, relative to the surface, and lose their fraction: 2688 is 10.5
    // and becomes 10.
    event.x = wl_fixed_to_int(x);
    event.y = wl_fixed_to_int(y);
    events_.push_back(event);
}

void WaylandPointer::button(void* data, wl_pointer*, std::uint32_t serial, std::uint32_t time,
                            std::uint32_t button, std::uint32_t state) {
    auto* self = static_cast<WaylandPointer*>(data);
    const bool down = state == WL_POINTER_BUTTON_STATE_PRESSED;
    // Only a press is remembered, since a move by the compositor has to name the press that began
    // it.
    if (down) self->pressSerial_ = serial;
    HostEvent event;
    event.kind = down ? HostEvent::Kind::ButtonDown : HostEvent::Kind::ButtonUp;
    event.ticks = time;
    event.windowId = self->window_;
    switch (button) {
    case BTN_LEFT: event.button = HostEvent::LeftButton; break;
    case BTN_MIDDLE: event.button = HostEvent::MiddleButton; break;
    case BTN_RIGHT: event.button = HostEvent::RightButton; break;
    // The codes from BTN_SIDE on count up from 4: BTN_SIDE is 4 and BTN_EXTRA, the next code, is
    // 5.
    default: event.button = 4 + static_cast<int>(button - BTN_SIDE); break;
    }
    self->events_.push_back(event);
}

void WaylandPointer::axis(void* data, wl_pointer*, std::uint32_t, std::uint32_t axis,
                          std::int32_t value) {
    if (axis != WL_POINTER_AXIS_VERTICAL_SCROLL) return;
    static_cast<WaylandPointer*>(data)->smooth_ += wl_fixed_to_double(value);
}

void WaylandPointer::axisDiscrete(void* data, wl_pointer*, std::uint32_t axis,
                                  std::int32_t discrete) {
    if (axis != WL_POINTER_AXIS_VERTICAL_SCROLL) return;
    auto* self = static_cast<WaylandPointer*>(data);
    // A wheel with notches also sends axis for the same turn. The flag tells frame to use the
    // notches alone, or the turn would count twice.
    self->notches_ += discrete;
    self->discrete_ = true;
}

// Nothing here needs these two events, but libwayland aborts when an event's handler is null, so
// they stay as empty functions.
void WaylandPointer::axisSource(void*, wl_pointer*, std::uint32_t) {}
void WaylandPointer::axisStop(void*, wl_pointer*, std::uint32_t, std::uint32_t) {}

void WaylandPointer::frame(void* data, wl_pointer*) {
    auto* self = static_cast<WaylandPointer*>(data);
    // Positive down the screen on Wayland; the translator's y is away from the user.
    int notches = 0;
    if (self->discrete_) {
        notches = self->notches_;
        // The smooth sum holds the same turn again, so it is thrown away, with any rest from
        // earlier frames.
        self->smooth_ = 0;
    } else {
        // The cast cuts toward zero and the rest waits for later frames: 25 units are 2 notches
        // with 5 left, and -25 are -2 with -5 left. Slow turns thus add up to a notch in time.
        notches = static_cast<int>(self->smooth_ / NotchUnits);
        self->smooth_ -= notches * NotchUnits;
    }
    // Cleared before the early return, so a frame without a whole notch leaves no flag for the
    // next.
    self->notches_ = 0;
    self->discrete_ = false;
    if (notches == 0) return;
    HostEvent event;
    event.kind = HostEvent::Kind::Wheel;
    event.windowId = self->window_;
    event.y = -notches;
    self->events_.push_back(event);
}

}  // namespace glimra
