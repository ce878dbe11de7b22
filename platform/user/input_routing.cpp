// Input on its way to messages: it waits in the queue as it came and is routed when it
// is handed out, to the window that is then under the cursor, has the capture or the focus.
#include <algorithm>
#include <cstdlib>

#include "gdi/gdi.h"
#include "platform.h"
#include "user/window_manager.h"

namespace glimra {

namespace {

constexpr DWORD DoubleClickTime = 500;
constexpr int DoubleClickDistance = 4;
constexpr std::size_t TypedKeysKept = 16;

WPARAM buttonKey(InputEvent::Button button) {
    switch (button) {
    case InputEvent::Button::Right: return VK_RBUTTON;
    case InputEvent::Button::Middle: return VK_MBUTTON;
    case InputEvent::Button::Left: break;
    }
    return VK_LBUTTON;
}

// The client-area message of a button; the double click is two above the down.
UINT buttonMessage(InputEvent::Button button, bool down) {
    UINT base = WM_LBUTTONDOWN;
    if (button == InputEvent::Button::Right) base = WM_RBUTTONDOWN;
    if (button == InputEvent::Button::Middle) base = WM_MBUTTONDOWN;
    return down ? base : static_cast<UINT>(base + 1);
}

LPARAM pointParam(POINT p) { return MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)); }

}  // namespace

void WindowManager::queueInput(const InputEvent& event) {
    if (event.time && TickIsAfter(*event.time, platform_.now())) {
        // It happened after the moment the counter reads: it waits for the timers before it.
        InputEvent early = event;
        // Kept in the order it came, even should a host's stamps go back.
        if (!early_.empty() && TickIsAfter(*early_.back().time, *early.time)) early.time = early_.back().time;
        early_.push_back(early);
        return;
    }
    PendingInput input;
    input.event = event;
    input.time = platform_.now();
    queue_.queueInput(input);
}

std::optional<MSG> WindowManager::readyInput(const MessageFilter& filter, bool remove) {
    for (;;) {
        if (const MSG* ready = queue_.firstReady()) {
            if (!filter.acceptsMessage(ready->message) || !tree_.matches(filter, ready->hwnd))
                return std::nullopt;
            MSG msg = *ready;
            if (remove) queue_.popReady();
            return msg;
        }
        if (!queue_.hasRawInput()) return std::nullopt;
        cookInput(queue_.takeRawInput());
    }
}

void WindowManager::cookInput(const PendingInput& input) {
    switch (input.event.kind) {
    case InputEvent::Kind::KeyDown:
    case InputEvent::Kind::KeyUp: cookKey(input); break;
    case InputEvent::Kind::MouseMove:
    case InputEvent::Kind::ButtonDown:
    case InputEvent::Kind::ButtonUp: cookMouse(input); break;
    case InputEvent::Kind::Wheel: cookWheel(input); break;
    case InputEvent::Kind::FocusLost: activation_.hostFocusLost(); break;
    case InputEvent::Kind::FocusGained: activation_.hostFocusGained(static_cast<HWND>(input.event.window)); break;
    case InputEvent::Kind::CloseRequest: closeRequested(); break;
    case InputEvent::Kind::WindowMoved:
        movedByHost(static_cast<HWND>(input.event.window), input.event.x, input.event.y);
        break;
    }
}

void WindowManager::cookKey(const PendingInput& input) {
    const InputEvent& e = input.event;
    bool toFocus = activation_.focus() != 0;
    KeyMessage key = e.kind == InputEvent::Kind::KeyDown ? keys_.press(e.vk, toFocus)
                                                         : keys_.release(e.vk, toFocus);
    HWND target = toFocus ? activation_.focus() : activation_.active();
    if (target == 0) return;
    MSG msg{target, key.message, key.vk, key.lParam, input.time, cursorPos()};
    queue_.pushReady(msg);
    if (e.kind == InputEvent::Kind::KeyDown) {
        typed_.push_back({target, key.message, key.vk, key.lParam, e.character});
        if (typed_.size() > TypedKeysKept) typed_.pop_front();
    }
}

