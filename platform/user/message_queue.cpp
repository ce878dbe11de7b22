#include "user/message_queue.h"

#include <algorithm>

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
    PendingInput input = raw_.front();
    raw_.pop_front();
    return input;
}

void MessageQueue::dropRawMoves() {
    std::erase_if(raw_, [](const PendingInput& input) {
        return input.event.kind == InputEvent::Kind::MouseMove && !input.synthetic;
    });
}

}  // namespace glimra
