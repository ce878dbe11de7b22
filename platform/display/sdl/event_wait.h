// Waiting for the host's events without spinning, and reading them only when some came.
// On X11 the wait is a poll on the display connection and on the host-signal pipe. Else
// it is SDL's own wait, which a host signal reaches through a small thread that turns
// it into an SDL event; on Wayland that thread also ends the process when the
// compositor goes away (connection_loss.h).
#pragma once

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <thread>

#include "display/sdl/x11_connection.h"

namespace glimra {

class EventWait {
public:
    explicit EventWait(SDL_Window* window);
    ~EventWait();
    EventWait(const EventWait&) = delete;
    EventWait& operator=(const EventWait&) = delete;

    // Waits up to `timeoutMs` (none: for as long as it takes) for host input or a host
    // signal; at once when events wait already. On X11 also until `alsoFd` (when not -1)
    // has something to read.
    void wait(std::optional<int> timeoutMs, int alsoFd = -1);
    // Moves what the host sent into SDL's queue, when anything may have come.
    void pump();
    // The SDL event a host signal becomes on SDL's own wait; it means nothing else.
    std::uint32_t wakeEvent() const { return wakeEvent_; }

private:
    void watch(int signalFd, int displayFd);

    std::unique_ptr<X11Connection> x11_;
    std::uint32_t wakeEvent_ = static_cast<std::uint32_t>(-1);
    bool unread_ = true;   // the connection may hold input not pumped yet
    bool waited_ = false;  // the last wait looked at the connection
    std::chrono::steady_clock::time_point lastPump_{};
    // The watcher of signals and of the connection beside SDL's own wait, and the pipe
    // that stops it.
    std::thread watcher_;
    int stopRead_ = -1;
    int stopWrite_ = -1;
};

}  // namespace glimra
