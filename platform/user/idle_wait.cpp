// The idle wait: what a message loop does when it has nothing to hand out. It is the only
// place where the counter moves: on the virtual clock it jumps to what is due next; on
// the real clock it sleeps once a refresh and then moves through what fell due meanwhile,
// one due moment at a time.
#include "display/compositor.h"
#include "kernel/kernel.h"
#include "kernel/tick_clock.h"
#include "platform.h"
#include "runtime/exit_code.h"
#include "user/idle_hooks.h"
#include "user/message_queue.h"
#include "user/timer_table.h"
#include "user/user_system.h"
#include "user/window_tree.h"

namespace glimra {

namespace {

// Idle turns in a row that leave the virtual counter where it is and bring nothing: past
// this, the run control keeps asking for turns that change nothing, and the run would
// spin for ever.
constexpr int StandingTurnsAllowed = 1000;

// A real-clock loop this far behind the host no longer hands out each moment it owes:
// the counter jumps to the host's time and each timer fires once, as Windows coalesces
// WM_TIMER. A loop that keeps up lags by about a refresh.
constexpr std::uint32_t CatchUpLimit = 100;

}  // namespace

bool UserSystem::anythingFor(const MessageFilter& filter) {
    return nextMessage(filter, false).has_value();
}

std::optional<std::uint32_t> UserSystem::nextWake(const MessageFilter& filter, std::uint32_t now) {
    Backend& backend = platform_.backend();
    // Timers the filter leaves out do not wake this loop. A timer that fell due since the
    // queue was last looked at wakes it at once.
    auto accept = [&](const Timer& t) {
        return filter.acceptsMessage(WM_TIMER) &&
               (t.window == 0 ? filter.window == 0 : tree_->matches(filter, t.window));
    };
    std::optional<std::uint32_t> wake = timers_->nextDue(now, accept);
    if (wake && !TickIsAfter(*wake, now)) wake = now;
    for (auto other : {backend.nextEventTime(), queue_->firstHeldTime(),
                       idle_ != nullptr ? idle_->nextDeadline() : std::nullopt}) {
        if (!other) continue;
        std::uint32_t at = TickIsAfter(*other, now) ? *other : now;
        wake = wake ? EarlierTick(now, *wake, at) : at;
    }
    return wake;
}

void UserSystem::idleWait(const MessageFilter& filter) {
    // Pending edits go to disk before any wait; after a write-error box, the queue first.
    if (platform_.kernel().flushProfiles()) return;
    TickClock& clock = platform_.clock();
    Backend& backend = platform_.backend();
    std::uint32_t now = clock.now();

    // Input already due (scheduled for this very moment) comes in without a wait.
    if (auto event = backend.nextEventTime(); event && !TickIsAfter(*event, now)) {
        collectInput(now);
        if (anythingFor(filter)) return;
    }

    std::optional<std::uint32_t> wake = nextWake(filter, now);
    if (!clock.isVirtual()) {
        pacedWait(now, wake);
        return;
    }
    // Nothing can ever happen: no timer, no input, no end. A headless run always has an
    // end, so this is a fault, and spinning would hide it.
    if (!wake) throw RunAborted{ExitCode::NotEnded};
    moveCounter(now, clock.stepAtOrAfter(*wake));
    collectInput(clock.now());

    if (clock.now() != now || anythingFor(filter)) {
        standingTurns_ = 0;
    } else if (++standingTurns_ > StandingTurnsAllowed) {
        throw RunAborted{ExitCode::NotEnded};
    }
}

void UserSystem::pacedWait(std::uint32_t now, std::optional<std::uint32_t> wake) {
    TickClock& clock = platform_.clock();
    Backend& backend = platform_.backend();
    const std::uint32_t host = clock.hostNow();
    const std::uint32_t reached = clock.stepAtOrBefore(host);
    if (wake) wake = clock.stepAtOrAfter(*wake);

    if (wake && !TickIsAfter(*wake, reached)) {
        // Owed since the last look: the counter reads the moment it fell due, so that a
        // 1 ms timer fires a thousand times a second however seldom the loop wakes.
        std::uint32_t to = *wake;
        if (TickIsAfter(host - CatchUpLimit, to)) to = reached;
        moveCounter(now, to);
        if (auto event = backend.nextEventTime(); event && !TickIsAfter(*event, to))
            collectInput(to);
        return;
    }

    // Nothing is owed up to the host's time: the counter catches up with it, what the
    // loop did is shown, and it sleeps until the next refresh or the next thing due,
    // whichever is later, or until input comes.
    moveCounter(now, reached);
    std::optional<std::uint32_t> wakeAt = wake;
    if (wakeAt && lastWake_) {
        std::uint32_t paced = *lastWake_ + backend.refreshInterval();
        if (TickIsAfter(paced, *wakeAt)) wakeAt = paced;
    }
    platform_.compositor().offer(FrameMoment::BeforeSleep, windowViews());
    backend.sleepUntil(wakeAt);
    lastWake_ = clock.hostNow();
    collectInput(clock.now());
}

void UserSystem::collectInput(std::uint32_t now) {
    Backend& backend = platform_.backend();
    backend.collectInput(now, *this);
    platform_.compositor().offer(FrameMoment::AfterInput, windowViews());
}

void UserSystem::moveCounter(std::uint32_t now, std::uint32_t to) {
    if (idle_ != nullptr) idle_->beforeAdvance(now, to);
    platform_.clock().advanceTo(to);
    if (idle_ != nullptr) idle_->afterAdvance(to);
    while (std::optional<InputEvent> event = queue_->takeHeldDueBy(to)) queueInput(*event);
}

void UserSystem::queueInput(const InputEvent& event) {
    if (event.time && TickIsAfter(*event.time, platform_.now())) {
        // It happened after the moment the counter reads: it waits for the timers before it.
        queue_->holdUntilDue(event);
        return;
    }
    PendingInput input;
    input.event = event;
    input.time = platform_.now();
    queue_->queueInput(input);
}

}  // namespace glimra
