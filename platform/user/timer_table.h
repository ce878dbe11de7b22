// The timers: each is due at the counter value it was set at plus its period, and again
// a period after each delivery; a timer is never due twice at once.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "win31/types.h"

namespace glimra {

struct Timer {
    HWND window = 0;
    UINT id = 0;  // the value SetTimer returned
    DWORD period = 0;
    DWORD due = 0;
    TIMERPROC proc = nullptr;
    std::uint64_t order = 0;  // setting order: breaks ties between equal due times
};

class TimerTable {
public:
    // Sets or resets a timer and returns its identifier; 0 when it cannot be made.
    // A window timer of identifier 0, and every timer without a window, gets a fresh
    // non-zero identifier.
    UINT set(HWND window, UINT id, UINT period, TIMERPROC proc, DWORD now);
    bool kill(HWND window, UINT id);
    void killAll(HWND window);
    const Timer* find(HWND window, UINT id) const;

    // The due timer (earliest due first) that `accept` lets through, if any.
    const Timer* due(DWORD now, const std::function<bool(const Timer&)>& accept) const;
    // The earliest due time, seen from `now`, of the timers `accept` lets through.
    std::optional<DWORD> nextDue(DWORD now, const std::function<bool(const Timer&)>& accept) const;
    // A timer's WM_TIMER was handed out: it is due again a period from `now`.
    void delivered(HWND window, UINT id, DWORD now);

private:
    UINT freshId(HWND window);

    std::vector<Timer> timers_;
    std::uint64_t nextOrder_ = 0;
    UINT nextFresh_ = 1;
};

}  // namespace glimra
