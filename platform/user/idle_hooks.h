// What the idle wait asks of whoever controls the run (the run control, above USER, which
// implements this and is handed to USER as the platform is made).
//
// The idle wait itself (UserSystem::idleWait) runs when a message loop finds nothing
// to hand out: the wake time is the earliest of the next timer's due time, the backend's
// next input event, input stamped ahead of the counter and the run control's deadline;
// then beforeAdvance, the counter moves (the virtual clock jumps to the wake time; the
// real one moves to it when the host's time has passed it, else catches up with the host
// and sleeps), afterAdvance, and the input of the new time comes in.
#pragma once

#include <cstdint>
#include <optional>

namespace glimra {

class IdleHooks {
public:
    virtual ~IdleHooks() = default;
    // The counter value at which it wants its turn; at or before the counter, it wants
    // its turn without the counter moving. None when the run has no end of its own.
    virtual std::optional<std::uint32_t> nextDeadline() const = 0;
    // The counter is about to move from `now` to `wake` (snapshots for every time in
    // [now, wake) are taken here, with every message of `now` handled).
    virtual void beforeAdvance(std::uint32_t now, std::uint32_t wake) = 0;
    // The counter reads `now`; it may post WM_CLOSE or throw RunAborted.
    virtual void afterAdvance(std::uint32_t now) = 0;
};

}  // namespace glimra
