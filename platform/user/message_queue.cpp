/*
 * Holds what waits for the program. Host events ahead of the clock, raw input and routed messages
 * wait in separate queues, each taken from the front. Posted messages can leave from the middle,
 * since a filter may skip earlier ones.
 */
#include "user/message_queue.h"

#include <algorithm>

#include "kernel/tick_clock.h"

namespace glimra {

std::optional<MSG> MessageQueue::findPosted(const std::function<bool(const MSG&)>& accept,
                                            bool remove) {
    for (auto it = posted_.begin(); it != posted_.end(); ++it) {
        if (!accept(*it)) continue;
        MSG msg = *it;
        if (remove) posted_.erase(it);
        return msg;
    }
    return std::nullopt;
}

void MessageQueue::purge(HWND window) {
    std::erase_if(posted_, [&](const MSG& m) { return m.hwnd == window; });
    std::erase_if(ready_, [&](const MSG& m) { return m.hwnd == window; });
}

PendingInput MessageQueue::takeRawInput() {
    // The queue must not be empty: callers ask hasRawInput first.
    PendingInput input = raw_.front();
    raw_.pop_front();
    return input;
}

void MessageQueue::dropRawMoves() {
    std::erase_if(raw_, [](const PendingInput& input) {
        return input.event.kind == InputEvent::Kind::MouseMove && !input.synthetic;
    });
    // Held input was taken in before the cursor was set, whatever its stamp says.
    std::erase_if(
        held_, [](const InputEvent& event) { return event.kind == InputEvent::Kind::MouseMove; });
}

void MessageQueue::holdUntilDue(const InputEvent& event) {
    InputEvent held = event;
    // takeHeldDueBy looks only at the front, so stamps must not go back: after an event held for
    // 500, one stamped 480 is held for 500 too. The event must carry a stamp.
    if (!held_.empty() && TickIsAfter(*held_.back().time, *held.time))
        held.time = held_.back().time;
    held_.push_back(held);
}

std::optional<std::uint32_t> MessageQueue::firstHeldTime() const {
    if (held_.empty()) return std::nullopt;
    return held_.front().time;
}

std::optional<InputEvent> MessageQueue::takeHeldDueBy(std::uint32_t now) {
    if (held_.empty() || TickIsAfter(*held_.front().time, now)) return std::nullopt;
    InputEvent event = held_.front();
    held_.pop_front();
    event.time.reset();
    return event;
}

}  // namespace glimra
