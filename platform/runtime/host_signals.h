// SIGTERM, SIGINT and SIGHUP from the host end a run the way the last snapshot time
// does. The handler only records that a signal came and wakes a sleeping idle wait;
// the run control acts on it at its next turn.
//
// SIGUSR1 is another glimra's request to bring the run's windows to the front (a second
// setup of the same config folder sends it): it wakes the wait the same way, and never
// ends a run.
#pragma once

#include <sys/types.h>

namespace glimra {

// Installs the handlers for its lifetime and puts the previous ones back after; where
// SIGUSR1 would have ended the process, it is ignored after: a request read from the lock
// file just before the lock was given up may still come.
class HostSignalHandlers {
public:
    HostSignalHandlers();
    ~HostSignalHandlers();
    HostSignalHandlers(const HostSignalHandlers&) = delete;
    HostSignalHandlers& operator=(const HostSignalHandlers&) = delete;
};

// True once a signal came while the handlers were installed.
bool HostSignalArrived();
// The number of the first signal that came; 0 while none has.
int HostSignalNumber();

// Whether a request to the front came since the last call; it is then taken.
bool TakeFrontRequest();
// Asks `pid`, a glimra whose handlers are in place, to bring its windows to the front;
// false when the signal cannot reach it.
bool SendFrontRequest(pid_t pid);

// A descriptor that becomes readable when a signal comes, for a sleep to wait on
// (poll it together with its own timeout); -1 without handlers.
int HostSignalWakeFd();

// Empties the wake descriptor after a wake, so that the next sleep blocks again; the
// flag stays set.
void DrainHostSignalWake();

}  // namespace glimra
