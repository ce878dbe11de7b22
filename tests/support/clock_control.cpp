/*
 * Sets or advances the current platform's tick counter through one shared accessor, which throws
 * std::logic_error when that clock is not virtual.
 */
#include "clock_control.h"

#include <stdexcept>

#include "platform.h"

namespace glimra::testing {

static VirtualClock& CurrentVirtualClock() {
    TickClock& clock = Platform::current().clock();
    // static_cast checks nothing at run time, so the clock's kind must be tested before the
    // downcast.
    if (!clock.isVirtual())
        throw std::logic_error("the platform does not run on the virtual clock");
    return static_cast<VirtualClock&>(clock);
}

void SetVirtualTick(std::uint32_t tick) { CurrentVirtualClock().advanceTo(tick); }

void AdvanceVirtualTick(std::uint32_t milliseconds) {
    VirtualClock& clock = CurrentVirtualClock();
    clock.advanceTo(clock.now() + milliseconds);
}

}  // namespace glimra::testing
