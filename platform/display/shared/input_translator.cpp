#include "display/shared/input_translator.h"

#include <algorithm>
#include <string_view>

#include <win31.h>

#include "display/shared/key_map.h"
#include "kernel/windows_1252.h"

namespace glimra {

namespace {
// A warp's motion comes within a few milliseconds; one that never came (the pointer was
// there already, or the host refused) must not swallow a real move much later.
constexpr std::int32_t WarpEchoLifetimeMs = 1000;
constexpr std::size_t MaxPendingWarps = 16;
}  // namespace

InputTranslator::InputTranslator(const Viewport& viewport, ScreenPoint cursor,
                                 std::optional<ScreenPoint> pointer)
    : viewport_(viewport), cursor_(cursor), pointer_(pointer) {}

void InputTranslator::translate(const HostEvent& event, InputSink& sink) {
    using Kind = HostEvent::Kind;
    if (event.kind == Kind::Text) {
        if (pendingKey_) {
            InputEvent down{InputEvent::Kind::KeyDown};
            down.vk = pendingKey_->vk;
            down.character = FirstWindows1252Character(event.text).value_or(0);
            if (down.character == 0)
                down.character = CharacterWithoutText(pendingKey_->vk, pendingKey_->modifiers);
            const std::uint32_t ticks = pendingKey_->ticks;
            pendingKey_.reset();
            sink.queueInput(stamped(down, ticks));
        }
        return;
    }
    flush(sink);
    const std::uint32_t ticks = event.ticks;
    switch (event.kind) {
    case Kind::KeyDown:
    case Kind::KeyUp: key(event, sink); break;
    case Kind::Motion: motion(event, sink); break;
    case Kind::ButtonDown:
    case Kind::ButtonUp: {
        InputEvent button{event.kind == Kind::ButtonDown ? InputEvent::Kind::ButtonDown
                                                         : InputEvent::Kind::ButtonUp};
        switch (event.button) {
        case HostEvent::LeftButton: button.button = InputEvent::Button::Left; break;
        case HostEvent::RightButton: button.button = InputEvent::Button::Right; break;
        case HostEvent::MiddleButton: button.button = InputEvent::Button::Middle; break;
        default: return;  // the mice of the time had three buttons
        }
        sink.queueInput(stamped(button, ticks));
        break;
    }
    case Kind::Wheel: {
        // Only the vertical turn: a sideways one has no message of its own here.
        const int notches = event.flipped ? -event.y : event.y;
        if (notches == 0) return;
        InputEvent wheel{InputEvent::Kind::Wheel};
        wheel.delta = notches * WHEEL_DELTA;
        sink.queueInput(stamped(wheel, ticks));
        break;
    }
    case Kind::FocusLost: focusLost(event); break;
    case Kind::FocusGained: focusGained(event, sink); break;
    case Kind::WindowClose:
    case Kind::Quit:
        sink.queueInput(stamped(InputEvent{InputEvent::Kind::CloseRequest}, ticks));
        break;
    case Kind::Text:
    case Kind::Other: break;
    }
}

void InputTranslator::setViewport(std::uint32_t windowId, const Viewport& viewport) {
    windowViewports_.insert_or_assign(windowId, viewport);
}

void InputTranslator::forgetWindow(std::uint32_t windowId) {
    windowViewports_.erase(windowId);
    focusWindows_.erase(windowId);
}

void InputTranslator::endOfEvents(InputSink& sink) {
    flush(sink);
    if (!focusLostBy_) return;
    focusLostBy_.reset();
    focused_ = false;
    sink.queueInput(InputEvent{InputEvent::Kind::FocusLost});
}

void InputTranslator::flush(InputSink& sink) {
    if (!pendingKey_) return;
    InputEvent down{InputEvent::Kind::KeyDown};
    down.vk = pendingKey_->vk;
    down.character = CharacterWithoutText(pendingKey_->vk, pendingKey_->modifiers);
    const std::uint32_t ticks = pendingKey_->ticks;
    pendingKey_.reset();
    sink.queueInput(stamped(down, ticks));
}

InputEvent InputTranslator::stamped(InputEvent event, std::uint32_t ticks) const {
    if (timeBase_) event.time = *timeBase_ + ticks;
    return event;
}

void InputTranslator::key(const HostEvent& event, InputSink& sink) {
    const int position = static_cast<int>(event.position);
    const bool known = position >= 0 && position < KeyPositionCount;
    if (event.kind == HostEvent::Kind::KeyDown) {
        const std::uint16_t vk = VirtualKeyFor(event.symbol, event.position, event.modifiers);
        if (vk == 0) return;
        if (known) held_[static_cast<std::size_t>(position)] = vk;
        pendingKey_ = PendingKey{vk, event.modifiers, event.ticks};
        return;
    }
    std::uint16_t vk = known ? held_[static_cast<std::size_t>(position)] : 0;
    if (vk == 0) vk = VirtualKeyFor(event.symbol, event.position, event.modifiers);
    if (known) held_[static_cast<std::size_t>(position)] = 0;
    if (vk == 0) return;
    InputEvent up{InputEvent::Kind::KeyUp};
    up.vk = vk;
    sink.queueInput(stamped(up, event.ticks));
}

void InputTranslator::focusLost(const HostEvent& event) {
    // Held back: the focus may be going to another of the run's windows.
    if (focused_ && !focusLostBy_) focusLostBy_ = event.windowId;
}

void InputTranslator::focusGained(const HostEvent& event, InputSink& sink) {
    InputEvent gained{InputEvent::Kind::FocusGained};
    if (const auto named = focusWindows_.find(event.windowId); named != focusWindows_.end())
        gained.window = named->second;
    if (focusLostBy_) {
        const bool sameWindow = *focusLostBy_ == event.windowId;
        focusLostBy_.reset();
        if (!sameWindow) {
            // Another of the run's windows took it: the module's window there is told.
            if (gained.window != 0) sink.queueInput(stamped(gained, event.ticks));
            return;
        }
        focused_ = false;
        sink.queueInput(stamped(InputEvent{InputEvent::Kind::FocusLost}, event.ticks));
    }
    // The run starts with the focus; the first gain only confirms it, unless it names
    // the module's window that took it.
    if (focused_ && gained.window == 0) return;
    focused_ = true;
    sink.queueInput(stamped(gained, event.ticks));
}

void InputTranslator::warped(ScreenPoint screen, std::optional<ScreenPoint> window,
                             std::uint32_t ticks, std::uint32_t windowId) {
    const ScreenPoint from = cursor_;
    cursor_ = screen;
    if (!window || pointer_ == window) return;  // no motion follows a warp to where the pointer is
    pointer_ = window;
    if (warps_.size() == MaxPendingWarps) warps_.pop_front();
    warps_.push_back({*window, windowId, ticks, from});
}

bool InputTranslator::isWarpEcho(ScreenPoint window, std::uint32_t windowId, std::uint32_t ticks) {
    while (!warps_.empty() &&
           static_cast<std::int32_t>(ticks - warps_.front().ticks) > WarpEchoLifetimeMs)
        warps_.pop_front();
    auto match = std::find_if(warps_.begin(), warps_.end(), [&](const PendingWarp& warp) {
        return warp.window == window && (warp.windowId == 0 || warp.windowId == windowId);
    });
    if (match == warps_.end()) return false;
    // Motions come in order: the warps before the one seen have been seen or passed.
    warps_.erase(warps_.begin(), match + 1);
    return true;
}

bool InputTranslator::isStaleBeforeWarp(ScreenPoint screen) const {
    return std::any_of(warps_.begin(), warps_.end(),
                       [&](const PendingWarp& warp) { return warp.from == screen; });
}

void InputTranslator::movedTo(ScreenPoint screen, InputSink& sink) {
    if (screen == cursor_) return;
    cursor_ = screen;
    // Where it is in a window is no longer known.
    pointer_.reset();
    InputEvent move{InputEvent::Kind::MouseMove};
    move.x = screen.x;
    move.y = screen.y;
    sink.queueInput(move);
}

void InputTranslator::motion(const HostEvent& event, InputSink& sink) {
    const ScreenPoint window{event.x, event.y};
    if (isWarpEcho(window, event.windowId, event.ticks)) return;
    const auto own = windowViewports_.find(event.windowId);
    const Viewport& viewport = own != windowViewports_.end() ? own->second : viewport_;
    const ScreenPoint screen = viewport.toScreen(event.x, event.y);
    // Before a warp's own motion, the host may still tell of the pointer where it was, in
    // another window's terms (the one a closing popup uncovers): that is no move.
    if (isStaleBeforeWarp(screen)) return;
    pointer_ = window;
    if (screen == cursor_) return;
    cursor_ = screen;
    InputEvent move{InputEvent::Kind::MouseMove};
    move.x = screen.x;
    move.y = screen.y;
    sink.queueInput(stamped(move, event.ticks));
}

}  // namespace glimra
