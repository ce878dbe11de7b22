/*
 * Blocks a thread in poll on two descriptors, the signal's and a private stop pipe's, and pushes
 * one SDL event per wake, until the destructor writes a byte to the stop pipe and joins the
 * thread.
 */
#include "display/sdl/signal_watcher.h"

#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "runtime/host_signals.h"

namespace glimra {

SignalWatcher::SignalWatcher(int signalFd, std::uint32_t eventType) {
    if (signalFd < 0) return;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) throw std::system_error(errno, std::generic_category(), "pipe");
    stopRead_ = fds[0];
    stopWrite_ = fds[1];
    thread_ = std::thread([this, signalFd, eventType] { run(signalFd, eventType); });
}

SignalWatcher::~SignalWatcher() {
    if (!thread_.joinable()) return;
    char byte = 1;
    [[maybe_unused]] auto written = write(stopWrite_, &byte, 1);
    thread_.join();
    // Closed only after the join, since the thread polls `stopRead_` until it returns.
    close(stopRead_);
    close(stopWrite_);
}

void SignalWatcher::run(int signalFd, std::uint32_t eventType) const {
    for (;;) {
        pollfd fds[2] = {{signalFd, POLLIN, 0}, {stopRead_, POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        // Stop comes first: a signal pending in the same round then pushes no event.
        if (fds[1].revents != 0) return;
        // The descriptor was closed under us: the handlers are gone, nothing to watch.
        if ((fds[0].revents & (POLLNVAL | POLLERR | POLLHUP)) != 0) return;
        if ((fds[0].revents & POLLIN) != 0) {
            // While the pipe still holds bytes, poll returns at once, so it is emptied before the
            // next round.
            DrainHostSignalWake();
            SDL_Event wake{};
            wake.type = eventType;
            SDL_PushEvent(&wake);
        }
    }
}

}  // namespace glimra
