// Turns the host's events into the input of the emulated system.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>

#include "display/backend.h"
#include "display/shared/host_event.h"
#include "display/shared/viewport.h"

namespace glimra {

class InputTranslator {
public:
    // `cursor`: where the emulated cursor rests at the start; `pointer`: where the real
    // pointer is in the window, when known.
    InputTranslator(const Viewport& viewport, ScreenPoint cursor,
                    std::optional<ScreenPoint> pointer = std::nullopt);

    void setViewport(const Viewport& viewport) { viewport_ = viewport; }
    // The viewports of several windows, one a monitor, by the host's window id; a motion in a
    // window not named goes through the one of `setViewport`.
    void setViewport(std::uint32_t windowId, const Viewport& viewport);
    void forgetWindow(std::uint32_t windowId);
    // The host's window `windowId` shows the module's window `moduleWindow`: its focus gains are
    // told as that window's, also when the focus comes from another of the run's windows.
    void setFocusWindow(std::uint32_t windowId, std::uint32_t moduleWindow) {
        focusWindows_.insert_or_assign(windowId, moduleWindow);
    }

    // Hands what `event` means to `sink`. A key down is held back until the next event,
    // since the text it types comes as an event of its own right after it: the first
    // character of that text that the Windows character set has goes with the key down.
    // Text without a key down before it (an input method's) is dropped.
    void translate(const HostEvent& event, InputSink& sink);
    // Sends the key down held back.
    void flush(InputSink& sink);
    // Once no more events are waiting: sends what is held back. A window that lost the
    // focus to another of the run's own windows (one on another monitor) lost nothing.
    void endOfEvents(InputSink& sink);
    bool focused() const { return focused_; }

    // The emulated cursor was moved to a screen position and the real pointer warped to
    // `window` (none: not warped) in window `windowId` at host time `ticks`: the motion
    // that the warp causes is not the user's.
    void warped(ScreenPoint screen, std::optional<ScreenPoint> window, std::uint32_t ticks,
                std::uint32_t windowId = 0);

    ScreenPoint cursor() const { return cursor_; }
    // The pointer was found at a screen position by other means than a motion event: a
    // motion there, if it moved.
    void movedTo(ScreenPoint screen, InputSink& sink);

    // The counter time at host time 0: from then on every event carries the counter time
    // at which the host took it in. Unset, events carry no time.
    void setTimeBase(std::uint32_t counterAtZero) { timeBase_ = counterAtZero; }

private:
    void motion(const HostEvent& event, InputSink& sink);
    bool isWarpEcho(ScreenPoint window, std::uint32_t windowId, std::uint32_t ticks);
    bool isStaleBeforeWarp(ScreenPoint screen) const;
    void key(const HostEvent& event, InputSink& sink);
    void focusLost(const HostEvent& event);
    void focusGained(const HostEvent& event, InputSink& sink);

    struct PendingWarp {
        ScreenPoint window;
        std::uint32_t windowId;
        std::uint32_t ticks;
        ScreenPoint from;  // where the cursor was on the screen before it
    };
    struct PendingKey {
        std::uint16_t vk;
        std::uint16_t modifiers;
        std::uint32_t ticks;
    };
    InputEvent stamped(InputEvent event, std::uint32_t ticks) const;

    Viewport viewport_;
    std::map<std::uint32_t, Viewport> windowViewports_;
    std::map<std::uint32_t, std::uint32_t> focusWindows_;
    ScreenPoint cursor_;
    std::optional<ScreenPoint> pointer_;
    std::deque<PendingWarp> warps_;
    std::optional<PendingKey> pendingKey_;
    bool focused_ = true;
    std::optional<std::uint32_t> timeBase_;
    std::optional<std::uint32_t> focusLostBy_;  // the window whose loss is held back
    // The virtual key each held key went down with, so that its release matches even when
    // Num Lock changed in between.
    std::array<std::uint16_t, KeyPositionCount> held_{};
};

}  // namespace glimra
