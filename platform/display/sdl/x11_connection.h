// The window's X connection, for waiting on it directly. SDL's own wait reads the
// connection several times a turn; with the saver's one-millisecond timer that is most
// of what an idle saver costs. Waiting with poll on the connection and reading it only
// when something came costs one system call a turn.
#pragma once

#include <SDL.h>

#include <memory>

namespace glimra {

class X11Connection {
public:
    // The connection of `window`, when it is an X11 one and Xlib can be reached. While it
    // lives, a broken connection ends the process with ExitCode::DisplayLost (connection_loss.h).
    static std::unique_ptr<X11Connection> of(SDL_Window* window);
    ~X11Connection();
    X11Connection(const X11Connection&) = delete;
    X11Connection& operator=(const X11Connection&) = delete;

    int fd() const { return fd_; }
    // Events that Xlib has read already, which no poll on the connection will show.
    bool eventsQueued() const;
    // Sends what Xlib holds back, so that nothing waits on a request not sent yet. Xlib
    // reads the connection twice on every flush: when no request was made since the
    // last one, there is nothing to send and it is left out.
    void flush();

private:
    X11Connection() = default;
    using IoHandler = int (*)(void*);

    void* library_ = nullptr;
    void* display_ = nullptr;
    int fd_ = -1;
    int (*eventsQueued_)(void*, int) = nullptr;
    int (*flush_)(void*) = nullptr;
    unsigned long (*nextRequest_)(void*) = nullptr;
    IoHandler (*setIoHandler_)(IoHandler) = nullptr;
    IoHandler previousIoHandler_ = nullptr;
    bool handling_ = false;
    unsigned long flushedBefore_ = 0;  // the serial number of the next request at the last flush
    bool flushed_ = false;
};

}  // namespace glimra
