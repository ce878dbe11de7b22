#include "display/sdl/x11_screen_lock.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <thread>

namespace glimra {

namespace {

// Another client's grab (a window manager's menu, another lock) is asked for again this
// often until it is let go.
constexpr std::chrono::milliseconds GrabRetry{50};
// A window is restored at once, but not again within this time: two programs that each
// keep their window on top would else raise theirs in turn as fast as the server can.
constexpr std::chrono::milliseconds RestoreSpacing{50};
// How long a restored window is waited for to be viewable again, so that the grabs are
// had at once: SDL, which hears of the map next, then takes a tenth of a second to put
// its full screen back, and the keys of that time would go to the window with the focus.
constexpr std::chrono::milliseconds MapWait{100};

constexpr long PointerEvents = ButtonPressMask | ButtonReleaseMask | PointerMotionMask;

int MillisecondsUntil(X11ScreenLock::Clock::time_point when) {
    const auto wait =
        std::chrono::ceil<std::chrono::milliseconds>(when - X11ScreenLock::Clock::now());
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(wait.count(), 0));
}

void AddOnce(std::vector<Window>& windows, Window window) {
    if (std::find(windows.begin(), windows.end(), window) == windows.end())
        windows.push_back(window);
}

}  // namespace

struct X11ScreenLock::State {
    Display* display = nullptr;
    Atom wmState = None;
    Atom netWmState = None;
    Atom netWmStateHidden = None;
    std::vector<Window> watched;     // windows that report their visibility to the lock
    std::vector<Window> restore;     // to be mapped and raised again
    std::vector<Window> checkState;  // the window manager changed their state
    Window grabWindow = None;
    bool held = false;  // both grabs are the lock's, as far as any event tells
    Clock::time_point nextGrab{};
    Clock::time_point lastRestore{};

    // Iconified (WM_STATE) or hidden (_NET_WM_STATE) by the window manager.
    bool hidden(Window window) const;
    void restoreWindows(const std::vector<Window>& windows);
    void grab();
};

bool X11ScreenLock::State::hidden(Window window) const {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    bool iconic = false;
    if (XGetWindowProperty(display, window, wmState, 0, 2, False, wmState, &type, &format, &count,
                           &after, &data) == Success &&
        data != nullptr && format == 32 && count >= 1)
        iconic = reinterpret_cast<const long*>(data)[0] == IconicState;
    if (data != nullptr) XFree(data);
    data = nullptr;
    if (XGetWindowProperty(display, window, netWmState, 0, 64, False, XA_ATOM, &type, &format,
                           &count, &after, &data) == Success &&
        data != nullptr && format == 32) {
        const Atom* states = reinterpret_cast<const Atom*>(data);
        iconic = iconic || std::find(states, states + count, netWmStateHidden) != states + count;
    }
    if (data != nullptr) XFree(data);
    return iconic;
}

