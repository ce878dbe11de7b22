/*
 * Turns SDL events into InputEvents for an InputSink, holding some back until a later event
 * settles them. A key press waits in pendingKey_ for the text that names its character, and a
 * focus loss waits in focusLostBy_ to see whether another window gains the focus. Mouse motions
 * are checked against the queue that warped fills, then mapped through a viewport to the emulated
 * screen. Events must therefore go to translate in their order, with endOfEvents after a batch, or
 * a last key press or focus loss stays held.
 */
#include "display/sdl/input_translator.h"

#include <algorithm>
#include <string_view>

#include <win31.h>

#include "display/sdl/key_map.h"
#include "kernel/windows_1252.h"

namespace glimra {

namespace {
// A warp's motion comes within a few milliseconds; one that never came (the pointer was
// there already, or the host refused) must not swallow a real move much later.
constexpr std::int32_t WarpEchoLifetimeMs = 1000;
// With the queue full the oldest warp is dropped; a motion that still comes for it is handled as a
// real move.
constexpr std::size_t MaxPendingWarps = 16;
}  // namespace

InputTranslator::InputTranslator(const Viewport& viewport, ScreenPoint cursor,
                                 std::optional<ScreenPoint> pointer)
    : viewport_(viewport), cursor_(cursor), pointer_(pointer) {}

void InputTranslator::translate(const SDL_Event& event, InputSink& sink) {
    if (event.type == SDL_TEXTINPUT) {
        // Text with no press waiting is dropped, such as a second text event for one press.
        if (pendingKey_) {
            InputEvent down{InputEvent::Kind::KeyDown};
            down.vk = pendingKey_->vk;
            // Only one character goes with the press. Text that yields none, or 0, falls back to
            // what the key itself types.
            down.character = FirstWindows1252Character(event.text.text).value_or(0);
            if (down.character == 0) down.character = CharacterWithoutText(pendingKey_->vk, pendingKey_->modifiers);
            const std::uint32_t ticks = pendingKey_->ticks;
            pendingKey_.reset();
            // The time is that of the key press, copied before the reset, not that of the text.
            sink.queueInput(stamped(down, ticks));
        }
        return;
    }
    // Every event but text first sends the waiting press, so a key pressed before a click, or
    // before its own release, also arrives before it.
    flush(sink);
    const std::uint32_t ticks = event.common.timestamp;
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: key(event.key, sink); break;
    case SDL_MOUSEMOTION: motion(event.motion, sink); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        InputEvent button{event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::ButtonDown
                                                            : InputEvent::Kind::ButtonUp};
        switch (event.button.button) {
        case SDL_BUTTON_LEFT: button.button = InputEvent::Button::Left; break;
        case SDL_BUTTON_RIGHT: button.button = InputEvent::Button::Right; break;
        case SDL_BUTTON_MIDDLE: button.button = InputEvent::Button::Middle; break;
        default: return;  // the mice of the time had three buttons
        }
        sink.queueInput(stamped(button, ticks));
        break;
    }
    case SDL_MOUSEWHEEL: {
        // Only the vertical turn: a sideways one has no message of its own here.
        const int notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
        if (notches == 0) return;
        InputEvent wheel{InputEvent::Kind::Wheel};
        wheel.delta = notches * WHEEL_DELTA;
        sink.queueInput(stamped(wheel, ticks));
        break;
    }
    case SDL_WINDOWEVENT: window(event.window, sink); break;
    case SDL_QUIT: sink.queueInput(stamped(InputEvent{InputEvent::Kind::CloseRequest}, ticks)); break;
    default: break;
    }
}

// Motions from this window then use its own viewport; a second call for the same id replaces the
// first. Windows without an entry use viewport_.
void InputTranslator::setViewport(std::uint32_t windowId, const Viewport& viewport) {
    windowViewports_.insert_or_assign(windowId, viewport);
}

void InputTranslator::forgetWindow(std::uint32_t windowId) { windowViewports_.erase(windowId); }

// A focus loss still held here was followed by no gain, so the focus has left all the windows. It
// goes out unstamped, since only the window's id was kept.
void InputTranslator::endOfEvents(InputSink& sink) {
    flush(sink);
    if (!focusLostBy_) return;
    focusLostBy_.reset();
    focused_ = false;
    sink.queueInput(InputEvent{InputEvent::Kind::FocusLost});
}

// Sends the waiting press without text: Ctrl+C, for one, gets 0x03 from CharacterWithoutText, and
// an arrow key gets 0.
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
    // SDL's ticks are added to the time base; without a base the event keeps the time it came
    // with.
    if (timeBase_) event.time = *timeBase_ + ticks;
    return event;
}

