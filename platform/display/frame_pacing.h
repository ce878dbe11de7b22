// The pacing of frames on the real clock, shared by every backend that shows them: when the
// next frame may come, and how long the loop sleeps until then.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>

namespace glimra {

// Frames at most once a refresh, and showing them takes at most one part in `share` of the
// time a frame costs (processor or wall time, as the backend measures it): where the
// processor draws them, a palette stepping every millisecond would else keep it busy
// drawing frames nobody can tell apart. The first frame also sets the drawing up (a
// software renderer compiles its shaders then, for half a second or more), so its cost is
// not taken as a frame's: counted, it held the next frame back for many seconds.
class FrameBudget {
public:
    using Clock = std::chrono::steady_clock;

    explicit FrameBudget(int share) : share_(share) {}

    // A frame was shown, begun at `start` and costing `cost`.
    void shown(Clock::time_point start, Clock::duration cost, Clock::duration refresh) {
        if (setUp_) setUp_ = false;
        else average_ = average_ == Clock::duration::zero() ? cost : (3 * average_ + cost) / 4;
        next_ = start + std::max<Clock::duration>(refresh, share_ * average_);
    }
    // The earliest time the next frame may be shown.
    Clock::time_point nextFrame() const { return next_; }

private:
    int share_;
    bool setUp_ = true;  // the next frame is the first
    Clock::duration average_{};
    Clock::time_point next_{};
};

// How long a backend's loop sleeps: until the next timer, or until a pending frame is due,
// unless a wake comes within a refresh of the frame anyway (one wake, not two).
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
