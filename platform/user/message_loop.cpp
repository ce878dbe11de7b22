// Getting, peeking, posting, sending and dispatching messages.
#include <algorithm>

#include "platform.h"
#include "user/activation.h"
#include "user/cursor.h"
#include "user/hook_chains.h"
#include "user/input_routing.h"
#include "user/message_atoms.h"
#include "user/message_queue.h"
#include "user/painting.h"
#include "user/proc_table.h"
#include "user/timer_table.h"
#include "user/user_system.h"
#include "user/window_lifecycle.h"
#include "user/window_tree.h"

namespace glimra {

// The time and cursor position are read at the call. A posted message therefore keeps the moment
// it was posted, while WM_QUIT, WM_PAINT and WM_TIMER, built on demand by nextMessageOnce, carry
// the moment they are handed out.
MSG UserSystem::makeMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) const {
    MSG msg{};
    msg.hwnd = window;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = platform_.now();
    msg.pt = cursor_->position();
    return msg;
}

const Timer* UserSystem::dueTimer(const MessageFilter& filter) const {
    if (!filter.acceptsMessage(WM_TIMER)) return nullptr;
    // A timer without a window has nothing to match against a window filter, so it comes due only
    // when the filter names no window.
    return timers_->due(platform_.now(), [&](const Timer& t) {
        return t.window == 0 ? filter.window == 0 : tree_->matches(filter, t.window);
    });
}

// Posted messages, then the quit request, then input, then WM_PAINT, then WM_TIMER.
std::optional<MSG> UserSystem::nextMessage(const MessageFilter& filter, bool remove) {
    for (;;) {
        // The count is read before the attempt. If a round finds nothing but its input handling
        // posted a message, a second round looks for it; without this, getMessage would go on to
        // idleWait with that message still queued. A round that posts nothing ends the loop.
        std::uint64_t posts = queue_->posts();
        auto next = nextMessageOnce(filter, remove);
        // Input handled on the way (a close request) may have posted something that goes first.
        if (next || queue_->posts() == posts) return next;
    }
}

std::optional<MSG> UserSystem::nextMessageOnce(const MessageFilter& filter, bool remove) {
    auto posted = queue_->findPosted(
        [&](const MSG& m) {
            // A message posted to no window passes whatever window the filter names; only the
            // message range can hold it back.
            return filter.acceptsMessage(m.message) &&
                   (filter.window == 0 || m.hwnd == 0 || tree_->matches(filter, m.hwnd));
        },
        remove);
    if (posted) return posted;

    // The quit request is a flag, not a queued message, so messages posted after it still go
    // first. It stays pending until a call with `remove` whose range admits WM_QUIT.
    if (queue_->quitPending() && filter.acceptsMessage(WM_QUIT)) {
        MSG quit = makeMessage(0, WM_QUIT, static_cast<WPARAM>(queue_->quitCode()), 0);
        if (remove) queue_->clearQuit();
        return quit;
    }

    if (auto input = readyInput(filter, remove)) return input;

    // Nothing is taken out here even when `remove` is set: WM_PAINT is made afresh for as long as
    // windowToPaint names a window.
    if (HWND window = painting_->windowToPaint(filter)) return makeMessage(window, WM_PAINT, 0, 0);

    if (const Timer* timer = dueTimer(filter)) {
        MSG msg = makeMessage(timer->window, WM_TIMER, static_cast<WPARAM>(timer->id),
                              reinterpret_cast<LPARAM>(timer->proc));
        // A peek that leaves the message in place is not reported as a delivery and does not count
        // towards the rates.
        if (remove) {
            timers_->delivered(timer->window, timer->id, platform_.now());
            platform_.rates().timerMessage();
        }
        return msg;
    }
    return std::nullopt;
}

bool UserSystem::getMessage(MSG* msg, const MessageFilter& filter) {
    for (;;) {
        if (auto next = nextMessage(filter, true)) {
            // Recorded only for messages really taken out; peekMessage does the same under
            // PM_REMOVE.
            messageTime_ = next->time;
            if (msg != nullptr) *msg = *next;
            // WM_QUIT is copied to the caller like other messages; false only tells the loop to
            // stop.
            return next->message != WM_QUIT;
        }
        idleWait(filter);
    }
}

bool UserSystem::peekMessage(MSG* msg, const MessageFilter& filter, UINT flags) {
    // Input due by now is picked up; the counter itself does not move here.
    collectInput(platform_.now());
    auto next = nextMessage(filter, (flags & PM_REMOVE) != 0);
    if (!next) return false;
    if ((flags & PM_REMOVE) != 0) messageTime_ = next->time;
    if (msg != nullptr) *msg = *next;
    return true;
}

bool UserSystem::postMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // An unknown window is refused, but 0 is accepted: the message then belongs to no window and
    // reaches the program only through its own loop.
    if (window != 0 && tree_->find(window) == nullptr) return false;
    queue_->post(makeMessage(window, message, wParam, lParam));
    return true;
}

LRESULT UserSystem::callWindowProc(WNDPROC proc, HWND window, UINT message, WPARAM wParam,
                                   LPARAM lParam) {
    WNDPROC real = procs_->resolve(proc);
    if (real == nullptr) return 0;
    return real(window, message, wParam, lParam);
}

