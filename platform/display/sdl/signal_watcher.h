// Wakes SDL's event wait when a host signal comes. The signal handler can only write to
// a pipe; SDL waits on its own connection. A small thread waits on the pipe and turns a
// signal into an SDL event, which ends the wait at once without any polling.
#pragma once

#include <cstdint>
#include <thread>

namespace glimra {

class SignalWatcher {
public:
    // `signalFd`: readable when a signal came (-1: no handlers, nothing to watch);
    // `eventType`: the SDL event to push then.
    SignalWatcher(int signalFd, std::uint32_t eventType);
    ~SignalWatcher();
    SignalWatcher(const SignalWatcher&) = delete;
    SignalWatcher& operator=(const SignalWatcher&) = delete;

private:
    void run(int signalFd, std::uint32_t eventType) const;

    int stopRead_ = -1;
    int stopWrite_ = -1;
    std::thread thread_;
};

}  // namespace glimra
