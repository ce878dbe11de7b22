#include "display/sdl/event_wait.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "runtime/host_signals.h"

namespace glimra {

namespace {
// SDL does some of its upkeep when it reads the connection (it keeps the host's own
// screen saver from starting): it reads it this often even when nothing came.
constexpr std::chrono::milliseconds UpkeepInterval{250};
}  // namespace

EventWait::EventWait(SDL_Window* window) : x11_(X11Connection::of(window)) {
    if (x11_) return;
    wakeEvent_ = SDL_RegisterEvents(1);
    const int signalFd = HostSignalWakeFd();
    if (signalFd >= 0 && wakeEvent_ != static_cast<std::uint32_t>(-1)) watchSignals(signalFd);
}

EventWait::~EventWait() {
    if (!watcher_.joinable()) return;
    char byte = 1;
    [[maybe_unused]] auto written = write(stopWrite_, &byte, 1);
    watcher_.join();
    close(stopRead_);
    close(stopWrite_);
}

void EventWait::watchSignals(int signalFd) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) throw std::system_error(errno, std::generic_category(), "pipe");
    stopRead_ = fds[0];
    stopWrite_ = fds[1];
    watcher_ = std::thread([this, signalFd] {
        for (;;) {
            pollfd watched[2] = {{signalFd, POLLIN, 0}, {stopRead_, POLLIN, 0}};
            if (poll(watched, 2, -1) < 0) {
                if (errno == EINTR) continue;
                return;
            }
            if (watched[1].revents != 0) return;
            // Closed under us: the handlers are gone, and with them anything to watch.
            if ((watched[0].revents & (POLLNVAL | POLLERR | POLLHUP)) != 0) return;
            if ((watched[0].revents & POLLIN) != 0) {
                DrainHostSignalWake();
                SDL_Event wake{};
                wake.type = wakeEvent_;
                SDL_PushEvent(&wake);
            }
        }
    });
}

void EventWait::wait(std::optional<int> timeoutMs) {
    if (!x11_) {
        // Waits without taking the event, which the next pump and read then find.
        SDL_WaitEventTimeout(nullptr, timeoutMs.value_or(-1));
        return;
    }
    if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) || x11_->eventsQueued()) {
        unread_ = true;
        return;
    }
    x11_->flush();
    const int signalFd = HostSignalWakeFd();
    pollfd watched[2] = {{x11_->fd(), POLLIN, 0}, {signalFd, POLLIN, 0}};
    const int ready = poll(watched, signalFd >= 0 ? 2 : 1, timeoutMs.value_or(-1));
    if (ready > 0 && watched[1].revents != 0) DrainHostSignalWake();
    unread_ = ready < 0 || watched[0].revents != 0;
    waited_ = true;
}

void EventWait::pump() {
    if (!x11_) {
        SDL_PumpEvents();
        return;
    }
    if (!waited_) {
        // Not just after a wait (a PeekMessage loop): look without waiting.
        pollfd watched{x11_->fd(), POLLIN, 0};
        unread_ = unread_ || poll(&watched, 1, 0) != 0 || x11_->eventsQueued();
    }
    waited_ = false;
    const auto now = std::chrono::steady_clock::now();
    if (!unread_ && now - lastPump_ < UpkeepInterval) return;
    SDL_PumpEvents();
    lastPump_ = now;
    unread_ = false;
}

}  // namespace glimra
