// SIGTERM, SIGINT and SIGHUP from the host end a run the way the last snapshot time
// does. The handler only records that a signal came and wakes a sleeping idle wait;
// the run control acts on it at its next turn.
#pragma once

namespace glimra {

// Installs the handlers for its lifetime and puts the previous ones back after.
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

// A descriptor that becomes readable when a signal comes, for a sleep to wait on
// (poll it together with its own timeout); -1 without handlers.
int HostSignalWakeFd();

// Empties the wake descriptor after a wake, so that the next sleep blocks again; the
// flag stays set.
void DrainHostSignalWake();

}  // namespace glimra
