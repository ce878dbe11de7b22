#include "runtime/host_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <stdexcept>
#include <string>
#include <system_error>

namespace glimra {

namespace {

constexpr std::array<int, 3> HandledSignals = {SIGTERM, SIGINT, SIGHUP};

// A signal handler can reach nothing else: this state is process-wide by nature.
// The first signal that came; 0 while none has.
volatile std::sig_atomic_t signalArrived = 0;
volatile std::sig_atomic_t frontAsked = 0;
int wakeRead = -1;
int wakeWrite = -1;
std::array<struct sigaction, HandledSignals.size()> previousActions{};
struct sigaction previousFrontAction {};

void WakeSleeper() {
    if (wakeWrite < 0) return;
    char byte = 1;
    // The pipe is non-blocking: a full pipe already wakes the sleeper.
    [[maybe_unused]] auto written = write(wakeWrite, &byte, 1);
}

extern "C" void OnHostSignal(int signal) {
    int saved = errno;
    if (signalArrived == 0) signalArrived = signal;
    WakeSleeper();
    errno = saved;
}

extern "C" void OnFrontRequest(int) {
    int saved = errno;
    frontAsked = 1;
    WakeSleeper();
    errno = saved;
}

// Without O_NONBLOCK a full pipe would block the handler, and an empty one would block the drain
// loop.
void MakeNonBlocking(int fd) {
    int flags = fcntl(fd, F_GETFL);
    if (flags < 0 || fcntl(fd, F_SETFL, flags | O_NONBLOCK) < 0 ||
        fcntl(fd, F_SETFD, FD_CLOEXEC) < 0)
        throw std::system_error(errno, std::generic_category(), "signal wake pipe");
}

}  // namespace

HostSignalHandlers::HostSignalHandlers() {
    if (wakeRead >= 0) throw std::logic_error("host signal handlers are installed already");
    int fds[2];
    if (pipe(fds) != 0) throw std::system_error(errno, std::generic_category(), "signal wake pipe");
    wakeRead = fds[0];
    wakeWrite = fds[1];
    MakeNonBlocking(wakeRead);
    MakeNonBlocking(wakeWrite);
    signalArrived = 0;

    struct sigaction action {};
    action.sa_handler = OnHostSignal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a blocking wait returns with EINTR as well as through the pipe.
    action.sa_flags = 0;
    for (std::size_t i = 0; i < HandledSignals.size(); ++i)
        sigaction(HandledSignals[i], &action, &previousActions[i]);

    frontAsked = 0;
    struct sigaction front {};
    front.sa_handler = OnFrontRequest;
    sigemptyset(&front.sa_mask);
    // It may come in the middle of any call: one that was interrupted goes on.
    front.sa_flags = SA_RESTART;
    sigaction(SIGUSR1, &front, &previousFrontAction);
}

HostSignalHandlers::~HostSignalHandlers() {
    for (std::size_t i = 0; i < HandledSignals.size(); ++i)
        sigaction(HandledSignals[i], &previousActions[i], nullptr);
    struct sigaction front = previousFrontAction;
    if (front.sa_handler == SIG_DFL && (front.sa_flags & SA_SIGINFO) == 0)
        front.sa_handler = SIG_IGN;
    sigaction(SIGUSR1, &front, nullptr);
    close(wakeRead);
    close(wakeWrite);
    wakeRead = -1;
    wakeWrite = -1;
}

bool HostSignalArrived() { return signalArrived != 0; }

int HostSignalNumber() { return signalArrived; }

bool TakeFrontRequest() {
    if (frontAsked == 0) return false;
    frontAsked = 0;
    return true;
}

bool SendFrontRequest(pid_t pid) { return kill(pid, SIGUSR1) == 0; }

int HostSignalWakeFd() { return wakeRead; }

void DrainHostSignalWake() {
    if (wakeRead < 0) return;
    char buffer[64];
    while (read(wakeRead, buffer, sizeof buffer) > 0) {
    }
}

}  // namespace glimra