LONG UserSystem::dispatchMessage(const MSG* msg) {
    if (msg == nullptr) return 0;
    // A WM_TIMER without a procedure in lParam goes on to the window like an ordinary message.
    if (msg->message == WM_TIMER && msg->lParam != 0) {
        // Only a timer that still exists calls back, so a forged message calls nothing.
        const Timer* timer = timers_->find(msg->hwnd, msg->wParam);
        auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
        // The lookup goes by window and id alone, so the procedure is compared too: a message
        // whose procedure differs from the timer's present one is dropped.
        if (timer == nullptr || timer->proc != proc) return 0;
        proc(msg->hwnd, WM_TIMER, msg->wParam, platform_.now());
        return 0;
    }
    if (msg->hwnd == 0) return 0;
    return tree_->send(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

UINT UserSystem::registerWindowMessage(LPCSTR name) {
    // Checked before the name is registered, so a failed call does not use up a value of the
    // range.
    if (platform_.failures().shouldFail(Service::RegisterWindowMessage)) return 0;
    return atoms_->registerName(name);
}

// ---- timers ----

UINT UserSystem::setTimer(HWND window, UINT id, UINT milliseconds, TIMERPROC proc) {
    if (platform_.failures().shouldFail(Service::SetTimer)) return 0;
    if (window != 0 && tree_->find(window) == nullptr) return 0;
    return timers_->set(window, id, milliseconds, proc, platform_.now());
}

// ---- hooks ----

HOOKPROC UserSystem::setWindowsHook(int type, HOOKPROC proc) {
    // A failed installation answers no previous hook: there is nothing to chain to.
    if (proc == nullptr || platform_.failures().shouldFail(Service::SetWindowsHook)) return nullptr;
    return hooks_->push(type, proc);
}

LRESULT UserSystem::defHookProc(int code, WPARAM wParam, LPARAM lParam, HOOKPROC* next) {
    // A hook may still hold the address of an older one that has since been removed, so the
    // address is called only while it is installed.
    if (next == nullptr || *next == nullptr || !hooks_->installed(*next)) return 0;
    return (*next)(code, wParam, lParam);
}

bool UserSystem::callMsgFilter(MSG* msg, int code) {
    HOOKPROC top = hooks_->top(WH_MSGFILTER);
    if (top == nullptr) return false;
    // Only the newest hook is called here; it reaches the older ones itself through defHookProc.
    return top(code, 0, reinterpret_cast<LPARAM>(msg)) != 0;
}

// ---- input ----

std::optional<MSG> UserSystem::readyInput(const MessageFilter& filter, bool remove) {
    for (;;) {
        // Only the front message is considered. If the filter refuses it, the call finds no input,
        // even when a later message would fit: with a filter for keys alone, a mouse message at
        // the front holds back the key behind it. This keeps input in the order it happened.
        if (const MSG* ready = queue_->firstReady()) {
            if (!filter.acceptsMessage(ready->message) || !tree_->matches(filter, ready->hwnd))
                return std::nullopt;
            // Copied first, because `ready` points into the queue and popReady destroys what it
            // points to.
            MSG msg = *ready;
            if (remove) queue_->popReady();
            return msg;
        }
        if (!queue_->hasRawInput()) return std::nullopt;
        // Raw input is routed one event at a time, and only once no ready message is left. An
        // event may yield no message at all, so the loop looks again. This happens on a peek
        // without removal too; the result then waits in the ready queue.
        cookInput(queue_->takeRawInput());
    }
}

// The mouse, the keys and the wheel are routed; what the host tells of its windows goes
// to the part it concerns.
void UserSystem::cookInput(const PendingInput& input) {
    switch (input.event.kind) {
    case InputEvent::Kind::KeyDown:
    case InputEvent::Kind::KeyUp: router_->cookKey(input); break;
    case InputEvent::Kind::MouseMove:
    case InputEvent::Kind::ButtonDown:
    case InputEvent::Kind::ButtonUp: router_->cookMouse(input); break;
    case InputEvent::Kind::Wheel: router_->cookWheel(input); break;
    case InputEvent::Kind::FocusLost: activation_->hostFocusLost(); break;
    case InputEvent::Kind::FocusGained:
        activation_->hostFocusGained(static_cast<HWND>(input.event.window));
        break;
    case InputEvent::Kind::CloseRequest: closeRequested(); break;
    case InputEvent::Kind::WindowMoved:
        lifecycle_->movedByHost(static_cast<HWND>(input.event.window), input.event.x,
                                input.event.y);
        break;
    }
}

void UserSystem::closeRequested() {
    // The active window is asked first, else the first visible one in z-order; with neither, the
    // request is dropped.
    HWND target = activation_->active();
    if (target == 0) {
        for (HWND top : tree_->zOrder())
            if (tree_->isVisible(top)) {
                target = top;
                break;
            }
    }
    // Posting raises the queue's post count, which is what makes nextMessage take another round
    // and find this command.
    if (target != 0) postMessage(target, WM_SYSCOMMAND, SC_CLOSE, 0);
}

}  // namespace glimra
