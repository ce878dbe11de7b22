#include "user/input_routing.h"

#include <algorithm>
#include <cstdlib>

#include "display/compositor.h"
#include "gdi/gdi.h"
#include "platform.h"
#include "user/user_system.h"

namespace glimra {

namespace {

constexpr DWORD DoubleClickTime = 500;
constexpr int DoubleClickDistance = 4;
constexpr std::size_t TypedKeysKept = 16;

WPARAM ButtonKey(InputEvent::Button button) {
    switch (button) {
    case InputEvent::Button::Right: return VK_RBUTTON;
    case InputEvent::Button::Middle: return VK_MBUTTON;
    case InputEvent::Button::Left: break;
    }
    return VK_LBUTTON;
}

// The client-area message of a button; the double click is two above the down.
UINT ButtonMessage(InputEvent::Button button, bool down) {
    UINT base = WM_LBUTTONDOWN;
    if (button == InputEvent::Button::Right) base = WM_RBUTTONDOWN;
    if (button == InputEvent::Button::Middle) base = WM_MBUTTONDOWN;
    return down ? base : static_cast<UINT>(base + 1);
}

LPARAM PointParam(POINT p) { return MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)); }

}  // namespace

InputRouter::InputRouter(Platform& platform, WindowTree& tree, Activation& activation,
                         MessageQueue& queue, Cursor& cursor)
    : platform_(platform),
      tree_(tree),
      activation_(activation),
      queue_(queue),
      cursor_(cursor),
      cursorWindow_(tree.desktop()) {}

// ---- the keyboard and the wheel ----

void InputRouter::cookKey(const PendingInput& input) {
    const InputEvent& e = input.event;
    bool toFocus = activation_.focus() != 0;
    KeyMessage key = e.kind == InputEvent::Kind::KeyDown ? keys_.press(e.vk, toFocus)
                                                         : keys_.release(e.vk, toFocus);
    HWND target = toFocus ? activation_.focus() : activation_.active();
    if (target == 0) return;
    MSG msg{target, key.message, key.vk, key.lParam, input.time, cursor_.position()};
    queue_.pushReady(msg);
    if (e.kind == InputEvent::Kind::KeyDown) {
        typed_.push_back({target, key.message, key.vk, key.lParam, e.character});
        if (typed_.size() > TypedKeysKept) typed_.pop_front();
    }
}

void InputRouter::cookWheel(const PendingInput& input) {
    // The wheel goes where the keys go, not to the window under the cursor.
    HWND target = activation_.focus() != 0 ? activation_.focus() : activation_.active();
    if (target == 0 || input.event.delta == 0) return;
    const int turn = std::clamp(input.event.delta, -32768, 32767);
    MSG msg{target,
            WM_MOUSEWHEEL,
            static_cast<WPARAM>(static_cast<INT16>(turn)),
            PointParam(cursor_.position()),
            input.time,
            cursor_.position()};
    queue_.pushReady(msg);
}

bool InputRouter::translateMessage(const MSG* msg) {
    if (msg == nullptr || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN))
        return false;
    auto it = std::find_if(typed_.begin(), typed_.end(), [&](const TypedKey& k) {
        return k.window == msg->hwnd && k.message == msg->message && k.vk == msg->wParam &&
               k.lParam == msg->lParam;
    });
    if (it == typed_.end() || it->character == 0) return false;
    UINT charMessage = msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
    unsigned char character = it->character;
    typed_.erase(it);
    queue_.post(
        MSG{msg->hwnd, charMessage, character, msg->lParam, platform_.now(), cursor_.position()});
    return true;
}

// ---- the mouse ----

void InputRouter::cookMouse(const PendingInput& input) {
    const InputEvent& e = input.event;
    bool move = e.kind == InputEvent::Kind::MouseMove;
    bool down = e.kind == InputEvent::Kind::ButtonDown;
    UINT mouseMessage = move ? WM_MOUSEMOVE : ButtonMessage(e.button, down);

    std::optional<Hit> hit;
    if (move && input.synthetic) {
        hit = syntheticMoveTarget(input);
    } else {
        if (!takeMouseState(e)) return;
        // The capture takes every mouse message, wherever the cursor is.
        hit = capture_ != 0 ? Hit{capture_, HTCLIENT} : pointedTarget(mouseMessage, down);
    }
    // The desktop's mouse messages are the system's, not the program's.
    if (!hit || hit->window == tree_.desktop() || !tree_.exists(hit->window)) return;

    // Over the client area a client message; elsewhere its non-client twin.
    queue_.pushReady(hit->code == HTCLIENT ? clientMessage(*hit, input, mouseMessage)
                                           : nonClientMessage(*hit, input, mouseMessage));
}

