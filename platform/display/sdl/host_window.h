// A window that a screen-saver host made and owns (XScreenSaver's saver window, or the
// small preview in its settings dialog), drawn into with Xlib. The host destroys the
// window when it likes, also while requests to draw into it are on the way: every X
// error is caught and only ends the drawing, where Xlib's own handler would end the
// process. The window is never resized, moved, mapped or destroyed from here.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

namespace glimra {

class HostWindow {
public:
    // Opens the display of $DISPLAY and checks that `id` (0: the root window) is there
    // and can be drawn into. Null, with `error` set to one line, when not.
    static std::unique_ptr<HostWindow> open(unsigned long id, std::string& error);
    ~HostWindow();
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    // The connection, for a wait to poll on.
    int fd() const;

    // Takes the events Xlib holds, after reading the connection when `readable` (a wait
    // saw it become readable); true when the window has to be drawn again. A broken
    // connection ends the process (connection_loss.h).
    bool readEvents(bool readable);
    // The window is gone, or drawing into it failed: nothing more is sent to it.
    bool gone() const;
    // Stops every request to the window from now on (the host has asked the saver to end
    // and may destroy the window at any moment).
    void release() { released_ = true; }

    // A surface of the window's size in the window's pixel format, drawn into before
    // `show`.
    SDL_Surface* canvas() const { return canvas_; }
    // Sends the canvas to the window.
    void show();

private:
    HostWindow() = default;
    bool setUp(unsigned long id, std::string& error);

    struct Connection;
    std::unique_ptr<Connection> x_;
    SDL_Surface* canvas_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    bool released_ = false;
    bool destroyed_ = false;
};

}  // namespace glimra
