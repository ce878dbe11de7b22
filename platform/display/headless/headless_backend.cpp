#include "display/headless/headless_backend.h"

#include <poll.h>

#include <cerrno>

#include "runtime/host_signals.h"

namespace glimra {

HeadlessBackend::HeadlessBackend(int width, int height, int cursorX, int cursorY)
    : width_(width), height_(height), cursorX_(cursorX), cursorY_(cursorY) {}

void HeadlessBackend::schedule(std::uint32_t time, const InputEvent& event) {
    // The first call fixes the base, which makes times past a wrap sort after it: base 0xFFFFFFF0
    // and time 0x10 give key 0x20.
    if (!base_) base_ = time;
    pending_.emplace(time - *base_, event);
    if (!last_ || static_cast<std::int32_t>(time - *last_) > 0) last_ = time;
}

std::optional<std::uint32_t> HeadlessBackend::nextEventTime() const {
    if (pending_.empty()) return std::nullopt;
    return pending_.begin()->first + *base_;
}

std::optional<std::uint32_t> HeadlessBackend::lastEventTime() const { return last_; }

void HeadlessBackend::collectInput(std::uint32_t now, InputSink& sink) {
    while (!pending_.empty()) {
        auto first = pending_.begin();
        if (static_cast<std::int32_t>(now - (first->first + *base_)) < 0) break;
        InputEvent event = first->second;
        // The event is copied out first, because erasing ends the life of what `first` points to.
        pending_.erase(first);
        sink.queueInput(event);
    }
}

void HeadlessBackend::sleepUntil(std::optional<std::uint32_t> wakeAt) {
    // The signal's byte in the wake pipe ends the wait, also when it came just before it;
    // once drained, the next wait blocks again while the run control ends the run.
    for (;;) {
        int timeout = -1;
        if (wakeAt) {
            auto left = static_cast<std::int32_t>(*wakeAt - clock().hostNow());
            if (left <= 0) return;
            timeout = left;
        }
        pollfd wake{HostSignalWakeFd(), POLLIN, 0};
        int ready = poll(&wake, 1, timeout);
        if (ready > 0) {
            DrainHostSignalWake();
            return;
        }
        if (ready < 0 && errno != EINTR) return;
    }
}

}  // namespace glimra