void WindowManager::cookWheel(const PendingInput& input) {
    // The wheel goes where the keys go, not to the window under the cursor.
    HWND target = activation_.focus() != 0 ? activation_.focus() : activation_.active();
    if (target == 0 || input.event.delta == 0) return;
    const int turn = std::clamp(input.event.delta, -32768, 32767);
    MSG msg{target, WM_MOUSEWHEEL, static_cast<WPARAM>(static_cast<INT16>(turn)), pointParam(cursorPos()),
            input.time, cursorPos()};
    queue_.pushReady(msg);
}

void WindowManager::cookMouse(const PendingInput& input) {
    const InputEvent& e = input.event;
    bool move = e.kind == InputEvent::Kind::MouseMove;
    bool down = e.kind == InputEvent::Kind::ButtonDown;
    UINT mouseMessage = move ? WM_MOUSEMOVE : buttonMessage(e.button, down);

    Hit hit;
    if (move && input.synthetic) {
        hit = {input.target, input.hitCode};
        if (capture_ != 0) hit = {capture_, HTCLIENT};
        if (!isWindow(hit.window)) return;
    } else {
        if (move) {
            if (!cursor_.moveTo(e.x, e.y)) return;
        } else {
            keys_.setButton(buttonKey(e.button), down);
        }
        if (capture_ != 0) {
            hit = {capture_, HTCLIENT};
        } else {
            hit = hitTest(cursorPos());
            cursorWindow_ = windowUnderCursor();
            sendMessage(hit.window, WM_SETCURSOR, hit.window,
                        MAKELPARAM(static_cast<WORD>(hit.code), mouseMessage));
            if (hit.code == HTERROR) return;  // a disabled window takes no mouse input
            if (down && hit.window != tree_.desktop()) {
                HWND top = tree_.topLevelOf(hit.window);
                if (top != activation_.active() && isWindow(top)) {
                    LRESULT how = sendMessage(hit.window, WM_MOUSEACTIVATE, top,
                                              MAKELPARAM(static_cast<WORD>(hit.code), mouseMessage));
                    if (how == MA_ACTIVATE || how == MA_ACTIVATEANDEAT)
                        activation_.activate(top, false, WA_CLICKACTIVE);
                    if (how == MA_ACTIVATEANDEAT || how == MA_NOACTIVATEANDEAT) return;
                }
            }
        }
    }
    // The desktop's mouse messages are the system's, not the program's.
    if (hit.window == tree_.desktop() || !isWindow(hit.window)) return;

    POINT screen = cursorPos();
    UINT message = mouseMessage;
    WPARAM wParam = keys_.mouseKeys();
    LPARAM lParam = 0;
    if (hit.code == HTCLIENT) {
        if (down) {
            const Window* w = tree_.find(hit.window);
            bool doubleClick = lastClick_ && lastClick_->window == hit.window &&
                               lastClick_->button == e.button &&
                               input.time - lastClick_->time <= DoubleClickTime &&
                               std::abs(screen.x - lastClick_->x) <= DoubleClickDistance &&
                               std::abs(screen.y - lastClick_->y) <= DoubleClickDistance;
            if (doubleClick && (w->windowClass->style & CS_DBLCLKS) != 0) {
                message = static_cast<UINT>(mouseMessage + 2);
                lastClick_.reset();
            } else {
                lastClick_ = Click{hit.window, e.button, input.time, screen.x, screen.y};
            }
        }
        lParam = pointParam(tree_.toClient(hit.window, screen));
    } else {
        message = static_cast<UINT>(mouseMessage - WM_MOUSEMOVE + WM_NCMOUSEMOVE);
        wParam = static_cast<WPARAM>(hit.code);
        lParam = pointParam(screen);
    }
    queue_.pushReady(MSG{hit.window, message, wParam, lParam, input.time, screen});
}