void X11ScreenLock::State::restoreWindows(const std::vector<Window>& windows) {
    for (Window window : checkState)
        if (std::find(windows.begin(), windows.end(), window) != windows.end() && hidden(window))
            AddOnce(restore, window);
    checkState.clear();
    if (restore.empty()) return;
    const Clock::time_point now = Clock::now();
    if (now < lastRestore + RestoreSpacing) return;
    // Only the windows SDL still has: one it destroyed since the event came is no more.
    std::vector<Window> mapped;
    for (Window window : restore)
        if (std::find(windows.begin(), windows.end(), window) != windows.end()) {
            XMapRaised(display, window);
            mapped.push_back(window);
        }
    restore.clear();
    lastRestore = now;
    XFlush(display);
    while (!mapped.empty() && Clock::now() < now + MapWait) {
        std::erase_if(mapped, [&](Window window) {
            XWindowAttributes attributes;
            return XGetWindowAttributes(display, window, &attributes) == 0 ||
                   attributes.map_state == IsViewable;
        });
        if (!mapped.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    held = false;
    nextGrab = {};
}

void X11ScreenLock::State::grab() {
    const Clock::time_point now = Clock::now();
    if (held || now < nextGrab) return;
    // Given again while held, a grab only stays: both are asked for each time.
    const int keyboard =
        XGrabKeyboard(display, grabWindow, True, GrabModeAsync, GrabModeAsync, CurrentTime);
    const int pointer = XGrabPointer(display, grabWindow, True, PointerEvents, GrabModeAsync,
                                     GrabModeAsync, None, None, CurrentTime);
    held = keyboard == GrabSuccess && pointer == GrabSuccess;
    if (!held) nextGrab = now + GrabRetry;
}

std::unique_ptr<X11ScreenLock> X11ScreenLock::of(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11)
        return nullptr;
    auto state = std::make_unique<State>();
    state->display = info.info.x11.display;
    state->wmState = XInternAtom(state->display, "WM_STATE", False);
    state->netWmState = XInternAtom(state->display, "_NET_WM_STATE", False);
    state->netWmStateHidden = XInternAtom(state->display, "_NET_WM_STATE_HIDDEN", False);
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    return std::unique_ptr<X11ScreenLock>(new X11ScreenLock(std::move(state)));
}

X11ScreenLock::X11ScreenLock(std::unique_ptr<State> state) : state_(std::move(state)) {}

X11ScreenLock::~X11ScreenLock() {
    SDL_EventState(SDL_SYSWMEVENT, SDL_DISABLE);
    XUngrabPointer(state_->display, CurrentTime);
    XUngrabKeyboard(state_->display, CurrentTime);
    XFlush(state_->display);
}

void X11ScreenLock::seen(const SDL_Event& event) {
    State& s = *state_;
    auto lost = [&] {
        s.held = false;
        s.nextGrab = {};
    };
    if (event.type == SDL_WINDOWEVENT) {
        lost();
        return;
    }
    if (event.type != SDL_SYSWMEVENT || event.syswm.msg == nullptr ||
        event.syswm.msg->subsystem != SDL_SYSWM_X11)
        return;
    const XEvent& x = event.syswm.msg->msg.x11.event;
    switch (x.type) {
    case UnmapNotify:
        AddOnce(s.restore, x.xunmap.window);
        lost();
        break;
    case MapNotify: lost(); break;
    case VisibilityNotify:
        if (x.xvisibility.state != VisibilityUnobscured) AddOnce(s.restore, x.xvisibility.window);
        break;
    case PropertyNotify:
        if (x.xproperty.atom == s.wmState || x.xproperty.atom == s.netWmState)
            AddOnce(s.checkState, x.xproperty.window);
        break;
    case FocusIn:
    case FocusOut: lost(); break;
    case EnterNotify:
    case LeaveNotify:
        if (x.xcrossing.mode == NotifyUngrab) lost();
        break;
    default: break;
    }
}

void X11ScreenLock::hold(const std::vector<SDL_Window*>& windows) {
    State& s = *state_;
    std::vector<Window> ids;
    for (SDL_Window* window : windows) {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11)
            ids.push_back(info.info.x11.window);
    }
    if (ids.empty()) return;
    for (Window id : ids) {
        if (std::find(s.watched.begin(), s.watched.end(), id) != s.watched.end()) continue;
        // SDL's own mask stays; covered by another window, this one hears of it.
        XWindowAttributes attributes;
        if (XGetWindowAttributes(s.display, id, &attributes) != 0)
            XSelectInput(s.display, id, attributes.your_event_mask | VisibilityChangeMask);
        s.watched.push_back(id);
        AddOnce(s.checkState, id);
    }
    std::erase_if(s.watched,
                  [&](Window w) { return std::find(ids.begin(), ids.end(), w) == ids.end(); });
    s.restoreWindows(ids);
    if (s.grabWindow != ids.front()) {
        s.grabWindow = ids.front();
        s.held = false;
        s.nextGrab = {};
    }
    s.grab();
}

std::optional<int> X11ScreenLock::retryInMs() const {
    const State& s = *state_;
    std::optional<int> wait;
    if (!s.restore.empty()) wait = MillisecondsUntil(s.lastRestore + RestoreSpacing);
    if (!s.held) {
        const int grab = MillisecondsUntil(s.nextGrab);
        wait = wait ? std::min(*wait, grab) : grab;
    }
    return wait;
}

}  // namespace glimra