// A move USER made itself: its WM_SETCURSOR went out when it was made, to the window
// then under the cursor, which the capture overrides.
std::optional<InputRouter::Hit> InputRouter::syntheticMoveTarget(const PendingInput& input) const {
    Hit hit{input.target, input.hitCode};
    if (capture_ != 0) hit = {capture_, HTCLIENT};
    if (!tree_.exists(hit.window)) return std::nullopt;
    return hit;
}

// A real move carries the cursor (one that goes nowhere is no move); a button changes
// what GetKeyState and the MK_ flags say.
bool InputRouter::takeMouseState(const InputEvent& event) {
    if (event.kind == InputEvent::Kind::MouseMove) return cursor_.moveTo(event.x, event.y);
    keys_.setButton(ButtonKey(event.button), event.kind == InputEvent::Kind::ButtonDown);
    return true;
}

// Without the capture: the window under the cursor, unless it refuses the input.
std::optional<InputRouter::Hit> InputRouter::pointedTarget(UINT mouseMessage, bool down) {
    Hit hit = announceCursor(mouseMessage);
    // A disabled window takes no mouse input.
    if (hit.code == HTERROR) return std::nullopt;
    // A press in an inactive window may activate it, and may be eaten doing so.
    if (down && !clickActivationLetsThrough(hit, mouseMessage)) return std::nullopt;
    return hit;
}

// Every mouse message is preceded by WM_SETCURSOR to the window under the cursor.
InputRouter::Hit InputRouter::announceCursor(UINT mouseMessage) {
    Hit hit = hitTest(cursor_.position());
    cursorWindow_ = windowUnderCursor();
    tree_.send(hit.window, WM_SETCURSOR, hit.window,
               MAKELPARAM(static_cast<WORD>(hit.code), mouseMessage));
    return hit;
}

// A press in an inactive top-level window asks it with WM_MOUSEACTIVATE first; false when
// the answer eats the press.
bool InputRouter::clickActivationLetsThrough(const Hit& hit, UINT mouseMessage) {
    if (hit.window == tree_.desktop()) return true;
    HWND top = tree_.topLevelOf(hit.window);
    if (top == activation_.active() || !tree_.exists(top)) return true;
    LRESULT how = tree_.send(hit.window, WM_MOUSEACTIVATE, top,
                             MAKELPARAM(static_cast<WORD>(hit.code), mouseMessage));
    if (how == MA_ACTIVATE || how == MA_ACTIVATEANDEAT)
        activation_.activate(top, false, WA_CLICKACTIVE);
    return how != MA_ACTIVATEANDEAT && how != MA_NOACTIVATEANDEAT;
}

// A second press of the same button on the same window, within 500 ms and 4 pixels of the
// first, is a double click for a class with CS_DBLCLKS; the double click starts no pair.
UINT InputRouter::countPress(HWND window, const PendingInput& input, UINT downMessage) {
    POINT at = cursor_.position();
    bool second = lastClick_ && lastClick_->window == window &&
                  lastClick_->button == input.event.button &&
                  input.time - lastClick_->time <= DoubleClickTime &&
                  std::abs(at.x - lastClick_->x) <= DoubleClickDistance &&
                  std::abs(at.y - lastClick_->y) <= DoubleClickDistance;
    if (second && (tree_.find(window)->windowClass->style & CS_DBLCLKS) != 0) {
        lastClick_.reset();
        return static_cast<UINT>(downMessage + 2);
    }
    lastClick_ = Click{window, input.event.button, input.time, at.x, at.y};
    return downMessage;
}

// Client messages carry the MK_ flags and the point in client coordinates.
MSG InputRouter::clientMessage(const Hit& hit, const PendingInput& input, UINT mouseMessage) {
    POINT screen = cursor_.position();
    UINT message = mouseMessage;
    if (input.event.kind == InputEvent::Kind::ButtonDown)
        message = countPress(hit.window, input, mouseMessage);
    LPARAM at = PointParam(tree_.toClient(hit.window, screen));
    return MSG{hit.window, message, keys_.mouseKeys(), at, input.time, screen};
}

