#include "display/sdl/event_wait.h"

#include <SDL_syswm.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

#include "display/sdl/connection_loss.h"
#include "runtime/exit_code.h"
#include "runtime/host_signals.h"

namespace glimra {

namespace {
// SDL does some of its upkeep when it reads the connection (it keeps the host's own
// screen saver from starting): it reads it this often even when nothing came.
constexpr std::chrono::milliseconds UpkeepInterval{250};

// The descriptor of a Wayland window's connection, or -1. SDL has loaded the library; this
// only takes its function.
int WaylandConnectionFd(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_WAYLAND)
        return -1;
    void* library = dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
    if (library == nullptr) return -1;
    auto fdOf = reinterpret_cast<int (*)(void*)>(dlsym(library, "wl_display_get_fd"));
    const int fd = fdOf != nullptr ? fdOf(info.info.wl.display) : -1;
    dlclose(library);  // SDL holds it still
    return fd;
}
}  // namespace

EventWait::EventWait(SDL_Window* window) : x11_(X11Connection::of(window)) {
    if (x11_) return;
    wakeEvent_ = SDL_RegisterEvents(1);
    int signalFd = HostSignalWakeFd();
    if (wakeEvent_ == static_cast<std::uint32_t>(-1)) signalFd = -1;
    const int displayFd = WaylandConnectionFd(window);
    if (displayFd >= 0) {
        const char* name = std::getenv("WAYLAND_DISPLAY");
        PrepareConnectionLossExit(
            std::string("the Wayland display ") + (name != nullptr ? name : "wayland-0"),
            ExitCode::DisplayLost);
    }
    if (signalFd >= 0 || displayFd >= 0) watch(signalFd, displayFd);
}

EventWait::~EventWait() {
    if (!watcher_.joinable()) return;
    char byte = 1;
    [[maybe_unused]] auto written = write(stopWrite_, &byte, 1);
    watcher_.join();
    close(stopRead_);
    close(stopWrite_);
}

void EventWait::watch(int signalFd, int displayFd) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) throw std::system_error(errno, std::generic_category(), "pipe");
    stopRead_ = fds[0];
    stopWrite_ = fds[1];
    watcher_ = std::thread([this, signalFd, displayFd]() mutable {
        for (;;) {
            // A negative descriptor is left out by poll.
            pollfd watched[3] = {{stopRead_, POLLIN, 0}, {signalFd, POLLIN, 0}, {displayFd, 0, 0}};
            if (poll(watched, 3, -1) < 0) {
                if (errno == EINTR) continue;
                return;
            }
            if (watched[0].revents != 0) return;
            // The compositor went away. The main thread may be inside SDL by now, which
            // then spins on the dead connection and never comes back to hear a signal:
            // only this thread can end the process.
            if ((watched[2].revents & (POLLERR | POLLHUP)) != 0) ExitAfterConnectionLoss();
            if ((watched[2].revents & POLLNVAL) != 0) displayFd = -1;
            // Closed under us: the handlers are gone, and with them anything to watch.
            if ((watched[1].revents & (POLLNVAL | POLLERR | POLLHUP)) != 0) signalFd = -1;
            if (signalFd < 0 && displayFd < 0) return;
            if ((watched[1].revents & POLLIN) != 0) {
                DrainHostSignalWake();
                SDL_Event wake{};
                wake.type = wakeEvent_;
                SDL_PushEvent(&wake);
            }
        }
    });
}

void EventWait::wait(std::optional<int> timeoutMs, int alsoFd) {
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
    // A negative descriptor is left out by poll.
    pollfd watched[3] = {{x11_->fd(), POLLIN, 0}, {signalFd, POLLIN, 0}, {alsoFd, POLLIN, 0}};
    const int ready = poll(watched, 3, timeoutMs.value_or(-1));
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
