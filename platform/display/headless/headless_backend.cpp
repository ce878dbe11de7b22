#include "display/headless/headless_backend.h"

namespace glimra {

HeadlessBackend::HeadlessBackend(int width, int height, int cursorX, int cursorY)
    : width_(width), height_(height), cursorX_(cursorX), cursorY_(cursorY) {}

void HeadlessBackend::schedule(std::uint32_t time, const InputEvent& event) {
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
        pending_.erase(first);
        sink.queueInput(event);
    }
}

}  // namespace glimra
