// A test's own connections to an X display, for what the X tools cannot do: windows made
// the way a screen-saver host makes them, the focus given to one, a window manager's
// close request, and whether another client holds the keyboard. Plain types only, so
// that no test sees Xlib.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace glimra::testing {

using XWindowId = unsigned long;

// A connection of the test's own, with errors caught: a window that glimra's host
// destroys must not end the test.
class HostDisplay {
public:
    explicit HostDisplay(const std::string& display);  // throws when it cannot connect
    ~HostDisplay();
    HostDisplay(const HostDisplay&) = delete;
    HostDisplay& operator=(const HostDisplay&) = delete;

    // A mapped child of the root window, filled with `background` (0xRRGGBB).
    XWindowId makeWindow(int x, int y, int width, int height, unsigned long background);
    // The same, listening to the keyboard as a terminal would: see keysReceived.
    XWindowId makeTypingWindow(int x, int y, int width, int height, unsigned long background);
    // The key presses a typing window received since the last call.
    int keysReceived(XWindowId window);
    // Mapped, and its parents too: on the screen unless something covers it.
    bool viewable(XWindowId window);
    // Gives `window` the input focus once it is on the screen, and answers whether the
    // focus reached it: a FocusIn on it, however soon another client takes the focus back
    // (a full-screen saver does at once, which a wait for the focus to stay there misses).
    bool focus(XWindowId window, std::chrono::milliseconds limit);
    void destroy(XWindowId window);
    // From this call on, counts each time the input focus falls back to the root window or
    // to nothing, as it does when the window that has it goes: a key typed then reaches no
    // client's window.
    void watchFocusFallingToTheRoot();
    int focusFallsToTheRoot();
    // The window's size, or nothing when it is gone.
    std::optional<std::pair<int, int>> size(XWindowId window);

private:
    struct Connection;
    std::unique_ptr<Connection> connection_;
};

// A connection that lets X errors end the test as they would any client.
class XlibClient {
public:
    explicit XlibClient(const std::string& display);  // throws when it cannot connect
    ~XlibClient();
    XlibClient(const XlibClient&) = delete;
    XlibClient& operator=(const XlibClient&) = delete;

    // What a window manager sends when the user closes a window: a WM_PROTOCOLS client
    // message carrying WM_DELETE_WINDOW.
    void sendDeleteWindow(XWindowId window);
    // True when another client holds the keyboard: this one cannot take it.
    bool keyboardHeldByOthers();

private:
    struct Connection;
    std::unique_ptr<Connection> connection_;
};

}  // namespace glimra::testing
