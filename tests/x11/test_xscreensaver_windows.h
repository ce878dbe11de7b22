// Windows made the way a screen-saver host makes them, for glimra to draw into with
// --root / --window-id, and what was drawn there.
#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>

#include "xvfb_session.h"

namespace glimra::testing {

// A connection of the test's own, with errors caught: a window that glimra's host
// destroys must not end the test.
class HostDisplay {
public:
    explicit HostDisplay(const std::string& display) : display_(XOpenDisplay(display.c_str())) {
        if (display_ == nullptr) throw std::runtime_error("cannot open " + display);
        previous_ = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    }
    ~HostDisplay() {
        XCloseDisplay(display_);
        XSetErrorHandler(previous_);
    }
    HostDisplay(const HostDisplay&) = delete;
    HostDisplay& operator=(const HostDisplay&) = delete;

    // A mapped child of the root window, filled with `background`.
    Window makeWindow(int x, int y, int width, int height, unsigned long background) {
        Window window = XCreateSimpleWindow(display_, DefaultRootWindow(display_), x, y,
                                            static_cast<unsigned>(width), static_cast<unsigned>(height), 0, 0,
                                            background);
        XMapWindow(display_, window);
        XSync(display_, False);
        return window;
    }
    // Gives `window` the input focus once it is on the screen, and answers whether the
    // focus reached it: a FocusIn on it, however soon another client takes the focus back
    // (a full-screen saver does at once, which a wait for the focus to stay there misses).
    bool focus(Window window, std::chrono::milliseconds limit) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        // Under a window manager the window is viewable once the manager has mapped it.
        for (;;) {
            XWindowAttributes attributes;
            if (XGetWindowAttributes(display_, window, &attributes) != 0 && attributes.map_state == IsViewable) break;
            if (std::chrono::steady_clock::now() >= deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        XSelectInput(display_, window, FocusChangeMask);
        XSetInputFocus(display_, window, RevertToPointerRoot, CurrentTime);
        XSync(display_, False);
        for (;;) {
            XEvent event;
            if (XCheckTypedWindowEvent(display_, window, FocusIn, &event)) return true;
            if (std::chrono::steady_clock::now() >= deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    void destroy(Window window) {
        XDestroyWindow(display_, window);
        XSync(display_, False);
    }
    // The window's size, or nothing when it is gone.
    std::optional<std::pair<int, int>> size(Window window) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display_, window, &attributes) == 0) return std::nullopt;
        return std::pair{attributes.width, attributes.height};
    }

private:
    Display* display_;
    XErrorHandler previous_;
};

// As XScreenSaver writes ids: upper-case hex.
inline std::string HexId(Window window) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%lX", window);
    return text;
}

struct Area {
    int x, y, width, height;
};

// The distinct colours in `area` of a screenshot.
inline std::set<std::uint32_t> ColoursIn(const Screenshot& shot, Area area) {
    std::set<std::uint32_t> colours;
    for (int y = area.y; y < area.y + area.height; ++y)
        for (int x = area.x; x < area.x + area.width; ++x) colours.insert(shot.at(x, y));
    return colours;
}

// The picture fills `area` with the saver's many colours, in every part of a 4 x 4
// grid over it, where the area's background stood before.
inline ::testing::AssertionResult ShowsTheSaver(const Screenshot& shot, Area area, std::uint32_t background) {
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) {
            const Area cell{area.x + column * area.width / 4, area.y + row * area.height / 4, area.width / 4,
                            area.height / 4};
            std::set<std::uint32_t> colours = ColoursIn(shot, cell);
            colours.erase(background);
            if (colours.size() < 12)
                return ::testing::AssertionFailure()
                       << "cell " << column << "," << row << " of the area at " << area.x << "," << area.y
                       << " shows " << colours.size() << " colours besides its background";
        }
    // The last row and column too: the picture has the window's size, not less.
    int plain = 0;
    for (int x = area.x; x < area.x + area.width; ++x)
        plain += shot.at(x, area.y + area.height - 1) == background;
    for (int y = area.y; y < area.y + area.height; ++y)
        plain += shot.at(area.x + area.width - 1, y) == background;
    if (plain > (area.width + area.height) / 10)
        return ::testing::AssertionFailure() << plain << " pixels of the last row and column show the background";
    return ::testing::AssertionSuccess();
}

// Only `colour` in `area`.
inline bool Plain(const Screenshot& shot, Area area, std::uint32_t colour) {
    return ColoursIn(shot, area) == std::set<std::uint32_t>{colour};
}

}  // namespace glimra::testing
