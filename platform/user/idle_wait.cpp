// The idle wait: what a message loop does when it has nothing to hand out. On the
// virtual clock this is the only place where time passes.
#include "platform.h"
#include "runtime/exit_code.h"
#include "runtime/run_control.h"
#include "user/idle_hooks.h"
#include "user/window_manager.h"

namespace glimra {

namespace {

// Idle turns in a row that leave the virtual counter where it is and bring nothing: past
// this, the run control keeps asking for turns that change nothing, and the run would
// spin for ever.
constexpr int StandingTurnsAllowed = 1000;

// The earlier of two counter values seen from `now`, across the wrap.
std::uint32_t earlier(std::uint32_t now, std::uint32_t a, std::uint32_t b) {
    return static_cast<std::int32_t>(a - now) <= static_cast<std::int32_t>(b - now) ? a : b;
}

}  // namespace

bool WindowManager::anythingFor(const MessageFilter& filter) {
    return nextMessage(filter, false).has_value();
}

void WindowManager::idleWait(const MessageFilter& filter) {
    TickClock& clock = platform_.clock();
    Backend& backend = platform_.backend();
    RunControl& run = platform_.run();
    std::uint32_t now = clock.now();

    // Input already due (scheduled for this very moment) comes in without a wait.
    if (auto event = backend.nextEventTime(); event && !TickIsAfter(*event, now)) {
        backend.collectInput(now, *this);
        if (anythingFor(filter)) return;
    }

    // Timers the filter leaves out do not wake this loop. On the real clock a timer may
    // have fallen due since the queue was last looked at: it wakes the loop at once.
    auto accept = [&](const Timer& t) {
        return filter.acceptsMessage(WM_TIMER) &&
               (t.window == 0 ? filter.window == 0 : matchesWindow(filter, t.window));
    };
    std::optional<std::uint32_t> wake = timers_.nextDue(now, accept);
    if (wake && !TickIsAfter(*wake, now)) wake = now;
    for (auto other : {backend.nextEventTime(), run.nextDeadline()}) {
        if (!other) continue;
        std::uint32_t at = TickIsAfter(*other, now) ? *other : now;
        wake = wake ? earlier(now, *wake, at) : at;
    }

    if (clock.isVirtual()) {
        // Nothing can ever happen: no timer, no input, no end. A headless run always has
        // an end, so this is a fault, and spinning would hide it.
        if (!wake) throw RunAborted{ExitNotEnded};
        run.beforeAdvance(now, *wake);
        static_cast<VirtualClock&>(clock).advanceTo(*wake);
    } else {
        run.beforeAdvance(now, wake.value_or(now));
        backend.sleepUntil(wake);
    }
    std::uint32_t after = clock.now();
    run.afterAdvance(after);
    backend.collectInput(after, *this);

    if (after != now || anythingFor(filter)) {
        standingTurns_ = 0;
    } else if (clock.isVirtual() && ++standingTurns_ > StandingTurnsAllowed) {
        throw RunAborted{ExitNotEnded};
    }
}

}  // namespace glimra