// Non-client messages carry the hit-test code and the point on the screen.
MSG InputRouter::nonClientMessage(const Hit& hit, const PendingInput& input,
                                  UINT mouseMessage) const {
    POINT screen = cursor_.position();
    auto message = static_cast<UINT>(mouseMessage - WM_MOUSEMOVE + WM_NCMOUSEMOVE);
    auto code = static_cast<WPARAM>(hit.code);
    return MSG{hit.window, message, code, PointParam(screen), input.time, screen};
}

// ---- the capture and the cursor ----

HWND InputRouter::setCapture(HWND window) {
    HWND previous = capture_;
    if (tree_.find(window) == nullptr) return previous;
    capture_ = window;
    return previous;
}

void InputRouter::setCursorPos(int x, int y) {
    // The cursor is where the host's moves took it as they came; one handed out after it
    // was set would take it back (a move loop started from a menu's click would jump).
    queue_.dropRawMoves();
    if (!cursor_.moveTo(x, y)) return;
    POINT at = cursor_.position();
    // The windows' places first: a desktop window moved in this same turn takes the
    // pointer to where the module sees it.
    platform_.compositor().tellWindows(platform_.user().windowViews());
    platform_.backend().warpCursor(at.x, at.y);
    cursorMoved();
}

void InputRouter::windowGoing(HWND window) {
    if (capture_ != 0 && tree_.isDescendant(window, capture_)) capture_ = 0;
}

void InputRouter::windowFreed(HWND window) {
    if (capture_ == window) capture_ = 0;
    if (cursorWindow_ == window) cursorWindow_ = 0;
}

// ---- hit testing ----

std::optional<InputRouter::Hit> InputRouter::hitAmong(const std::vector<HWND>& siblings,
                                                      POINT screen) {
    std::vector<HWND> order = siblings;  // procedures may change the list while asked
    for (HWND s : order) {
        const Window* w = tree_.find(s);
        if (w == nullptr || !w->visibleFlag()) continue;
        Rect box = Rect::from(*tree_.windowRect(s));
        if (!box.contains(screen.x, screen.y)) continue;
        if (!w->enabledFlag()) return Hit{s, HTERROR};
        POINT inside = tree_.toClient(s, screen);
        if (inside.x >= 0 && inside.y >= 0 && inside.x < w->clientWidth() &&
            inside.y < w->clientHeight()) {
            std::vector<HWND> children = w->children;
            if (auto inner = hitAmong(children, screen)) return inner;
        }
        auto code = static_cast<INT16>(tree_.send(s, WM_NCHITTEST, 0, PointParam(screen)));
        if (code == HTTRANSPARENT || !tree_.exists(s)) continue;
        return Hit{s, code};
    }
    return std::nullopt;
}

InputRouter::Hit InputRouter::hitTest(POINT screen) {
    if (auto hit = hitAmong(tree_.zOrder(), screen)) return *hit;
    return {tree_.desktop(), HTCLIENT};
}

HWND InputRouter::windowAtGeometric(const std::vector<HWND>& siblings, POINT screen) const {
    for (HWND s : siblings) {
        const Window* w = tree_.find(s);
        if (w == nullptr || !w->visibleFlag()) continue;
        if (!Rect::from(*tree_.windowRect(s)).contains(screen.x, screen.y)) continue;
        if (HWND inner = windowAtGeometric(w->children, screen)) return inner;
        return s;
    }
    return 0;
}

HWND InputRouter::windowUnderCursor() const {
    HWND w = windowAtGeometric(tree_.zOrder(), cursor_.position());
    return w == 0 ? tree_.desktop() : w;
}

HWND InputRouter::windowFromPoint(POINT point) { return hitTest(point).window; }

// The cursor now lies over another window, or was put somewhere: the window under it
// hears of it as of a real move.
void InputRouter::cursorMoved() {
    POINT at = cursor_.position();
    Hit hit{capture_, HTCLIENT};
    if (capture_ == 0) {
        hit = announceCursor(WM_MOUSEMOVE);
        if (hit.code == HTERROR) return;
    }
    PendingInput input;
    input.event.kind = InputEvent::Kind::MouseMove;
    input.event.x = at.x;
    input.event.y = at.y;
    input.time = platform_.now();
    input.synthetic = true;
    input.target = hit.window;
    input.hitCode = hit.code;
    queue_.queueInput(input);
}

void InputRouter::checkCursorWindow() {
    if (capture_ != 0) return;
    if (windowUnderCursor() == cursorWindow_) return;
    cursorMoved();
}

}  // namespace glimra