void InputTranslator::key(const SDL_KeyboardEvent& event, InputSink& sink) {
    const SDL_Scancode scancode = event.keysym.scancode;
    // The scancode is an index into held_, so one out of range is translated but not remembered.
    const bool known = scancode >= 0 && scancode < SDL_NUM_SCANCODES;
    if (event.type == SDL_KEYDOWN) {
        const std::uint16_t vk = VirtualKeyFor(event.keysym.sym, scancode, event.keysym.mod);
        // A key without a virtual key leaves nothing waiting, so text that follows it is dropped
        // too.
        if (vk == 0) return;
        if (known) held_[static_cast<std::size_t>(scancode)] = vk;
        pendingKey_ = PendingKey{vk, event.keysym.mod, event.timestamp};
        return;
    }
    // A release repeats the virtual key of its press, whatever the modifiers are by now. Keypad 7
    // pressed with Num Lock on and released with it off ends VK_NUMPAD0 + 7; translating afresh
    // would give VK_HOME and leave the digit down.
    std::uint16_t vk = known ? held_[static_cast<std::size_t>(scancode)] : 0;
    // No press is remembered for this key, so the release is translated from its own state.
    if (vk == 0) vk = VirtualKeyFor(event.keysym.sym, scancode, event.keysym.mod);
    if (known) held_[static_cast<std::size_t>(scancode)] = 0;
    if (vk == 0) return;
    InputEvent up{InputEvent::Kind::KeyUp};
    up.vk = vk;
    sink.queueInput(stamped(up, event.timestamp));
}

void InputTranslator::window(const SDL_WindowEvent& event, InputSink& sink) {
    switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
        // Held back: the focus may be going to another of the run's windows.
        if (focused_ && !focusLostBy_) focusLostBy_ = event.windowID;
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        // Window 1 losing the focus and window 2 gaining it sends nothing, and focused_ stays
        // true. Window 1 losing and regaining it sends FocusLost, then FocusGained below, both
        // with the time of the gain.
        if (focusLostBy_) {
            const bool sameWindow = *focusLostBy_ == event.windowID;
            focusLostBy_.reset();
            if (!sameWindow) return;
            focused_ = false;
            sink.queueInput(stamped(InputEvent{InputEvent::Kind::FocusLost}, event.timestamp));
        }
        // The run starts with the focus; the first gain only confirms it.
        if (focused_) return;
        focused_ = true;
        sink.queueInput(stamped(InputEvent{InputEvent::Kind::FocusGained}, event.timestamp));
        break;
    case SDL_WINDOWEVENT_CLOSE: sink.queueInput(stamped(InputEvent{InputEvent::Kind::CloseRequest}, event.timestamp)); break;
    default: break;
    }
}

void InputTranslator::warped(ScreenPoint screen, std::optional<ScreenPoint> window,
                             std::uint32_t ticks, std::uint32_t windowId) {
    // Set at once, so a later motion that maps to this same screen point sends no move.
    cursor_ = screen;
    if (!window || pointer_ == window) return;  // no motion follows a warp to where the pointer is
    pointer_ = window;
    if (warps_.size() == MaxPendingWarps) warps_.pop_front();
    warps_.push_back({*window, windowId, ticks});
}

bool InputTranslator::isWarpEcho(ScreenPoint window, std::uint32_t windowId, std::uint32_t ticks) {
    // The signed difference stays right when the tick counter wraps, and is negative for a motion
    // stamped before the warp. A warp at 5000 still counts at 6000 and is dropped at 6001.
    while (!warps_.empty() &&
           static_cast<std::int32_t>(ticks - warps_.front().ticks) > WarpEchoLifetimeMs)
        warps_.pop_front();
    // A warp recorded with window id 0 matches a motion from any window.
    auto match = std::find_if(warps_.begin(), warps_.end(),
                              [&](const PendingWarp& warp) {
                                  return warp.window == window && (warp.windowId == 0 || warp.windowId == windowId);
                              });
    if (match == warps_.end()) return false;
    // Motions come in order: the warps before the one seen have been seen or passed.
    warps_.erase(warps_.begin(), match + 1);
    return true;
}

void InputTranslator::motion(const SDL_MouseMotionEvent& event, InputSink& sink) {
    const ScreenPoint window{event.x, event.y};
    // An echo changes nothing here: warped has already set pointer_ and cursor_.
    if (isWarpEcho(window, event.windowID, event.timestamp)) return;
    pointer_ = window;
    const auto own = windowViewports_.find(event.windowID);
    const Viewport& viewport = own != windowViewports_.end() ? own->second : viewport_;
    const ScreenPoint screen = viewport.toScreen(event.x, event.y);
    // Different window points can fall on one screen point; only a change on the screen is sent.
    if (screen == cursor_) return;
    cursor_ = screen;
    InputEvent move{InputEvent::Kind::MouseMove};
    move.x = screen.x;
    move.y = screen.y;
    sink.queueInput(stamped(move, event.timestamp));
}

}  // namespace glimra
