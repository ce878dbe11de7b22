// How long a backend's loop sleeps on the real clock, shared by every backend that shows
// frames: until the next timer, or until a pending frame is due, unless a wake comes within
// a refresh of the frame anyway (one wake, not two).
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>

namespace glimra {

// `wakeAt` and `hostNow` are counter times on the host's clock; `frameDue` is set while a
// frame waits to be shown. None: sleep until input or a signal comes.
inline std::optional<int> SleepMilliseconds(
    std::optional<std::uint32_t> wakeAt, std::uint32_t hostNow,
    std::optional<std::chrono::steady_clock::time_point> frameDue, std::uint32_t refreshMs) {
    std::optional<int> timeout;
    if (wakeAt) timeout = std::max(0, static_cast<std::int32_t>(*wakeAt - hostNow));
    if (frameDue) {
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(
            *frameDue - std::chrono::steady_clock::now());
        const int untilFrame =
            static_cast<int>(std::max<std::chrono::milliseconds::rep>(wait.count(), 0));
        if (!timeout || *timeout > untilFrame + static_cast<int>(refreshMs)) timeout = untilFrame;
    }
    return timeout;
}

}  // namespace glimra