void WindowManager::movedByHost(HWND window, int x, int y) {
    const Window* w = tree_.find(window);
    if (w == nullptr || w->isChild() || window == tree_.desktop() || w->destroying) return;
    // A window keeps its own pixels: nothing under it needs painting where it was.
    moveWindow(window, x, y, w->rect.width(), w->rect.height(), false);
}

void WindowManager::closeRequested() {
    HWND target = activation_.active();
    if (target == 0) {
        for (HWND top : tree_.zOrder())
            if (isVisible(top)) {
                target = top;
                break;
            }
    }
    if (target != 0) postMessage(target, WM_SYSCOMMAND, SC_CLOSE, 0);
}

void WindowManager::setCursorPos(int x, int y) {
    if (!cursor_.moveTo(x, y)) return;
    POINT at = cursor_.position();
    // The windows' places first: a desktop window moved in this same turn takes the
    // pointer to where the module sees it.
    Backend& backend = platform_.backend();
    platform_.gdi().screen().tellWindows(backend);
    backend.warpCursor(at.x, at.y);
    cursorMoved();
}

HWND WindowManager::setCapture(HWND window) {
    HWND previous = capture_;
    if (tree_.find(window) == nullptr) return previous;
    capture_ = window;
    return previous;
}

// ---- hit testing ----

std::optional<WindowManager::Hit> WindowManager::hitAmong(const std::vector<HWND>& siblings,
                                                          POINT screen) {
    std::vector<HWND> order = siblings;  // procedures may change the list while asked
    for (HWND s : order) {
        const Window* w = tree_.find(s);
        if (w == nullptr || !w->visibleFlag()) continue;
        Rect box = Rect::from(*windowRect(s));
        if (!box.contains(screen.x, screen.y)) continue;
        if (!w->enabledFlag()) return Hit{s, HTERROR};
        POINT inside = tree_.toClient(s, screen);
        if (inside.x >= 0 && inside.y >= 0 && inside.x < w->clientWidth() &&
            inside.y < w->clientHeight()) {
            std::vector<HWND> children = w->children;
            if (auto inner = hitAmong(children, screen)) return inner;
        }
        auto code = static_cast<INT16>(sendMessage(s, WM_NCHITTEST, 0, pointParam(screen)));
        if (code == HTTRANSPARENT || !isWindow(s)) continue;
        return Hit{s, code};
    }
    return std::nullopt;
}

WindowManager::Hit WindowManager::hitTest(POINT screen) {
    if (auto hit = hitAmong(tree_.zOrder(), screen)) return *hit;
    return {tree_.desktop(), HTCLIENT};
}

HWND WindowManager::windowAtGeometric(const std::vector<HWND>& siblings, POINT screen) const {
    for (HWND s : siblings) {
        const Window* w = tree_.find(s);
        if (w == nullptr || !w->visibleFlag()) continue;
        if (!Rect::from(*windowRect(s)).contains(screen.x, screen.y)) continue;
        if (HWND inner = windowAtGeometric(w->children, screen)) return inner;
        return s;
    }
    return 0;
}

HWND WindowManager::windowUnderCursor() const {
    HWND w = windowAtGeometric(tree_.zOrder(), cursorPos());
    return w == 0 ? tree_.desktop() : w;
}

HWND WindowManager::windowFromPoint(POINT point) { return hitTest(point).window; }

// The cursor now lies over another window, or was put somewhere: the window under it
// hears of it as of a real move.
void WindowManager::cursorMoved() {
    POINT at = cursorPos();
    Hit hit{capture_, HTCLIENT};
    if (capture_ == 0) {
        hit = hitTest(at);
        cursorWindow_ = windowUnderCursor();
        sendMessage(hit.window, WM_SETCURSOR, hit.window,
                    MAKELPARAM(static_cast<WORD>(hit.code), WM_MOUSEMOVE));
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

void WindowManager::checkCursorWindow() {
    if (capture_ != 0) return;
    if (windowUnderCursor() == cursorWindow_) return;
    cursorMoved();
}

}  // namespace glimra
