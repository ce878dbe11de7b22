// A locked screen on X11, held as the lock programs of X hold one: the keyboard and the
// pointer grabbed by the saver's windows, retried until had and taken again whenever they
// are lost, and the windows mapped and raised again as soon as anything iconifies, hides,
// lowers or covers them. A window manager's shortcuts (Alt+Tab) never see a key then, and
// no other window gets one.
//
// SDL itself lets the grabs go whenever its windows gain or lose the focus, and a window
// that is unmapped loses them in the X server: the lock reads the X events SDL read
// (SDL_SYSWMEVENT) and its window events, and takes back what they may have cost.
#pragma once

#include <SDL.h>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

namespace glimra {

class X11ScreenLock {
public:
    using Clock = std::chrono::steady_clock;

    // The lock of the windows on the display of `window`; null on other video drivers.
    static std::unique_ptr<X11ScreenLock> of(SDL_Window* window);
    // Lets the grabs go.
    ~X11ScreenLock();
    X11ScreenLock(const X11ScreenLock&) = delete;
    X11ScreenLock& operator=(const X11ScreenLock&) = delete;

    // An event SDL took in: an X event it read (SDL_SYSWMEVENT), or one of its own window
    // events, after each of which SDL may have let a grab go.
    void seen(const SDL_Event& event);
    // Holds the screen with `windows`, the first of which takes the keyboard: grabs what
    // is not held, restores the windows the desktop took away. Called after each batch of
    // events.
    void hold(const std::vector<SDL_Window*>& windows);
    // How long a loop may sleep before the lock wants to try again (a grab another client
    // still holds, a restore held back); none while all is held.
    std::optional<int> retryInMs() const;

private:
    struct State;
    explicit X11ScreenLock(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

}  // namespace glimra
