// What the idle wait asks of the run control (platform/runtime/run_control.h), which
// implements exactly these three members:
//
//   std::optional<std::uint32_t> RunControl::nextDeadline() const;
//       The counter value at which it wants its turn; at or before the counter, it wants
//       its turn without the counter moving. None when the run has no end of its own.
//   void RunControl::beforeAdvance(std::uint32_t now, std::uint32_t wake);
//       The counter is about to move from `now` to `wake` (snapshots for every time in
//       [now, wake) are taken here, with every message of `now` handled).
//   void RunControl::afterAdvance(std::uint32_t now);
//       The counter reads `now`; it may post WM_CLOSE or throw RunAborted.
//
// The idle wait itself (WindowManager::idleWait) runs when a message loop finds nothing
// to hand out: the wake time is the earliest of the next timer's due time, the backend's
// next input event, input stamped ahead of the counter and the run control's deadline;
// then beforeAdvance, the counter moves (the virtual clock jumps to the wake time; the
// real one moves to it when the host's time has passed it, else catches up with the host
// and sleeps), afterAdvance, and the input of the new time comes in.
#pragma once

#include "runtime/run_control.h"
