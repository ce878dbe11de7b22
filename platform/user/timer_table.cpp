/*
 * Keeps the timers in one unsorted list and finds which is due and when the next will be. It has
 * no clock: callers pass in the counter value, and differences are taken as signed so that the
 * counter may wrap. Asking for the due timer changes nothing, so the caller must report it through
 * delivered, or the same timer is found again.
 */
#include "user/timer_table.h"

#include <algorithm>

namespace glimra {

namespace {
// How far ahead of `now` a due time lies; negative when it has passed.
std::int32_t Ahead(DWORD due, DWORD now) { return static_cast<std::int32_t>(due - now); }
}  // namespace

// Passes over 0 and identifiers the window still uses. After 65536 tries it gives up with 0, which
// set returns as its failure.
UINT TimerTable::freshId(HWND window) {
    for (int attempt = 0; attempt < 0x10000; ++attempt) {
        UINT candidate = nextFresh_++;
        if (nextFresh_ == 0) nextFresh_ = 1;
        if (candidate != 0 && find(window, candidate) == nullptr) return candidate;
    }
    return 0;
}

UINT TimerTable::set(HWND window, UINT id, UINT period, TIMERPROC proc, DWORD now) {
    if (window == 0 && proc == nullptr) return 0;
    // A period of 0 would keep the timer due for ever and the clock standing still.
    DWORD p = period == 0 ? 1 : period;
    if (window != 0 && id != 0) {
        auto it = std::find_if(timers_.begin(), timers_.end(),
                               [&](const Timer& t) { return t.window == window && t.id == id; });
        if (it != timers_.end()) {
            it->period = p;
            it->due = now + p;
            it->proc = proc;
            // A reset timer also takes a new place in the order, behind others due at the same
            // time.
            it->order = nextOrder_++;
            return id;
        }
    } else {
        id = freshId(window);
        if (id == 0) return 0;
    }
    timers_.push_back(Timer{window, id, p, now + p, proc, nextOrder_++});
    return id;
}

bool TimerTable::kill(HWND window, UINT id) {
    auto it = std::find_if(timers_.begin(), timers_.end(),
                           [&](const Timer& t) { return t.window == window && t.id == id; });
    if (it == timers_.end()) return false;
    timers_.erase(it);
    return true;
}

void TimerTable::killAll(HWND window) {
    std::erase_if(timers_, [&](const Timer& t) { return t.window == window; });
}

// The pointer leads into the vector, so a later set or kill may leave it dangling.
const Timer* TimerTable::find(HWND window, UINT id) const {
    for (const Timer& t : timers_)
        if (t.window == window && t.id == id) return &t;
    return nullptr;
}

const Timer* TimerTable::due(DWORD now, const std::function<bool(const Timer&)>& accept) const {
    const Timer* best = nullptr;
    for (const Timer& t : timers_) {
        // A due time of 5 seen from 0xFFFFFFFB is 10 ahead, not long past. This holds while due
        // times lie less than 2^31 from `now`.
        if (Ahead(t.due, now) > 0 || !accept(t)) continue;
        if (best == nullptr || Ahead(t.due, now) < Ahead(best->due, now) ||
            (t.due == best->due && t.order < best->order))
            best = &t;
    }
    return best;
}

std::optional<DWORD> TimerTable::nextDue(DWORD now,
                                         const std::function<bool(const Timer&)>& accept) const {
    std::optional<DWORD> next;
    for (const Timer& t : timers_) {
        if (!accept(t)) continue;
        // The time may already have passed, when a timer is overdue.
        if (!next || Ahead(t.due, now) < Ahead(*next, now)) next = t.due;
    }
    return next;
}

void TimerTable::delivered(HWND window, UINT id, DWORD now) {
    // Counted from the delivery, not the old due time: a timer of period 100 due at 1000 but
    // delivered at 1250 is next due at 1350, and missed periods are not made up.
    for (Timer& t : timers_)
        if (t.window == window && t.id == id) t.due = now + t.period;
}

}  // namespace glimra
